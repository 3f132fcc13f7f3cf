#include "core/upload/flash_file.h"

#include <gtest/gtest.h>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "support/temp_folder.h"
#include "core/image/firmware_image.h"

namespace keyloom {
namespace {

using testing::TempFolder;

// One record: count, address, type, data and a correct checksum.
std::string Rec(int address, int type, const std::vector<int>& data) {
    std::string bytes = HexByte(static_cast<int>(data.size())) + HexWord(address) + HexByte(type);
    for (int b : data) bytes += HexByte(b);
    return ":" + bytes + RecordChecksum(bytes);
}

std::string Data(int address, int count = 16) {
    return Rec(address, 0, std::vector<int>(static_cast<size_t>(count), 0xAB));
}

const std::string kEnd = ":00000001FF";

struct FileCase {
    const char* name;
    std::vector<std::string> lines;
    FlashFileCheck::Code code;
    int line = 0;
    uint32_t address = 0;
};

class FlashFileTest : public ::testing::TestWithParam<FileCase> {
  protected:
    TempFolder m_folder;
};

TEST_P(FlashFileTest, ChecksEveryRecord) {
    const FileCase& c = GetParam();
    std::string text;
    for (const std::string& line : c.lines) text += line + "\r\n";
    m_folder.Write("f.hex", text);
    const FlashFileCheck check = CheckFlashFile(m_folder / "f.hex");
    EXPECT_EQ(check.code, c.code) << DescribeFlashFileProblem(check);
    EXPECT_EQ(check.line, c.line);
    if (c.code == FlashFileCheck::Code::OutOfRange) {
        EXPECT_EQ(check.address, c.address);
    }
    EXPECT_EQ(check.ok(), DescribeFlashFileProblem(check).empty());
}

using Code = FlashFileCheck::Code;
INSTANTIATE_TEST_SUITE_P(
    Files, FlashFileTest,
    ::testing::Values(
        FileCase{"Valid", {Data(0), Data(0x6FF0), kEnd}, Code::Ok},
        FileCase{"BlankLinesAnywhere", {"", Data(0), "  ", kEnd, "", ""}, Code::Ok},
        FileCase{"AddressAndStartRecords",
                 {Rec(0, 4, {0, 0}), Rec(0, 2, {0x01, 0x00}), Data(0), Rec(0, 5, {0, 0, 0, 0}),
                  Rec(0, 3, {0, 0, 0, 0}), kEnd},
                 Code::Ok},
        FileCase{"BadChecksum",
                 {Data(0), ":10001000ABABABABABABABABABABABABABABABAB00", kEnd},
                 Code::BadChecksum,
                 2},
        FileCase{"NoColon", {Data(0), "1000100000", kEnd}, Code::BadRecord, 2},
        FileCase{"NotHex", {":1G00000000", kEnd}, Code::BadRecord, 1},
        FileCase{"OddDigits", {Data(0).substr(0, 42), kEnd}, Code::BadRecord, 1},
        FileCase{"CountDisagrees", {":0200000001FD", kEnd}, Code::BadRecord, 1},
        FileCase{"UnknownType", {Rec(0, 6, {1}), kEnd}, Code::BadRecord, 1},
        FileCase{"ShortAddressRecord", {Rec(0, 4, {0}), kEnd}, Code::BadRecord, 1},
        FileCase{"NoEndRecord", {Data(0), Data(16)}, Code::NoEndRecord},
        FileCase{"RecordsAfterEnd", {Data(0), kEnd, Data(16)}, Code::AfterEnd, 3},
        FileCase{"DataAtTheBootloader", {Data(0), Data(0x7000), kEnd}, Code::OutOfRange, 2, 0x7000},
        FileCase{"DataReachingTheBootloader", {Data(0x6FF8), kEnd}, Code::OutOfRange, 1, 0x7000},
        FileCase{"LinearAddressAbove",
                 {Rec(0, 4, {0x00, 0x01}), Data(0), kEnd},
                 Code::OutOfRange,
                 2,
                 0x10000},
        FileCase{"SegmentAddressAbove",
                 {Rec(0, 2, {0x07, 0x00}), Data(0), kEnd},
                 Code::OutOfRange,
                 2,
                 0x7000},
        FileCase{"NoData", {Rec(0, 4, {0, 0}), kEnd}, Code::NoData}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlashFile, TemplateImagesPassAndAreRecognised) {
    TempFolder folder;
    for (const char* key : {"tessit-custom", "orvane"}) {
        EditorState state;
        ASSERT_EQ(NewFirmware(state, *ChoiceByKey(key)), KeymapReadStatus::Recognised);
        // LF line ends this time.
        folder.Write("t.hex", testing::ImageText(state.image(), "\n"));
        const FlashFileCheck check = CheckFlashFile(folder / "t.hex");
        EXPECT_TRUE(check.ok()) << key << ": " << DescribeFlashFileProblem(check);
        EXPECT_EQ(check.fileSize, folder.Read("t.hex").size());
        EXPECT_GT(check.dataBytes, 0u);
        EXPECT_LE(check.highestEnd, kApplicationEnd);
    }
    EXPECT_EQ(RecognisedFirmwareText(folder / "t.hex", FeatureFlags{}), "Orvane v0.9");
    EditorState state;
    ASSERT_EQ(NewFirmware(state, *ChoiceByKey("tessit-custom")), KeymapReadStatus::Recognised);
    folder.Write("c.hex", testing::ImageText(state.image()));
    EXPECT_EQ(RecognisedFirmwareText(folder / "c.hex", FeatureFlags{}),
              "Yrk Custom, Tessit Custom");
    folder.Write("x.hex", "not a hex file\r\n");
    EXPECT_EQ(RecognisedFirmwareText(folder / "x.hex", FeatureFlags{}), "unknown firmware");
    EXPECT_EQ(RecognisedFirmwareText(folder / "missing.hex", FeatureFlags{}), "unknown firmware");
}

TEST(FlashFile, MissingFilesAndFoldersCannotBeRead) {
    TempFolder folder;
    EXPECT_EQ(CheckFlashFile(folder / "missing.hex").code, Code::CannotRead);
    EXPECT_EQ(CheckFlashFile(folder.path()).code, Code::CannotRead);
}

TEST(FlashFile, NamesTheToolWouldMisreadAreRefused) {
    for (const char* name : {"-n.hex", "--help", "-", "STDIN"})
        EXPECT_FALSE(ToolArgumentProblem(name).empty()) << name;
    for (const char* name : {"a b.hex", "x-y.hex", "it's & \"q\"; ok.hex", "stdin", "STDIN.hex"})
        EXPECT_TRUE(ToolArgumentProblem(name).empty()) << name;
}

}  // namespace
}  // namespace keyloom
