#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom {

// The n-th field, counting from 1, of text split at separator; "" when text is "", when n is
// below 1 or when text has fewer fields.
std::string FieldOf(std::string_view text, int n, char separator);

// Value of one hexadecimal digit (either case), -1 for any other character.
constexpr int HexDigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// HexDigitValue of every character, one lookup per digit: the readers of image lines go
// through thousands of digits per command.
inline constexpr auto kHexDigitValues = [] {
    std::array<std::int8_t, 256> values{};
    for (int c = 0; c < 256; ++c)
        values[static_cast<size_t>(c)] =
            static_cast<std::int8_t>(HexDigitValue(static_cast<char>(c)));
    return values;
}();

// Value of the two hexadecimal digits at pos of text, -1 when they are missing or not hex.
constexpr int HexPairValue(std::string_view text, size_t pos) {
    if (pos + 2 > text.size()) return -1;
    const int hi = kHexDigitValues[static_cast<unsigned char>(text[pos])];
    const int lo = kHexDigitValues[static_cast<unsigned char>(text[pos + 1])];
    return (hi | lo) < 0 ? -1 : hi * 16 + lo;
}

// Value of a text of hexadecimal digits (either case); nullopt when empty or not hexadecimal.
std::optional<int> ParseHex(std::string_view text);

// Splits text into its Unicode characters (UTF-8 sequences); a malformed byte is a character
// of its own.
std::vector<std::string> Utf8Characters(std::string_view text);

}  // namespace keyloom
