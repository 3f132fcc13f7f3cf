/*
 * Counts the hexadecimal digits between the first and last non-space characters, skipping line
 * breaks; any other character there, an inner blank included, keeps the text from being ready.
 */
#include "core/restore/restore_progress.h"

#include "core/restore/restore_text.h"
#include "core/text_util.h"

namespace keyloom {

RestoreProgress CountRestoreDigits(std::string_view boxText) {
    const size_t first = boxText.find_first_not_of(' ');
    // Empty or all-blank text: zero digits, not ready.
    if (first == std::string_view::npos) return {};
    const size_t last = boxText.find_last_not_of(' ');
    int digits = 0;
    int others = 0;  // blanks inside and other characters: the text is not ready
    for (size_t i = first; i <= last; ++i) {
        const char c = boxText[i];
        if (HexDigitValue(c) >= 0)
            ++digits;
        else if (c != '\r' && c != '\n')
            ++others;
    }
    return {digits, digits == kRestoreDigits && others == 0};
}

}  // namespace keyloom
