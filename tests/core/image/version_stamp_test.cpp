#include "core/image/version_stamp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/image_builder.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::CustomImage;

TEST(VersionStamp, StampBytesOfTheProgramVersion) {
    FirmwareImage plain = CustomImage(1);
    StampVersion(plain, FeatureFlags{}, false);
    EXPECT_EQ(plain.ReadImageBytes(0x57F2, 12), "1E372337212225FFFFFFFFFF");

    FeatureFlags rgb;
    rgb.RgbBuild = true;
    FirmwareImage coloured = CustomImage(1);
    StampVersion(coloured, rgb, false);
    EXPECT_EQ(coloured.ReadImageBytes(0x57F2, 12), "1E37233721222537150A05FF");
    EXPECT_EQ(coloured.ReadImageBytes(0x57FF, 1), "01");  // the macro-region marker stays
}

TEST(VersionStamp, RevisionDigitsSkipLeadingZerosOnly) {
    FirmwareImage image = CustomImage(1);
    StampVersion(image, FeatureFlags{}, false, ProgramVersion{2, 9, 1005});
    EXPECT_EQ(image.ReadImageBytes(0x57F2, 8), "1F3726371E272722");  // 2.9.1005
    EXPECT_EQ(PeekImageVersionText(image), "2.9.1005");
}

TEST(VersionStamp, StampSurvivesUnlessForced) {
    FirmwareImage image = CustomImage(2);
    EXPECT_EQ(PeekImageVersionText(image), "");
    EXPECT_EQ(ImageVersionText(image, FeatureFlags{}), "1.6.458");  // stamps on the way
    EXPECT_EQ(PeekImageVersionText(image), "1.6.458");

    StampVersion(image, FeatureFlags{}, false, ProgramVersion{1, 7, 100});
    EXPECT_EQ(ImageVersionText(image, FeatureFlags{}), "1.6.458");
    StampVersion(image, FeatureFlags{}, true, ProgramVersion{1, 7, 100});
    EXPECT_EQ(ImageVersionText(image, FeatureFlags{}), "1.7.100");
}

TEST(VersionStamp, RgbStampReadsBackWholeFromTheImage) {
    FeatureFlags rgb;
    rgb.RgbBuild = true;
    FirmwareImage image = CustomImage(1);
    EXPECT_EQ(ImageVersionText(image, rgb), "1.6.458.RGB");
    EXPECT_EQ(ImageVersionText(image, rgb), "1.6.458.RGB");
}

TEST(VersionStamp, ImageWithProgramCodeIsNotStamped) {
    FirmwareImage image = testing::FilledImage(1650, 0x0C);
    const FirmwareImage before = image;
    StampVersion(image, FeatureFlags{}, false);
    EXPECT_EQ(image, before);
}

class VersionFileTest : public ::testing::Test {
  protected:
    std::filesystem::path Write(const std::string& name, const std::string& text) {
        m_folder.Write(name, text);
        return m_folder / name;
    }
    testing::TempFolder m_folder;
};

TEST_F(VersionFileTest, FileIdAndVersion) {
    const std::string head = ":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\r\n";
    const auto unstamped = Write(
        "unstamped.hex", head + ":1057F0000201FFFFFFFFFFFFFFFFFFFFFFFFFF01B2\r\n:00000001FF\r\n");
    EXPECT_EQ(ReadFileId(unstamped), "0201");
    EXPECT_EQ(ReadFileVersion(unstamped), "0.0.0");

    FirmwareImage image = CustomImage(6);
    FeatureFlags rgb;
    rgb.RgbBuild = true;
    StampVersion(image, rgb, false);
    const auto stamped = Write("stamped.hex", head + image.Line(0x57F) + "\n");
    EXPECT_EQ(ReadFileId(stamped), "0206");
    EXPECT_EQ(ReadFileVersion(stamped), "1.6.458.");  // only eight bytes are decoded

    const auto none = Write("none.hex", head + ":00000001FF\r\n");
    EXPECT_EQ(ReadFileId(none), "");
    EXPECT_EQ(ReadFileVersion(none), "");

    const auto lower = Write("lower.hex", ":1057f0000201FFFFFFFFFFFFFFFFFFFFFFFFFF01B2\r\n");
    EXPECT_EQ(ReadFileId(lower), "");
    EXPECT_EQ(ReadFileId(m_folder / "missing.hex"), "");
}

// The ID record is found wherever the file's lines end: at a line feed, a carriage return and
// line feed, or the end of the file; "57F0" among the data bytes is no address.
TEST_F(VersionFileTest, FileIdWhereverTheLinesEnd) {
    const std::string id = ":1057F0000203FFFFFFFFFFFFFFFFFFFFFFFFFF01B0";
    const std::string data = ":1000000057F057F057F057F057F057F057F057F0B0";
    const struct {
        const char* name;
        std::string text;
        const char* expected;
    } cases[] = {
        {"last.hex", data + "\n" + id, "0203"},
        {"last-cr.hex", data + "\r\n" + id + "\r", "0203"},
        {"blank-lines.hex", "\n\r\n" + id + "\n\n", "0203"},
        {"first-of-two.hex", id + "\n" + ":1057F0000204FFFFFFFFFFFFFFFFFFFFFFFFFF01AF\n", "0203"},
        {"in-data.hex", data + "\n:00000001FF\n", ""},
        {"short-lines.hex", ":\n:10\n:1057\n", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadFileId(Write(c.name, c.text)), c.expected) << c.name;
        EXPECT_EQ(ReadFileVersion(m_folder / c.name), *c.expected ? "0.0.0" : "") << c.name;
    }
}

}  // namespace
}  // namespace keyloom
