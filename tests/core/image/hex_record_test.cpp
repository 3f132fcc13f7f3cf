#include "core/image/hex_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text_util.h"

namespace keyloom {
namespace {

using Problem = HexRecord::Problem;

TEST(HexRecord, ParsesEveryFieldOnceAndNamesTheProblem) {
    const struct {
        const char* line;
        Problem problem;
        bool header;
        int count, address, type;
    } cases[] = {
        {":1057F0000206FFFFFFFFFFFFFFFFFFFFFFFFFF01AD", Problem::None, true, 16, 0x57F0, 0},
        {":1057f0000206ffffffffffffffffffffffffff01ad", Problem::None, true, 16, 0x57F0, 0},
        {":00000001FF", Problem::None, true, 0, 0, 1},
        {":020000040000FA", Problem::None, true, 2, 0, 4},
        {"", Problem::Empty, false, 0, 0, 0},
        {"1057F0000206", Problem::NoColon, false, 0, 0, 0},
        {":1057G0000201FFFFFFFFFFFFFFFFFFFFFFFFFF01B2", Problem::NotHex, false, 0, 0, 0},
        {":1057F0000201FF zz", Problem::NotHex, true, 16, 0x57F0, 0},
        {":1057F0000201FF", Problem::BadLength, true, 16, 0x57F0, 0},
        {":00000001FF0", Problem::BadLength, true, 0, 0, 1},
        {":1057F0000201FFFFFFFFFFFFFFFFFFFFFFFFFF01B3", Problem::BadChecksum, true, 16, 0x57F0, 0},
    };
    for (const auto& c : cases) {
        const HexRecord r = HexRecord::Parse(c.line);
        EXPECT_EQ(r.problem(), c.problem) << c.line;
        EXPECT_EQ(r.ok(), c.problem == Problem::None) << c.line;
        EXPECT_EQ(r.HasHeader(), c.header) << c.line;
        if (!c.header) continue;
        EXPECT_EQ(r.count(), c.count) << c.line;
        EXPECT_EQ(r.address(), c.address) << c.line;
        EXPECT_EQ(r.type(), c.type) << c.line;
    }
}

TEST(HexRecord, EveryCharacterAtEveryPlaceIsCheckedAndSummed) {
    // One character of a valid record changed, every place after the colon, every byte value:
    // a character that is not a hexadecimal digit makes the line NotHex wherever it stands
    // (both digits of a byte, the checksum, an odd last digit); a digit of another value
    // changes the count (the length no longer matches) or the sum (by 1..15 or 16..240, never
    // 0 modulo 256); the same digit in the other case changes nothing.
    const std::string valid = ":1057F0000206FFFFFFFFFFFFFFFFFFFFFFFFFF01AD";
    for (size_t place = 1; place < valid.size(); ++place) {
        for (int c = 0; c < 256; ++c) {
            std::string line = valid;
            line[place] = static_cast<char>(c);
            const int was = kHexDigitValues[static_cast<unsigned char>(valid[place])];
            const int now = kHexDigitValues[static_cast<unsigned char>(c)];
            const Problem expected = now < 0      ? Problem::NotHex
                                     : now == was ? Problem::None
                                     : place <= 2 ? Problem::BadLength
                                                  : Problem::BadChecksum;
            EXPECT_EQ(HexRecord::Parse(line).problem(), expected) << line;
        }
    }
    // A line of an odd number of digits: the last one is checked too.
    EXPECT_EQ(HexRecord::Parse(":00000001FF0").problem(), Problem::BadLength);
    EXPECT_EQ(HexRecord::Parse(":00000001FFg").problem(), Problem::NotHex);
    EXPECT_EQ(HexRecord::Parse(":").problem(), Problem::BadLength);
}

TEST(HexRecord, DataBytesAndAddressDigitsAsWritten) {
    const HexRecord r = HexRecord::Parse(":1057f0000206ffffffffffffffffffffffffff01ad");
    EXPECT_EQ(r.Byte(0), 0x02);
    EXPECT_EQ(r.Byte(1), 0x06);
    EXPECT_EQ(r.Byte(15), 0x01);
    EXPECT_EQ(r.Byte(16), -1);
    EXPECT_EQ(r.Byte(-1), -1);
    EXPECT_EQ(r.AddressDigits(), "57f0");
    // A cut-off record keeps the bytes it has.
    const HexRecord cut = HexRecord::Parse(":1057F0000201FF");
    EXPECT_TRUE(cut.HasByte(2));
    EXPECT_FALSE(cut.HasByte(3));
}

TEST(HexRecord, MadeRecordsAreUpperCaseAndValid) {
    const std::vector<std::uint8_t> id = {0x02, 0x41, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                          0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01};
    EXPECT_EQ(MakeRecord(0x57F0, kDataRecord, id), ":1057F0000241FFFFFFFFFFFFFFFFFFFFFFFFFF0172");
    EXPECT_EQ(MakeRecord(0, kEndRecord, {}), ":00000001FF");
    EXPECT_EQ(FilledLine(1791, 0xFF), ":106FF000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFA1");
    for (int fill = 0; fill < 256; ++fill)
        EXPECT_TRUE(HexRecord::Parse(FilledLine(fill, fill)).ok()) << fill;
}

}  // namespace
}  // namespace keyloom
