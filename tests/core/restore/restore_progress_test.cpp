/*
 * Tests that CountRestoreDigits counts the hexadecimal digits of a typed restore text. Its ready
 * flag must agree with whether BuildRestoreText would accept the same text. Helpers build texts of
 * a given digit count, optionally broken into 64-character lines.
 */
#include "core/restore/restore_progress.h"

#include <gtest/gtest.h>

#include <string>

#include "core/restore/restore_text.h"

namespace keyloom {
namespace {

// A text of n digits cycling through upper- and lower-case hexadecimal digits.
std::string Digits(int n) {
    static const std::string kCycle = "0123456789ABCDEFabcdef";
    std::string out;
    // The cycle has 22 characters, so the 23rd digit starts again at '0'.
    for (int i = 0; i < n; ++i) out += kCycle[static_cast<size_t>(i) % kCycle.size()];
    return out;
}

// The text in lines of 64 joined by CR LF, as the keyboard types it.
std::string Lines(const std::string& digits) {
    std::string out;
    for (size_t i = 0; i < digits.size(); i += 64) {
        // No separator goes before the first line, so a 64-digit text gets no CR LF at all.
        if (i) out += "\r\n";
        out += digits.substr(i, 64);
    }
    return out;
}

TEST(RestoreProgress, CountsDigitsAndIsReadyExactlyWhenTheTextWouldBeAccepted) {
    const std::string full = Digits(kRestoreDigits);
    struct Case {
        const char* name;
        std::string text;
        RestoreProgress expected;
    };
    // Blanks and breaks around or between lines are not counted, but a blank inside a line or a
    // non-hex letter leaves the text not ready even at full count.
    const Case cases[] = {
        {"empty", "", {0, false}},
        {"blanks only", "   ", {0, false}},
        {"first line", Digits(64) + "\r\n", {64, false}},
        {"complete", full, {kRestoreDigits, true}},
        {"complete in lines, blanks around", "  " + Lines(full) + "\r\n ", {kRestoreDigits, true}},
        {"complete with lone LF breaks", Lines(full).erase(64, 1), {kRestoreDigits, true}},
        {"one short", Digits(kRestoreDigits - 1), {kRestoreDigits - 1, false}},
        {"one long", Digits(kRestoreDigits + 1), {kRestoreDigits + 1, false}},
        {"blank inside", full.substr(0, 100) + " " + full.substr(100), {kRestoreDigits, false}},
        {"letter that is no digit",
         full.substr(0, 500) + "G" + full.substr(500),
         {kRestoreDigits, false}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CountRestoreDigits(c.text), c.expected) << c.name;
        // "ready" promises that Apply takes the text.
        EXPECT_EQ(CountRestoreDigits(c.text).ready,
                  BuildRestoreText(c.text).status == RestoreStatus::Applied)
            << c.name;
    }
}

}  // namespace
}  // namespace keyloom
