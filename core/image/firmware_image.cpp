#include "core/image/firmware_image.h"

#include <cstdint>
#include <span>

#include "core/image/hex_record.h"
#include "core/text_util.h"

namespace keyloom {

namespace {
constexpr char kHexDigits[] = "0123456789ABCDEF";
}

std::string HexByte(int value) {
    const unsigned v = static_cast<unsigned>(value) & 0xFFu;
    return {kHexDigits[v >> 4], kHexDigits[v & 0xF]};
}

std::string HexWord(int value) {
    const unsigned v = static_cast<unsigned>(value) & 0xFFFFu;
    return HexByte(static_cast<int>(v >> 8)) + HexByte(static_cast<int>(v & 0xFF));
}

void FirmwareImage::SetLineRecord(int index, int address, int type,
                                  std::span<const std::uint8_t> data) {
    AssignRecord(m_lines.at(static_cast<size_t>(index)), address, type, data);
}

void FirmwareImage::Clear() {
    for (auto& line : m_lines) line.clear();
    m_lineCount = 0;
}

std::string FirmwareImage::ReadImageBytes(int address, int count) const {
    std::string out;
    out.reserve(static_cast<size_t>(count > 0 ? count : 0) * 2);
    for (int a = address; a < address + count; ++a) {
        const int index = a / 16;
        const size_t pos =
            static_cast<size_t>((a % 16) * 2 + 9);  // 0-based position of the digit pair
        if (a < 0 || index >= kImageLineCapacity ||
            m_lines[static_cast<size_t>(index)].size() < pos + 2) {
            out += "00";
            continue;
        }
        out += m_lines[static_cast<size_t>(index)].substr(pos, 2);
    }
    return out;
}

int FirmwareImage::ReadByte(int address) const {
    if (address < 0 || address / 16 >= kImageLineCapacity) return 0;
    const int byte = HexPairValue(m_lines[static_cast<size_t>(address / 16)],
                                  static_cast<size_t>((address % 16) * 2 + 9));
    return byte < 0 ? 0 : byte;
}

namespace {

// Sum of the byte values of the hex digit pairs in text[from, to); a pair that is not
// hexadecimal counts as 0.
unsigned SumOfPairs(std::string_view text, size_t from, size_t to) {
    unsigned sum = 0;
    for (size_t i = from; i + 1 < to; i += 2) {
        const int byte = HexPairValue(text, i);
        if (byte > 0) sum += static_cast<unsigned>(byte);
    }
    return sum;
}

std::string ChecksumOfSum(unsigned sum) {
    return HexByte(static_cast<int>((256 - sum % 256) % 256));
}

}  // namespace

std::string RecordChecksum(const std::string& hexBytes) {
    return ChecksumOfSum(SumOfPairs(hexBytes, 0, hexBytes.size()));
}

bool FirmwareImage::WriteImageByte(int address, int value) {
    if (address < 0) return false;
    const int index = address / 16;
    if (index >= kImageLineCapacity) return false;
    const int offset = address % 16;
    std::string& line = m_lines[static_cast<size_t>(index)];
    const HexRecord record = HexRecord::Parse(line);
    if (!record.HasHeader() || offset >= record.count() || !record.HasByte(record.count() - 1))
        return false;

    // The record keeps its header and data; the byte changes, the checksum follows, whatever
    // stood after the checksum goes, and the whole line is written in upper case.
    // Every pair up to the last byte is there (HasByte above); one whose digits are not
    // hexadecimal reads as 0xFF, as Byte's -1 would, without a test per byte.
    std::uint8_t data[256];
    const char* pair = line.data() + 9;
    for (int k = 0; k < record.count(); ++k, pair += 2) {
        const int hi = kHexDigitValues[static_cast<unsigned char>(pair[0])];
        const int lo = kHexDigitValues[static_cast<unsigned char>(pair[1])];
        data[k] = static_cast<std::uint8_t>((hi * 16 + lo) | ((hi | lo) >> 8));
    }
    data[offset] = static_cast<std::uint8_t>(value);
    AssignRecord(line, record.address(), record.type(),
                 std::span<const std::uint8_t>(data, static_cast<size_t>(record.count())));
    return true;
}

bool IsValidRecord(const std::string& text) {
    return HexRecord::Parse(text).ok();
}

}  // namespace keyloom
