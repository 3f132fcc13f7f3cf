#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace keyloom {

// Record types the image and the files use.
inline constexpr int kDataRecord = 0x00;
inline constexpr int kEndRecord = 0x01;
inline constexpr int kExtendedSegmentRecord = 0x02;
inline constexpr int kStartSegmentRecord = 0x03;
inline constexpr int kExtendedLinearRecord = 0x04;
inline constexpr int kStartLinearRecord = 0x05;

// One Intel HEX record line, parsed and checked once:
//   ":" LL AAAA TT (LL data bytes) CC
// with hexadecimal digits in either case. The view keeps the line's text (it must outlive the
// view) and what was read from it. Where a line is not a whole valid record, as much as could
// be read stays available: the header (count, address, type) when its eight digits are
// hexadecimal, data byte k when its two digits are.
class HexRecord {
  public:
    enum class Problem {
        None,
        Empty,        // no text at all
        NoColon,      // does not begin with ':'
        NotHex,       // a character after the colon that is not a hexadecimal digit
        BadLength,    // the length does not match the byte count (or is not whole bytes)
        BadChecksum,  // the bytes do not sum to 0 modulo 256
    };

    static HexRecord Parse(std::string_view line);

    Problem problem() const { return m_problem; }
    bool ok() const { return m_problem == Problem::None; }

    // The byte count, address and type; meaningful when HasHeader().
    bool HasHeader() const { return m_hasHeader; }
    int count() const { return m_count; }
    int address() const { return m_address; }
    int type() const { return m_type; }
    // The four address digits as written ("57F0", or "57f0" in a lower-case file).
    std::string_view AddressDigits() const;

    // Data byte k: 0..255, or -1 when the line has no such byte or its digits are not hex.
    int Byte(int k) const;
    // True when data bytes 0..k all exist and are hexadecimal.
    bool HasByte(int k) const { return HasHeader() && k >= 0 && k < m_count && Byte(k) >= 0; }

    std::string_view text() const { return m_text; }

    // A short English description of the problem ("checksum", ...).
    static const char* Describe(Problem problem);

  private:
    std::string_view m_text;
    Problem m_problem = Problem::Empty;
    bool m_hasHeader = false;
    int m_count = 0;
    int m_address = 0;
    int m_type = 0;
};

// A record built from its parts: upper-case digits and the right checksum.
std::string MakeRecord(int address, int type, std::span<const std::uint8_t> data);
// The same record written over out, reusing its storage.
void AssignRecord(std::string& out, int address, int type, std::span<const std::uint8_t> data);

// The data record of sixteen bytes of fill for image line n (address n*16).
std::string FilledLine(int lineIndex, int fill);

}  // namespace keyloom
