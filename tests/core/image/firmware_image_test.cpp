#include "core/image/firmware_image.h"

#include <gtest/gtest.h>

#include <string>

namespace keyloom {
namespace {

constexpr const char* kTessitIdLine = ":1057F0000201FFFFFFFFFFFFFFFFFFFFFFFFFF01B2";
constexpr const char* kWrellIdLine = ":1057F0000206FFFFFFFFFFFFFFFFFFFFFFFFFF01AD";

TEST(FirmwareImage, WriteKeepsChecksumRight) {
    FirmwareImage image;
    image.SetLine(0x57F, kWrellIdLine);
    ASSERT_TRUE(image.WriteImageByte(0x57F1, 0x41));
    EXPECT_EQ(image.Line(0x57F), ":1057F0000241FFFFFFFFFFFFFFFFFFFFFFFFFF0172");
    EXPECT_TRUE(IsValidRecord(image.Line(0x57F)));
}

TEST(FirmwareImage, WriteStoresTheLowByte) {
    FirmwareImage image;
    image.SetLine(0x57F, kTessitIdLine);
    ASSERT_TRUE(image.WriteImageByte(0x57F3, 256));
    EXPECT_EQ(image.ReadImageBytes(0x57F3, 1), "00");
    ASSERT_TRUE(image.WriteImageByte(0x57F3, -1));
    EXPECT_EQ(image.ReadImageBytes(0x57F3, 1), "FF");
    EXPECT_TRUE(IsValidRecord(image.Line(0x57F)));
}

// The record's other bytes are written back as they read: a pair with a digit that is not
// hexadecimal (high, low or both) as FF, the hexadecimal ones as they stood.
TEST(FirmwareImage, WriteTurnsPairsThatAreNotHexIntoFF) {
    for (const char* pair : {"ZZ", "G1", "1g", "::"}) {
        FirmwareImage image;
        image.SetLine(4, std::string(":1000400011") + pair + "33445566778899AABBCCDDEEFF0000");
        ASSERT_TRUE(image.WriteImageByte(0x40, 0x12)) << pair;
        EXPECT_EQ(image.Line(4), ":1000400012FF33445566778899AABBCCDDEEFF00DA") << pair;
    }
}

TEST(FirmwareImage, WriteOutsideTheRecordIsRefusedAndChangesNothing) {
    FirmwareImage image;
    const std::string shortRecord = ":084CD0000001020304050607C0";  // 8 data bytes at 0x4CD0
    image.SetLine(0x4CD, shortRecord);
    EXPECT_FALSE(image.WriteImageByte(0x4CD8, 0x12));
    EXPECT_EQ(image.Line(0x4CD), shortRecord);
    EXPECT_TRUE(image.WriteImageByte(0x4CD7, 0x12));

    // Empty, truncated and negative addresses: refused, nothing changed.
    EXPECT_FALSE(image.WriteImageByte(0x0000, 1));
    EXPECT_EQ(image.Line(0), "");
    image.SetLine(1, ":1000100001");
    EXPECT_FALSE(image.WriteImageByte(0x0012, 1));
    EXPECT_EQ(image.Line(1), ":1000100001");
    EXPECT_FALSE(image.WriteImageByte(-5, 1));
    EXPECT_FALSE(image.WriteImageByte(0x8000, 1));
}

TEST(FirmwareImage, MissingBytesReadAsZero) {
    FirmwareImage image;
    EXPECT_EQ(image.ReadImageBytes(0x0100, 3), "000000");
    image.SetLine(0x57F, kTessitIdLine);
    EXPECT_EQ(image.ReadImageBytes(0x57EF, 4), "000201FF");  // first byte lies in an empty line
    EXPECT_EQ(image.ReadImageBytes(-1, 1), "00");
    EXPECT_EQ(image.ReadByte(0x57F1), 1);
}

TEST(FirmwareImage, HexDigits) {
    const struct {
        int value;
        const char* byte;
        const char* word;
    } cases[] = {{0, "00", "0000"},   {0x0A, "0A", "000A"}, {255, "FF", "00FF"},
                 {256, "00", "0100"}, {-1, "FF", "FFFF"},   {0x57F0, "F0", "57F0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(HexByte(c.value), c.byte) << c.value;
        EXPECT_EQ(HexWord(c.value), c.word) << c.value;
    }
}

TEST(FirmwareImage, RecordValidation) {
    EXPECT_TRUE(IsValidRecord(kTessitIdLine));
    EXPECT_TRUE(IsValidRecord(kEndOfFileLine));
    EXPECT_FALSE(IsValidRecord(":1057F0000201FFFFFFFFFFFFFFFFFFFFFFFFFF01B3"));  // checksum
    EXPECT_FALSE(IsValidRecord(":1057F0000201FF"));                              // too short
    EXPECT_FALSE(IsValidRecord("1057F0000201FFFFFFFFFFFFFFFFFFFFFFFFFF01B2"));   // no colon
    EXPECT_FALSE(IsValidRecord(":1057G0000201FFFFFFFFFFFFFFFFFFFFFFFFFF01B2"));  // not hex
    EXPECT_FALSE(IsValidRecord(""));
}

}  // namespace
}  // namespace keyloom
