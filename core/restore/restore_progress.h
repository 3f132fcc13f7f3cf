#pragma once

#include <string_view>

namespace keyloom {

// How far the keyboard has got with typing its block: the hexadecimal digits in the text box so
// far (line breaks and the blanks at both ends ignored), and whether the text is now a complete
// restore text (exactly 12288 characters, every one a hexadecimal digit).
struct RestoreProgress {
    int digits = 0;
    bool ready = false;
    bool operator==(const RestoreProgress&) const = default;
};

// One pass over the text, no allocation: it runs on every character the keyboard types.
RestoreProgress CountRestoreDigits(std::string_view boxText);

}  // namespace keyloom
