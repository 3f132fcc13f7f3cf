#include "core/image/hex_record.h"

#include "core/text_util.h"

namespace keyloom {

namespace {

constexpr char kHexDigits[] = "0123456789ABCDEF";
constexpr size_t kHeaderEnd = 9;  // ':' and eight digits

// The byte of the two digits at pos (which must exist), -1 when they are not hexadecimal.
inline int PairAt(std::string_view text, size_t pos) {
    const int hi = kHexDigitValues[static_cast<unsigned char>(text[pos])];
    const int lo = kHexDigitValues[static_cast<unsigned char>(text[pos + 1])];
    return (hi | lo) < 0 ? -1 : hi * 16 + lo;
}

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
        if (count >= 0 && high >= 0 && low >= 0 && type >= 0) {
            r.m_hasHeader = true;
            r.m_count = count;
            r.m_address = high * 256 + low;
            r.m_type = type;
        }
    }
    // One pass over the digits: all hexadecimal, summed as bytes.
    unsigned sum = 0;
    bool hex = true;
    size_t i = 1;
    for (; i + 1 < line.size(); i += 2) {
        const int byte = PairAt(line, i);
        if (byte < 0) {
            hex = false;
            break;
        }
        sum += static_cast<unsigned>(byte);
    }
    if (hex && i < line.size() && kHexDigitValues[static_cast<unsigned char>(line[i])] < 0)
        hex = false;
    if (!hex) {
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
