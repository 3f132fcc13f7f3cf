#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace keyloom {

// The n-th field, counting from 1, of text split at separator; "" when text is "", when n is
// below 1 or when text has fewer fields.
std::string FieldOf(std::string_view text, int n, char separator);

// Value of a text of hexadecimal digits (either case); nullopt when empty or not hexadecimal.
std::optional<int> ParseHex(std::string_view text);

// Splits text into its Unicode characters (UTF-8 sequences); a malformed byte is a character
// of its own.
std::vector<std::string> Utf8Characters(std::string_view text);

}  // namespace keyloom
