#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace keyloom {

inline constexpr int kImageLineCapacity = 2048;
inline constexpr const char* kEndOfFileLine = ":00000001FF";

// Two and four upper-case hexadecimal digits of the low byte / low 16 bits of value.
std::string HexByte(int value);
std::string HexWord(int value);

// An Intel HEX firmware image held as its text lines. Line n holds the 16 data bytes of
// addresses n*16 .. n*16+15; byte access trusts that rule and never parses a line's address.
class FirmwareImage {
  public:
    FirmwareImage() = default;

    // Lines 0..2047, each empty or one record without its line terminator.
    const std::string& Line(int index) const { return m_lines.at(static_cast<size_t>(index)); }
    // A line copied in (from another image, a template) reuses the line's storage where it is
    // large enough: restoring the lines of a region copies hundreds of them.
    void SetLine(int index, const std::string& text) {
        m_lines.at(static_cast<size_t>(index)) = text;
    }
    void SetLine(int index, std::string&& text) {
        m_lines.at(static_cast<size_t>(index)) = std::move(text);
    }
    // Line index rebuilt in place as the record of address, type and data (upper-case digits,
    // the right checksum).
    void SetLineRecord(int index, int address, int type, std::span<const std::uint8_t> data);
    int LineCount() const { return m_lineCount; }
    void SetLineCount(int count) { m_lineCount = count; }
    // Empties all 2048 lines and sets the count to 0.
    void Clear();

    // The bytes address .. address+count-1, two hex digits each, first address first; a byte
    // whose characters are missing reads as "00".
    std::string ReadImageBytes(int address, int count) const;
    // One byte as a number (0..255); a missing or malformed byte reads as 0.
    int ReadByte(int address) const;

    // Replaces the data byte at address with the low byte of value and recomputes the line's
    // checksum. False, and nothing changed, when the offset lies outside the record's data
    // (an empty or short line included).
    bool WriteImageByte(int address, int value);

    bool operator==(const FirmwareImage&) const = default;

  private:
    std::array<std::string, kImageLineCapacity> m_lines{};
    int m_lineCount = 0;
};

// Checksum digits of a record built from header and data bytes (sum of all bytes, negated).
std::string RecordChecksum(const std::string& hexBytes);

// True when text is a well-formed Intel HEX record: ':', even count of hex digits, byte count
// matching the data and a correct checksum.
bool IsValidRecord(const std::string& text);

}  // namespace keyloom
