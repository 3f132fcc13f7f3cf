#include "platform/linux/keysym_table.h"

#include <algorithm>
#include <array>

namespace keyloom {

namespace {

struct KeysymEntry {
    std::uint32_t keysym;
    int vk;
    bool extended;
};

constexpr bool kExt = true;

// X keysym -> Windows virtual key. Letters (a..z, A..Z), digits and F1..F24 are ranges, below.
constexpr KeysymEntry kKeysyms[] = {
    // Editing and control keys.
    {0xff08, 8, false},    // BackSpace
    {0xff09, 9, false},    // Tab
    {0xfe20, 9, false},    // ISO_Left_Tab (Shift+Tab)
    {0xff0d, 13, false},   // Return
    {0xff13, 19, false},   // Pause
    {0xff14, 145, false},  // Scroll_Lock
    {0xff15, 44, kExt},    // Sys_Req (Alt+Print)
    {0xff1b, 27, false},   // Escape
    {0xff6b, 3, kExt},     // Break (Ctrl+Pause)
    {0x0020, 32, false},   // space
    {0xffe5, 20, false},   // Caps_Lock
    {0xff7f, 144, kExt},   // Num_Lock
    {0xff61, 44, kExt},    // Print
    {0xff63, 45, kExt},    // Insert
    {0xffff, 46, kExt},    // Delete
    {0xff50, 36, kExt},    // Home
    {0xff57, 35, kExt},    // End
    {0xff55, 33, kExt},    // Prior (Page Up)
    {0xff56, 34, kExt},    // Next (Page Down)
    {0xff51, 37, kExt},    // Left
    {0xff52, 38, kExt},    // Up
    {0xff53, 39, kExt},    // Right
    {0xff54, 40, kExt},    // Down
    {0xff67, 93, kExt},    // Menu (Apps)
    // Modifiers, left and right.
    {0xffe1, 160, false},  // Shift_L
    {0xffe2, 161, false},  // Shift_R
    {0xffe3, 162, false},  // Control_L
    {0xffe4, 163, kExt},   // Control_R
    {0xffe9, 164, false},  // Alt_L
    {0xffe7, 164, false},  // Meta_L
    {0xffea, 165, kExt},   // Alt_R
    {0xffe8, 165, kExt},   // Meta_R
    {0xfe03, 165, kExt},   // ISO_Level3_Shift (AltGr)
    {0xffeb, 91, kExt},    // Super_L
    {0xffec, 92, kExt},    // Super_R
    // Korean keys.
    {0xff31, 21, false},  // Hangul
    {0xff34, 25, false},  // Hangul_Hanja
    // Punctuation as the US layout's OEM keys.
    {0x003b, 186, false},  // semicolon
    {0x003d, 187, false},  // equal
    {0x002c, 188, false},  // comma
    {0x002d, 189, false},  // minus
    {0x002e, 190, false},  // period
    {0x002f, 191, false},  // slash
    {0x0060, 192, false},  // grave
    {0x005b, 219, false},  // bracketleft
    {0x005c, 220, false},  // backslash
    {0x005d, 221, false},  // bracketright
    {0x0027, 222, false},  // apostrophe
    {0x003c, 226, false},  // less: the key left of Z on 102-key boards
    // Their shifted symbols on the US layout.
    {0x0021, 49, false},   // exclam
    {0x0040, 50, false},   // at
    {0x0023, 51, false},   // numbersign
    {0x0024, 52, false},   // dollar
    {0x0025, 53, false},   // percent
    {0x005e, 54, false},   // asciicircum
    {0x0026, 55, false},   // ampersand
    {0x002a, 56, false},   // asterisk
    {0x0028, 57, false},   // parenleft
    {0x0029, 48, false},   // parenright
    {0x003a, 186, false},  // colon
    {0x002b, 187, false},  // plus
    {0x005f, 189, false},  // underscore
    {0x003e, 190, false},  // greater
    {0x003f, 191, false},  // question
    {0x007e, 192, false},  // asciitilde
    {0x007b, 219, false},  // braceleft
    {0x007c, 220, false},  // bar
    {0x007d, 221, false},  // braceright
    {0x0022, 222, false},  // quotedbl
    // Keypad: the number keys whatever the Num Lock state (first level or second).
    {0xffb0, 96, false},   // KP_0
    {0xff9e, 96, false},   // KP_Insert
    {0xffb1, 97, false},   // KP_1
    {0xff9c, 97, false},   // KP_End
    {0xffb2, 98, false},   // KP_2
    {0xff99, 98, false},   // KP_Down
    {0xffb3, 99, false},   // KP_3
    {0xff9b, 99, false},   // KP_Next
    {0xffb4, 100, false},  // KP_4
    {0xff96, 100, false},  // KP_Left
    {0xffb5, 101, false},  // KP_5
    {0xff9d, 101, false},  // KP_Begin
    {0xffb6, 102, false},  // KP_6
    {0xff98, 102, false},  // KP_Right
    {0xffb7, 103, false},  // KP_7
    {0xff95, 103, false},  // KP_Home
    {0xffb8, 104, false},  // KP_8
    {0xff97, 104, false},  // KP_Up
    {0xffb9, 105, false},  // KP_9
    {0xff9a, 105, false},  // KP_Prior
    {0xffaa, 106, false},  // KP_Multiply
    {0xffab, 107, false},  // KP_Add
    {0xffac, 108, false},  // KP_Separator
    {0xffad, 109, false},  // KP_Subtract
    {0xffae, 110, false},  // KP_Decimal
    {0xff9f, 110, false},  // KP_Delete
    {0xffaf, 111, kExt},   // KP_Divide
    {0xff8d, 13, kExt},    // KP_Enter: Enter with the extended flag
    // Media, browser and launch keys (the key tester's bottom row).
    {0x1008ff17, 176, kExt},  // XF86AudioNext
    {0x1008ff16, 177, kExt},  // XF86AudioPrev
    {0x1008ff15, 178, kExt},  // XF86AudioStop
    {0x1008ff14, 179, kExt},  // XF86AudioPlay
    {0x1008ff31, 179, kExt},  // XF86AudioPause
    {0x1008ff12, 173, kExt},  // XF86AudioMute
    {0x1008ff13, 175, kExt},  // XF86AudioRaiseVolume
    {0x1008ff11, 174, kExt},  // XF86AudioLowerVolume
    {0x1008ff32, 181, kExt},  // XF86AudioMedia
    {0x1008ff81, 181, kExt},  // XF86Tools (media select on many keyboards)
    {0x1008ff1d, 183, kExt},  // XF86Calculator
    {0x1008ff33, 182, kExt},  // XF86MyComputer
    {0x1008ff5d, 182, kExt},  // XF86Explorer
    {0x1008ff2f, 95, kExt},   // XF86Sleep
    {0x1008ff2b, 255, kExt},  // XF86WakeUp
    {0x1008ff19, 180, kExt},  // XF86Mail
    {0x1008ff1b, 170, kExt},  // XF86Search
    {0x1008ff18, 172, kExt},  // XF86HomePage
    {0x1008ff26, 166, kExt},  // XF86Back
    {0x1008ff27, 167, kExt},  // XF86Forward
    {0x1008ff28, 169, kExt},  // XF86Stop
    {0x1008ff29, 168, kExt},  // XF86Refresh
    {0x1008ff30, 171, kExt},  // XF86Favorites
};

constexpr auto kSorted = [] {
    std::array<KeysymEntry, std::size(kKeysyms)> sorted{};
    std::copy(std::begin(kKeysyms), std::end(kKeysyms), sorted.begin());
    std::sort(sorted.begin(), sorted.end(),
              [](const KeysymEntry& a, const KeysymEntry& b) { return a.keysym < b.keysym; });
    return sorted;
}();

static_assert(std::adjacent_find(kSorted.begin(), kSorted.end(),
                                 [](const KeysymEntry& a, const KeysymEntry& b) {
                                     return a.keysym == b.keysym;
                                 }) == kSorted.end(),
              "a keysym is listed twice");

}  // namespace

VirtualKey VirtualKeyOfKeysym(std::uint32_t keysym) {
    if (keysym >= 'a' && keysym <= 'z') return {static_cast<int>(keysym - 'a' + 'A'), false};
    if (keysym >= 'A' && keysym <= 'Z') return {static_cast<int>(keysym), false};
    if (keysym >= '0' && keysym <= '9') return {static_cast<int>(keysym), false};
    if (keysym >= 0xffbe && keysym <= 0xffd5)  // F1..F24
        return {static_cast<int>(112 + (keysym - 0xffbe)), false};
    const auto it =
        std::lower_bound(kSorted.begin(), kSorted.end(), keysym,
                         [](const KeysymEntry& e, std::uint32_t k) { return e.keysym < k; });
    if (it != kSorted.end() && it->keysym == keysym) return {it->vk, it->extended};
    return {kUnknownVirtualKey, false};
}

}  // namespace keyloom
