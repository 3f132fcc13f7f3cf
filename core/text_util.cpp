/*
 * Provides text helpers for parsing: picking one separated field, reading a hexadecimal number and
 * cutting UTF-8 text into characters, each working on a string_view without keeping state.
 */
#include "core/text_util.h"

namespace keyloom {

std::string FieldOf(std::string_view text, int n, char separator) {
    if (text.empty() || n < 1) return {};
    int field = 1;
    size_t start = 0;
    // Each pass moves start past one separator; for "a,b,c" and n 3, start ends at 4, and the
    // final find gives npos, so "c" is returned.
    while (field < n) {
        const size_t next = text.find(separator, start);
        if (next == std::string_view::npos) return {};
        start = next + 1;
        ++field;
    }
    const size_t end = text.find(separator, start);
    return std::string(text.substr(start, end == std::string_view::npos ? text.npos : end - start));
}

std::optional<int> ParseHex(std::string_view text) {
    // At most seven digits keep the value below 16^7, within the range of a 32-bit int.
    if (text.empty() || text.size() > 7) return std::nullopt;
    int value = 0;
    for (char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0) return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

std::vector<std::string> Utf8Characters(std::string_view text) {
    std::vector<std::string> chars;
    size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        size_t len = 1;
        if (lead >= 0xF0 && lead < 0xF8)
            len = 4;
        else if (lead >= 0xE0 && lead < 0xF0)
            len = 3;
        else if (lead >= 0xC0 && lead < 0xE0)
            len = 2;
        // A sequence cut short by the end of the text, or with a following byte not of the form
        // 10xxxxxx, shrinks to its lead byte alone, and the next pass starts right after it.
        if (len > 1) {
            if (i + len > text.size()) len = 1;
            for (size_t k = 1; k < len; ++k)
                if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) len = 1;
        }
        chars.emplace_back(text.substr(i, len));
        i += len;
    }
    return chars;
}

}  // namespace keyloom
