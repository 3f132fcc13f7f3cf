#include "core/image/image_bytes.h"

#include <gtest/gtest.h>

#include "core/image/hex_record.h"
#include "tests/support/image_builder.h"

namespace keyloom {
namespace {

using keyloom::testing::FilledImage;

TEST(DataBytes, BulkWriteEqualsByteWritesAndKeepsChecksums) {
    // A range that starts and ends inside lines, over every byte value.
    std::vector<std::uint8_t> bytes;
    for (int k = 0; k < 300; ++k) bytes.push_back(static_cast<std::uint8_t>((k * 37 + 11) % 256));
    FirmwareImage bulk = FilledImage(64, 0x3C);
    FirmwareImage single = bulk;
    ASSERT_TRUE(WriteDataBytes(bulk, 0x0107, bytes));
    for (size_t k = 0; k < bytes.size(); ++k)
        ASSERT_TRUE(single.WriteImageByte(0x0107 + static_cast<int>(k), bytes[k]));
    EXPECT_EQ(bulk, single);
    for (int line = 0; line < 63; ++line) EXPECT_TRUE(IsValidRecord(bulk.Line(line))) << line;
    EXPECT_EQ(ReadDataBytes(bulk, 0x0107, 0x0107 + 299), bytes);
}

TEST(DataBytes, ShortOrMissingLinesAreFoundBeforeWriting) {
    FirmwareImage image = FilledImage(64, 0x3C);
    // Line 5 holds only 8 data bytes: 0x50..0x57 exist, 0x58 does not.
    std::string bytes = "08005000";
    for (int k = 0; k < 8; ++k) bytes += "3C";
    image.SetLine(5, ":" + bytes + RecordChecksum(bytes));
    EXPECT_TRUE(HasDataBytes(image, 0x40, 0x57));
    EXPECT_FALSE(HasDataBytes(image, 0x40, 0x58));
    EXPECT_FALSE(HasDataBytes(image, 0x3F0, 0x400));  // line 63 is the end record, 64 is empty
    EXPECT_TRUE(HasDataBytes(image, 0x3E0, 0x3EF));
    EXPECT_FALSE(HasDataBytes(image, -1, 4));

    const FirmwareImage before = image;
    EXPECT_FALSE(WriteDataBytes(image, 0x50, std::vector<std::uint8_t>(9, 1)));
    EXPECT_EQ(image, before);
}

// The first missing byte of a range is the first address whose line's record lacks it: no
// header, a count short of it, or digits that are missing or not hexadecimal there.
TEST(DataBytes, FirstMissingByteIsTheFirstTheRecordLacks) {
    FirmwareImage image = FilledImage(64, 0x3C);
    image.SetLine(1, "");
    image.SetLine(2, ":10002000aabbccddeeff0011223344556677889900");  // lower case, bad checksum
    image.SetLine(3, ":1000300011223344556677");                      // eight pairs of sixteen
    image.SetLine(4, ":1000400011ZZ33445566778899AABBCCDDEEFF0000");  // offset 1 is not hex
    image.SetLine(5, ":080050003C3C3C3C3C3C3C3C");                    // eight bytes, no checksum
    image.SetLine(6, ":10G060003C3C3C3C3C3C3C3C3C3C3C3C3C3C3C3C00");  // address not hex
    image.SetLine(7, "10007000");
    const std::pair<int, int> ranges[] = {
        {0x00, 0x0F}, {0x0C, 0x14}, {0x20, 0x2F},   {0x2E, 0x3F},   {0x30, 0x37},
        {0x40, 0x40}, {0x42, 0x4F}, {0x41, 0x43},   {0x50, 0x57},   {0x55, 0x5A},
        {0x60, 0x60}, {0x7F, 0x80}, {0x3F0, 0x3F0}, {0x3E5, 0x3FF}, {0x7FFF, 0x8001},
    };
    for (const auto& [first, last] : ranges) {
        std::optional<int> expected;
        for (int a = first; a <= last && !expected; ++a)
            if (a / 16 >= kImageLineCapacity ||
                !HexRecord::Parse(image.Line(a / 16)).HasByte(a % 16))
                expected = a;
        EXPECT_EQ(FirstMissingDataByte(image, first, last), expected)
            << std::hex << first << ".." << last;
    }
}

// Lines the writer meets in images from elsewhere: a record longer than its line (its bytes past
// the line stay) and one in lower case with a wrong checksum. Written at once or byte by byte, the
// image ends the same.
TEST(DataBytes, BulkWriteEqualsByteWritesOnUnusualLines) {
    FirmwareImage image = FilledImage(64, 0x3C);
    image.SetLine(2, MakeRecord(0x20, kDataRecord, std::vector<std::uint8_t>(20, 0x5A)));
    image.SetLine(3, ":10003000aabbccddeeff0011223344556677889900");
    const std::pair<int, int> ranges[] = {
        {0x20, 0x2F}, {0x23, 0x25}, {0x2F, 0x31}, {0x31, 0x3E}, {0x38, 0x38}, {0x1C, 0x3F},
    };
    for (const auto& [first, last] : ranges) {
        std::vector<std::uint8_t> bytes;
        for (int a = first; a <= last; ++a) bytes.push_back(static_cast<std::uint8_t>(a * 7));
        FirmwareImage bulk = image;
        FirmwareImage single = image;
        ASSERT_TRUE(WriteDataBytes(bulk, first, bytes)) << std::hex << first;
        for (int a = first; a <= last; ++a)
            ASSERT_TRUE(single.WriteImageByte(a, bytes[static_cast<size_t>(a - first)]));
        EXPECT_EQ(bulk, single) << std::hex << first << ".." << last;
    }
}

// A range read at once reads each byte as ReadByte does: 0 where the line is empty, too short
// for the byte or holds no hexadecimal pair there, and outside the image.
TEST(DataBytes, RangeReadsAsEachByteAlone) {
    FirmwareImage image = FilledImage(64, 0xA5);
    image.SetLine(1, "");
    image.SetLine(2, ":0800200011223344556677");                    // eight bytes, no checksum
    image.SetLine(3, ":10003000aabbccddeeff00112233445566778899");  // lower case, one digit short
    image.SetLine(4, ":1000400011ZZ33445566778899AABBCCDDEEFF00");  // a pair that is not hex
    image.SetLine(5, ":1000");
    image.SetLine(2047, ":10");
    const std::pair<int, int> ranges[] = {
        {0x00, 0x5F}, {0x17, 0x2B}, {0x3E, 0x41},     {0x41, 0x41},
        {-20, 3},     {-5, -1},     {0x7FF0, 0x8010}, {0x8000, 0x8004},
    };
    for (const auto& [first, last] : ranges) {
        const std::vector<std::uint8_t> read = ReadDataBytes(image, first, last);
        ASSERT_EQ(read.size(), static_cast<size_t>(last - first + 1));
        for (int a = first; a <= last; ++a)
            EXPECT_EQ(read[static_cast<size_t>(a - first)], image.ReadByte(a))
                << std::hex << first << ".." << last << " at " << a;
    }
    EXPECT_TRUE(ReadDataBytes(image, 5, 4).empty());
}

}  // namespace
}  // namespace keyloom
