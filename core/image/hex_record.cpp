#include "core/image/hex_record.h"

#include <bit>
#include <cstdint>
#include <cstring>

#include "core/text_util.h"

namespace keyloom {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr size_t kHeaderEnd = 9;  // ':' and eight digits

// The byte of the two digits at pos (which must exist), -1 when they are not hexadecimal.
inline int PairAt(std::string_view text, size_t pos) {
    const int hi = kHexDigitValues[static_cast<unsigned char>(text[pos])];
    const int lo = kHexDigitValues[static_cast<unsigned char>(text[pos + 1])];
    return (hi * 16 + lo) | ((hi | lo) >> 8);  // all bits set (-1) when a digit is -1
}

// Eight digits at a time, each byte of a 64-bit word one character (the first character in the
// lowest byte), starting at a high digit: checked and summed without a branch or a table. For
// a byte c below 0x80, c + (0x80 - lo) has its top bit set when c >= lo and c + (0x7F - hi)
// when c > hi, and no carry reaches the next byte; a byte from 0x80 up is refused by its own
// top bit. A digit's value is its low four bits, plus 9 for a letter (bit 6 set).
class DigitWords {
  public:
    void Add(const unsigned char* p) {
        std::uint64_t x;
        std::memcpy(&x, p, sizeof x);
        if constexpr (std::endian::native == std::endian::big) x = __builtin_bswap64(x);
        m_high |= x;
        const std::uint64_t digit = (x + 0x50 * kOnes) & ~(x + 0x46 * kOnes);  // '0'..'9'
        const std::uint64_t folded = x | 0x20 * kOnes;  // 'A'..'F' to 'a'..'f'
        const std::uint64_t letter = (folded + 0x1F * kOnes) & ~(folded + 0x19 * kOnes);
        m_valid &= digit | letter;
        const std::uint64_t value = (x & 0x0F * kOnes) + ((x >> 6) & kOnes) * 9;
        // Sixteen times each high digit plus its low digit: one byte value per 16-bit lane
        // (at most 255); the lanes keep their sums modulo 256, all the checksum needs.
        const std::uint64_t bytes = ((value & kEvenBytes) << 4) + ((value >> 8) & kEvenBytes);
        m_sums = (m_sums + bytes) & kEvenBytes;
    }
    bool AllHex() const { return ((m_high & kTopBits) | (~m_valid & kTopBits)) == 0; }
    // The sum of the bytes added, modulo 256.
    unsigned ByteSum() const {
        return static_cast<unsigned>((m_sums * 0x0001000100010001ULL) >> 48) & 0xFF;
    }

  private:
    static constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    static constexpr std::uint64_t kTopBits = 0x80 * kOnes;
    static constexpr std::uint64_t kEvenBytes = 0x00FF00FF00FF00FFULL;
    std::uint64_t m_high = 0;
    std::uint64_t m_valid = kTopBits;
    std::uint64_t m_sums = 0;
};

}  // namespace

HexRecord HexRecord::Parse(std::string_view line) {
    HexRecord r;
    r.m_text = line;
    if (line.empty()) return r;
    if (line[0] != ':') {
        r.m_problem = Problem::NoColon;
        return r;
    }
    if (line.size() >= kHeaderEnd) {
        const int count = PairAt(line, 1);
        const int high = PairAt(line, 3);
        const int low = PairAt(line, 5);
        const int type = PairAt(line, 7);
        if ((count | high | low | type) >= 0) {  // one test: a pair that is not hex is -1
            r.m_hasHeader = true;
            r.m_count = count;
            r.m_address = high * 256 + low;
            r.m_type = type;
        }
    }
    // One pass over the digits after the colon, eight at a time (DigitWords), the rest
    // through the table; a digit that is not hexadecimal leaves its mark in `bad`.
    const auto* digits = reinterpret_cast<const unsigned char*>(line.data()) + 1;
    const size_t n = line.size() - 1;
    DigitWords words;
    size_t i = 0;
    for (; i + 8 <= n; i += 8) words.Add(digits + i);
    int bad = words.AllHex() ? 0 : -1;
    unsigned sum = words.ByteSum();
    for (; i + 1 < n; i += 2) {
        const int hi = kHexDigitValues[digits[i]];
        const int lo = kHexDigitValues[digits[i + 1]];
        bad |= hi | lo;
        sum += static_cast<unsigned>(hi) * 16 + static_cast<unsigned>(lo);
    }
    if (i < n) bad |= kHexDigitValues[digits[i]];
    if (bad < 0) {
        r.m_problem = Problem::NotHex;
        return r;
    }
    if (!r.m_hasHeader || line.size() != kHeaderEnd + 2 * static_cast<size_t>(r.m_count) + 2) {
        r.m_problem = Problem::BadLength;
        return r;
    }
    r.m_problem = sum % 256 == 0 ? Problem::None : Problem::BadChecksum;
    return r;
}

std::string_view HexRecord::AddressDigits() const {
    return m_hasHeader ? m_text.substr(3, 4) : std::string_view{};
}

int HexRecord::Byte(int k) const {
    const size_t pos = kHeaderEnd + 2 * static_cast<size_t>(k);
    if (!m_hasHeader || k < 0 || k >= m_count || pos + 2 > m_text.size()) return -1;
    return PairAt(m_text, pos);
}

const char* HexRecord::Describe(Problem problem) {
    switch (problem) {
        case Problem::None:
            return "a valid record";
        case Problem::Empty:
            return "an empty line";
        case Problem::NoColon:
            return "not an Intel HEX record (no ':' at the start)";
        case Problem::NotHex:
            return "not an Intel HEX record (a character that is not a hexadecimal digit)";
        case Problem::BadLength:
            return "not an Intel HEX record (its length does not match its byte count)";
        case Problem::BadChecksum:
            return "an Intel HEX record with a wrong checksum";
    }
    return "";
}

void AssignRecord(std::string& out, int address, int type, std::span<const std::uint8_t> data) {
    // The digits go straight into the string's own storage: a writer rebuilds a record for
    // every line it touches, hundreds per region, and a line rebuilt in place allocates nothing.
    out.resize(kHeaderEnd + 2 * data.size() + 2);
    out[0] = ':';
    char* digits = out.data() + 1;
    const auto put = [&digits](unsigned value) {
        *digits++ = kHexDigits[(value >> 4) & 0xF];
        *digits++ = kHexDigits[value & 0xF];
    };
    const auto count = static_cast<unsigned>(data.size()) & 0xFF;
    const auto a = static_cast<unsigned>(address) & 0xFFFF;
    const auto t = static_cast<unsigned>(type) & 0xFF;
    unsigned sum = count + (a >> 8) + (a & 0xFF) + t;
    put(count);
    put(a >> 8);
    put(a & 0xFF);
    put(t);
    for (const std::uint8_t b : data) {
        put(b);
        sum += b;
    }
    put((256 - sum % 256) % 256);
}

std::string MakeRecord(int address, int type, std::span<const std::uint8_t> data) {
    std::string out;
    AssignRecord(out, address, type, data);
    return out;
}

std::string FilledLine(int lineIndex, int fill) {
    std::uint8_t bytes[16];
    for (auto& b : bytes) b = static_cast<std::uint8_t>(fill);
    return MakeRecord(lineIndex * 16, kDataRecord, bytes);
}

}  // namespace keyloom
