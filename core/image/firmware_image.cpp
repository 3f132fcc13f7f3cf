#include "core/image/firmware_image.h"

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

void FirmwareImage::Clear() {
    for (auto& line : m_lines) line.clear();
    m_lineCount = 0;
}

std::string FirmwareImage::ReadImageBytes(int address, int count) const {
    std::string out;
    out.reserve(static_cast<size_t>(count > 0 ? count : 0) * 2);
    for (int a = address; a < address + count; ++a) {
        const int index = a / 16;
        const size_t pos = static_cast<size_t>((a % 16) * 2 + 9);  // 0-based position of the digit pair
        if (a < 0 || index >= kImageLineCapacity || m_lines[static_cast<size_t>(index)].size() < pos + 2) {
            out += "00";
            continue;
        }
        out += m_lines[static_cast<size_t>(index)].substr(pos, 2);
    }
    return out;
}

int FirmwareImage::ReadByte(int address) const {
    return ParseHex(ReadImageBytes(address, 1)).value_or(0);
}

std::string RecordChecksum(const std::string& hexBytes) {
    unsigned sum = 0;
    for (size_t i = 0; i + 1 < hexBytes.size(); i += 2)
        sum += static_cast<unsigned>(ParseHex(std::string_view(hexBytes).substr(i, 2)).value_or(0));
    return HexByte(static_cast<int>((256 - sum % 256) % 256));
}

bool FirmwareImage::WriteImageByte(int address, int value) {
    if (address < 0) return false;
    const int index = address / 16;
    if (index >= kImageLineCapacity) return false;
    const int offset = address % 16;
    const std::string& old = m_lines[static_cast<size_t>(index)];
    if (old.size() < 9) return false;
    const auto count = ParseHex(std::string_view(old).substr(1, 2));
    if (!count || offset >= *count) return false;
    if (old.size() < static_cast<size_t>(9 + *count * 2)) return false;

    std::string bytes = old.substr(1, 8);  // count, address, type
    for (int k = 0; k < *count; ++k)
        bytes += k == offset ? HexByte(value) : old.substr(static_cast<size_t>(9 + 2 * k), 2);
    m_lines[static_cast<size_t>(index)] = ":" + bytes + RecordChecksum(bytes);
    return true;
}

bool IsValidRecord(const std::string& text) {
    if (text.size() < 11 || text[0] != ':' || (text.size() - 1) % 2 != 0) return false;
    unsigned sum = 0;
    for (size_t i = 1; i < text.size(); i += 2) {
        const auto byte = ParseHex(std::string_view(text).substr(i, 2));
        if (!byte) return false;
        sum += static_cast<unsigned>(*byte);
    }
    const auto count = ParseHex(std::string_view(text).substr(1, 2));
    if (text.size() != static_cast<size_t>(11 + *count * 2)) return false;
    return sum % 256 == 0;
}

}  // namespace keyloom
