#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/firmware_ids.h"
#include "core/feature_flags.h"

namespace keyloom {

// KeyCodes that the text codecs name (the keyboard page of the USB HID usage tables).
namespace keycode {
inline constexpr int kEnter = 40;
inline constexpr int kEsc = 41;
inline constexpr int kBackspace = 42;
inline constexpr int kTab = 43;
inline constexpr int kSpace = 44;
}  // namespace keycode

// Display names of the 256 KeyCodes; "" where a variant has no name.
using KeyNameTable = std::array<std::string, 256>;

enum class KeyTableVariant {
    Capture,      // key tester, debounce tester, captured-key list of the macro editor
    YrkCustom,    // Yrk Custom firmware and the version stamp
    TessitNubra,  // firmware types 4 and 5
    GorskOrvane,  // firmware types 3 and 6
};

// Builds one variant. The Yrk Custom variant's LED names (210..216) depend on RgbBuild,
// EnableWrellCustom and the layout at the moment of loading.
KeyNameTable LoadKeyNames(KeyTableVariant variant, const FeatureFlags& flags, LayoutId layoutId);

// Smallest code whose name equals name exactly, or -1.
int KeyCodeOfName(const KeyNameTable& table, std::string_view name);

// The character a code types with or without Shift ("" when it types none).
std::string CharOfKeyCode(const KeyNameTable& table, bool shift, int code);

struct ShiftedKey {
    bool shift = false;
    int code = 0;
    bool operator==(const ShiftedKey&) const = default;
};

// The key and Shift state that type one character (a Unicode character as UTF-8). A character
// without a key gives (no Shift, 0).
ShiftedKey KeyCodeOfChar(const KeyNameTable& table, std::string_view character);

// One step of typing a text: the key for chars[i], where a line break (CR LF, CR or LF) is
// Enter and a tab is Tab; i moves past the LF of a CR LF pair.
ShiftedKey KeyOfTextCharacter(const KeyNameTable& table, const std::vector<std::string>& chars,
                              size_t& i);

// The text of the keys that type the same with and without Shift: " " for Space, CR LF for
// Enter, a tab for Tab; nullptr for every other code.
const char* TextOfBlankKey(int code);

}  // namespace keyloom
