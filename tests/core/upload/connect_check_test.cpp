#include "core/upload/connect_check.h"

#include <gtest/gtest.h>

namespace keyloom {
namespace {

struct LogCase {
    const char* name;
    std::string log;
    ConnectAnswer answer;
};

class ConnectLogTest : public ::testing::TestWithParam<LogCase> {};

TEST_P(ConnectLogTest, FirstLineDecides) {
    EXPECT_EQ(ClassifyConnectLog(GetParam().log), GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Logs, ConnectLogTest,
    ::testing::Values(
        LogCase{"Found", "Bootloader Version: 0x00 (0)\n", ConnectAnswer::BootloaderFound},
        LogCase{"FoundWithoutLineEnd", "Bootloader Version: 0x00 (0)",
                ConnectAnswer::BootloaderFound},
        LogCase{"FoundWithBlanksAndCrLf", "   Bootloader Version: 0x00 (0) \t \r\nmore\r\n",
                ConnectAnswer::BootloaderFound},
        LogCase{"OtherVersion", "Bootloader Version: 0x01 (1)\n", ConnectAnswer::OtherLine},
        LogCase{"OtherCase", "bootloader version: 0x00 (0)\n", ConnectAnswer::OtherLine},
        LogCase{"NoDevice", "dfu-programmer: no device present.\n", ConnectAnswer::NoDevice},
        LogCase{"NoDeviceWithBlanks", "  dfu-programmer: no device present.  \r\n",
                ConnectAnswer::NoDevice},
        LogCase{"FoundOnlyOnSecondLine", "warning\nBootloader Version: 0x00 (0)\n",
                ConnectAnswer::OtherLine},
        LogCase{"EmptyFirstLine", "\nBootloader Version: 0x00 (0)\n", ConnectAnswer::OtherLine},
        LogCase{"Empty", "", ConnectAnswer::EmptyLog}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectCheckText, PermissionProblemsAreRecognisedInAnyCase) {
    EXPECT_TRUE(ReportsPermissionProblem("libusb: error [get_usbfs_fd] ... Permission denied"));
    EXPECT_TRUE(ReportsPermissionProblem("dfu-programmer: LIBUSB_ERROR_ACCESS\n"));
    EXPECT_TRUE(ReportsPermissionProblem("Access denied (insufficient permissions)"));
    EXPECT_FALSE(ReportsPermissionProblem("dfu-programmer: no device present.\n"));
    EXPECT_FALSE(ReportsPermissionProblem("Device is write protected.\n"));
}

TEST(ConnectCheckText, LastLinesSkipEmptyOnesAndKeepTheirOrder) {
    EXPECT_EQ(LastLines("a\r\nb\n\n  \nc\n\n", 2), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(LastLines("only", 5), (std::vector<std::string>{"only"}));
    EXPECT_TRUE(LastLines("", 3).empty());
}

}  // namespace
}  // namespace keyloom
