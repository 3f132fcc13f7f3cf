#include "core/image/image_bytes.h"

#include <algorithm>
#include <optional>
#include <span>
#include <string>

#include "core/text_util.h"

namespace keyloom {

namespace {

// What the checks and the writer need of a line's record: its header, read once.
struct LineHeader {
    int count = 0;
    int address = 0;
    int type = 0;
};

// The header of text when it has one (':' and four hexadecimal pairs).
std::optional<LineHeader> HeaderOf(const std::string& text) {
    if (text.size() < 9 || text[0] != ':') return std::nullopt;
    const int count = HexPairValue(text, 1);
    const int high = HexPairValue(text, 3);
    const int low = HexPairValue(text, 5);
    const int type = HexPairValue(text, 7);
    if ((count | high | low | type) < 0) return std::nullopt;
    return LineHeader{count, high * 256 + low, type};
}

// True when the data bytes first..last (offsets in the line, below the record's count) are
// all there and hexadecimal: their digit values or-ed together, one test for the line.
bool HoldsBytes(const std::string& text, int first, int last) {
    if (text.size() < 11 + 2 * static_cast<size_t>(last)) return false;
    int digits = 0;
    const char* pair = text.data() + 9 + 2 * first;
    for (int k = first; k <= last; ++k, pair += 2)
        digits |= kHexDigitValues[static_cast<unsigned char>(pair[0])] |
                  kHexDigitValues[static_cast<unsigned char>(pair[1])];
    return digits >= 0;
}

}  // namespace

std::optional<int> FirstMissingDataByte(const FirmwareImage& image, int first, int last) {
    if (last < first) return std::nullopt;
    if (first < 0) return first;
    for (int line = first / 16; line <= last / 16; ++line) {
        const int lineFirst = line == first / 16 ? first % 16 : 0;
        if (line >= kImageLineCapacity) return std::max(first, line * 16);
        const int lastOffsetNeeded = line == last / 16 ? last % 16 : 15;
        // A byte is there when the line has a record header, its count reaches the byte and
        // the byte's two digits are hexadecimal: only the header and the digits asked for are
        // read, not the whole record with its checksum (the checks ask this of every line of a
        // key map region several times per image). A line that holds every byte asked for, as
        // nearly every line does, is settled with one test; otherwise the bytes are looked at
        // one by one.
        const std::string& text = image.Line(line);
        const std::optional<LineHeader> header = HeaderOf(text);
        if (!header) return line * 16 + lineFirst;
        const int count = header->count;
        if (lastOffsetNeeded < count && HoldsBytes(text, lineFirst, lastOffsetNeeded)) continue;
        for (int k = lineFirst; k <= lastOffsetNeeded; ++k)
            if (k >= count || HexPairValue(text, 9 + 2 * static_cast<size_t>(k)) < 0)
                return line * 16 + k;
    }
    return std::nullopt;
}

bool HasDataBytes(const FirmwareImage& image, int first, int last) {
    return !FirstMissingDataByte(image, first, last).has_value();
}

bool WriteDataBytes(FirmwareImage& image, int first, const std::vector<std::uint8_t>& bytes) {
    if (bytes.empty()) return true;
    const int last = first + static_cast<int>(bytes.size()) - 1;
    if (first < 0 || last / 16 >= kImageLineCapacity) return false;
    // Each line's header is read once, and every line is checked before the first is written.
    // A line takes a write when its record reaches the range's last byte in it and holds each
    // of the range's bytes as a hexadecimal pair; its checksum is not asked for (the line is
    // rebuilt), nor the digits of bytes outside the range.
    std::vector<LineHeader> headers;
    headers.reserve(static_cast<size_t>(last / 16 - first / 16 + 1));
    for (int line = first / 16; line <= last / 16; ++line) {
        const std::string& text = image.Line(line);
        const std::optional<LineHeader> header = HeaderOf(text);
        const int lineFirst = line == first / 16 ? first % 16 : 0;
        const int lineLast = line == last / 16 ? last % 16 : 15;
        if (!header || header->count <= lineLast || !HoldsBytes(text, lineFirst, lineLast))
            return false;
        headers.push_back(*header);
    }
    std::uint8_t data[256];
    for (int line = first / 16; line <= last / 16; ++line) {
        const LineHeader& old = headers[static_cast<size_t>(line - first / 16)];
        const std::string& text = image.Line(line);
        // The range's part of the line, offsets from .. to, comes from bytes; the line's other
        // bytes keep their value, 0 where they have no hexadecimal pair (a record of more than
        // 16 bytes keeps the bytes beyond the line too). The offsets are worked out once per
        // line, not tested byte by byte: a region writer rebuilds hundreds of lines.
        const int from = line == first / 16 ? first % 16 : 0;
        const int to = line == last / 16 ? last % 16 : 15;
        for (int k = 0; k < from; ++k)
            data[k] = static_cast<std::uint8_t>(
                std::max(HexPairValue(text, 9 + 2 * static_cast<size_t>(k)), 0));
        std::copy_n(bytes.begin() + (line * 16 + from - first), to - from + 1, data + from);
        for (int k = to + 1; k < old.count; ++k)
            data[k] = static_cast<std::uint8_t>(
                std::max(HexPairValue(text, 9 + 2 * static_cast<size_t>(k)), 0));
        image.SetLineRecord(line, old.address, old.type,
                            std::span<const std::uint8_t>(data, static_cast<size_t>(old.count)));
    }
    return true;
}

std::vector<std::uint8_t> ReadDataBytes(const FirmwareImage& image, int first, int last) {
    std::vector<std::uint8_t> out;
    if (last < first) return out;
    out.assign(static_cast<size_t>(last - first + 1), 0);
    // Positional, as ReadByte: the digits of address a stand at (a mod 16) * 2 + 9 of line
    // a div 16; a byte without them reads as 0. A line's text is measured once: the bytes up
    // to the last whose two digits it holds are decoded, those behind it keep their 0.
    const int firstLine = std::max(first, 0) / 16;
    const int lastLine = std::min(last / 16, kImageLineCapacity - 1);
    for (int line = firstLine; line <= lastLine; ++line) {
        const std::string& text = image.Line(line);
        const int from = std::max(first, line * 16);
        const int held = text.size() < 11 ? -1 : static_cast<int>((text.size() - 11) / 2);
        const int to = std::min({last, line * 16 + 15, line * 16 + held});
        std::uint8_t* next = out.data() + (from - first);
        const char* digits = text.data() + (from % 16) * 2 + 9;
        // Without a comparison per byte (a region reader decodes thousands of them, and a
        // fuzzing build hooks every comparison): a pair that is not hexadecimal has a digit of
        // -1, whose bits above the eighth clear the low byte of the mask, and the byte reads 0.
        for (int a = from; a <= to; ++a, digits += 2, ++next) {
            const int hi = kHexDigitValues[static_cast<unsigned char>(digits[0])];
            const int lo = kHexDigitValues[static_cast<unsigned char>(digits[1])];
            const unsigned keep = (static_cast<unsigned>(hi | lo) >> 8) ^ 0xFFu;
            *next = static_cast<std::uint8_t>(static_cast<unsigned>(hi * 16 + lo) & keep);
        }
    }
    return out;
}

}  // namespace keyloom
