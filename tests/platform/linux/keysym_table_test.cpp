/*
 * Tests for turning X keysyms into virtual keys and for composing key messages from presses and
 * releases. VirtualKeyOfKeysym is checked against a table of keysyms with the key and extended
 * flag each should give, and its media keysyms are checked against the capture table.
 * KeyEventComposer is fed one ordered sequence, because it keeps the Alt state from earlier calls.
 */
#include "platform/linux/keysym_table.h"

#include <gtest/gtest.h>

#include "core/keys/vk_table.h"
#include "platform/linux/key_event_composer.h"

namespace keyloom {
namespace {

// Letters map to the virtual key of their unshifted level, so 'a' and 'A' both give 65. NoSymbol
// and keysyms with no match give 255.
TEST(KeysymTable, GivesTheVirtualKeyOfTheKeysFirstLevel) {
    const struct {
        std::uint32_t keysym;
        VirtualKey key;
        const char* name;
    } cases[] = {
        {'a', {65, false}, "a"},
        {'A', {65, false}, "A: Shift does not change the key"},
        {'z', {90, false}, "z"},
        {'0', {48, false}, "0"},
        {'9', {57, false}, "9"},
        {0xffbe, {112, false}, "F1"},
        {0xffc9, {123, false}, "F12"},
        {0xff0d, {13, false}, "Return"},
        {0xff8d, {13, true}, "KP_Enter: Enter, extended"},
        {0xffe1, {160, false}, "Shift_L"},
        {0xffe2, {161, false}, "Shift_R"},
        {0xffe3, {162, false}, "Control_L"},
        {0xffe4, {163, true}, "Control_R"},
        {0xffe9, {164, false}, "Alt_L"},
        {0xffea, {165, true}, "Alt_R"},
        {0xffeb, {91, true}, "Super_L"},
        {0xffec, {92, true}, "Super_R"},
        {0xff67, {93, true}, "Menu"},
        {0xff31, {21, false}, "Hangul"},
        {0xff34, {25, false}, "Hangul_Hanja"},
        {0x003b, {186, false}, "semicolon"},
        {0x0060, {192, false}, "grave"},
        {0x0027, {222, false}, "apostrophe"},
        {0x0021, {49, false}, "exclam, Shift+1 on the US layout"},
        {0xffb0, {96, false}, "KP_0"},
        {0xff95, {103, false}, "KP_Home: the keypad 7 key without Num Lock"},
        {0xffaf, {111, true}, "KP_Divide"},
        {0xffae, {110, false}, "KP_Decimal"},
        {0xff50, {36, true}, "Home"},
        {0xff52, {38, true}, "Up"},
        {0x1008ff17, {176, true}, "XF86AudioNext"},
        {0x1008ff13, {175, true}, "XF86AudioRaiseVolume"},
        {0x1008ff2b, {255, true}, "XF86WakeUp"},
        {0x1008ff30, {171, true}, "XF86Favorites"},
        {0, {255, false}, "NoSymbol"},
        {0x13bd, {255, false}, "a keysym Windows has no key for"},
    };
    // Streaming the case name makes a failing row show which keysym it was.
    for (const auto& c : cases) EXPECT_EQ(VirtualKeyOfKeysym(c.keysym), c.key) << c.name;
}

// A media keysym whose virtual key is 0 in the capture table would leave a tester key unreachable.
TEST(KeysymTable, EveryTesterRowMediaKeyHasAKeysym) {
    // The virtual keys of the testers' bottom row, all reachable from some keysym.
    const VkTable capture = LoadVkTable(VkTableVariant::Capture);
    for (std::uint32_t ks :
         {0x1008ff17u, 0x1008ff16u, 0x1008ff15u, 0x1008ff14u, 0x1008ff12u, 0x1008ff13u, 0x1008ff11u,
          0x1008ff32u, 0x1008ff1du, 0x1008ff33u, 0x1008ff2fu, 0x1008ff2bu, 0x1008ff19u, 0x1008ff1bu,
          0x1008ff18u, 0x1008ff26u, 0x1008ff27u, 0x1008ff28u, 0x1008ff29u, 0x1008ff30u})
        EXPECT_NE(capture[VirtualKeyOfKeysym(ks).vk], 0) << std::hex << ks;
}

// One composer for every step: each expected message depends on whether an earlier step left Alt
// held.
TEST(KeyEventComposer, ReportsAltHeldAsSystemKeysWithTheAltFlag) {
    KeyEventComposer c;
    // The two Enter keys differ only in the extended flag.
    const VirtualKey a{65, false}, altL{164, false}, enter{13, false}, kpEnter{13, true};
    using namespace keymsg;
    // The flags in these rows add 0x80 for a release, 0x01 for an extended key and 0x20 while Alt
    // is held. Releasing Enter with Alt down gives 0x20 + 0x80 = 0xA0.
    const struct {
        bool press;
        VirtualKey key;
        KeyEvent expected;
    } steps[] = {
        {true, a, {kKeyDown, 65, 0}},           {false, a, {kKeyUp, 65, 0x80}},
        {true, kpEnter, {kKeyDown, 13, 0x01}},  {false, kpEnter, {kKeyUp, 13, 0x81}},
        {true, altL, {kSysKeyDown, 164, 0x20}},  // the Alt press itself
        {true, enter, {kSysKeyDown, 13, 0x20}}, {false, enter, {kSysKeyUp, 13, 0xA0}},
        {false, altL, {kKeyUp, 164, 0x80}},  // the Alt release is an ordinary key-up
        {true, enter, {kKeyDown, 13, 0}},
    };
    // The steps must run in order: after Alt is released, Enter is an ordinary key-down again with
    // flags 0.
    for (const auto& s : steps) EXPECT_EQ(c.Compose(s.press, s.key), s.expected);
}

}  // namespace
}  // namespace keyloom
