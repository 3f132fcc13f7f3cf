/*
 * Checks, writes and reads data bytes of a FirmwareImage held as text records of 16 addresses
 * each, so address a lives in line a/16 at offset a%16. WriteDataBytes checks the whole range with
 * HasDataBytes before touching any line, then rebuilds each record it covers, with its checksum,
 * once. ReadDataBytes turns the image's hex digits back into numbers.
 */
#include "core/macros/data_bytes.h"

#include "core/image/version_stamp.h"
#include "core/text_util.h"

namespace keyloom {

bool HasDataBytes(const FirmwareImage& image, int first, int last) {
    // An empty range needs no bytes, so it holds.
    if (last < first) return true;
    if (first < 0 || last / 16 >= kImageLineCapacity) return false;
    for (int line = first / 16; line <= last / 16; ++line) {
        const std::string& text = image.Line(line);
        if (text.size() < 9) return false;
        // The two digits after the leading character give the record's data byte count; its data
        // digits start at character 9.
        const auto count = ParseHex(std::string_view(text).substr(1, 2));
        if (!count || text.size() < static_cast<size_t>(9 + *count * 2)) return false;
        const int lastOffsetNeeded = (line == last / 16) ? last % 16 : 15;
        if (lastOffsetNeeded >= *count) return false;
    }
    return true;
}

bool HasCustomIdRecord(const FirmwareImage& image) {
    constexpr int kCustomFamily = 0x02;
    return image.ReadByte(kIdRecordAddress) == kCustomFamily;
}

}  // namespace keyloom

namespace keyloom {

bool WriteDataBytes(FirmwareImage& image, int first, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return true;
    const int last = first + static_cast<int>(bytes.size()) - 1;
    if (!HasDataBytes(image, first, last)) return false;
    for (int line = first / 16; line <= last / 16; ++line) {
        const std::string& old = image.Line(line);
        // HasDataBytes has already parsed this count for every line of the range, so the optional
        // holds a value.
        const int count = *ParseHex(std::string_view(old).substr(1, 2));
        // Keeps the count, address and type digits; only data digits change.
        std::string record = old.substr(1, 8);
        record.reserve(8 + 2 * static_cast<size_t>(count));
        for (int k = 0; k < count; ++k) {
            const int address = line * 16 + k;
            if (address >= first && address <= last)
                record += HexByte(bytes[static_cast<size_t>(address - first)]);
            else
                record += old.substr(static_cast<size_t>(9 + 2 * k), 2);
        }
        image.SetLine(line, ":" + record + RecordChecksum(record));
    }
    return true;
}

std::vector<std::uint8_t> ReadDataBytes(const FirmwareImage& image, int first, int last) {
    const std::string digits = image.ReadImageBytes(first, last - first + 1);
    std::vector<std::uint8_t> out;
    out.reserve(digits.size() / 2);
    // Digits are taken in pairs; an odd last digit is dropped.
    for (size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(
            static_cast<std::uint8_t>(ParseHex(std::string_view(digits).substr(i, 2)).value_or(0)));
    return out;
}

}  // namespace keyloom
