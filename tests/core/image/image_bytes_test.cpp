#include "core/image/image_bytes.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace keyloom
