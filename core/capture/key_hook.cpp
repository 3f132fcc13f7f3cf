/*
 * Routes each low-level keyboard event to one of four handlers, picked by CaptureState in priority
 * order: key tester, debounce tester, static macro editor, then the macro editor. Each handler
 * maps the key number through CaptureTables (vk to KeyCode, then KeyCode to name) and acts only
 * through CaptureConsumer. lastHookKey is shared by the debounce tester and the static macro
 * editor. Only the key tester swallows events.
 */
#include "core/capture/key_hook.h"

#include <string>

#include "core/macros/macro_records.h"

namespace keyloom {

namespace {

constexpr int kVkEnter = 13;
constexpr int kKeypadEnterNumber = 108;
constexpr int kVkHangul = 21;
constexpr int kVkHanja = 25;
constexpr int kYrkRightAlt = 156;
constexpr int kYrkRightCtrl = 154;

// Capture-table KeyCodes of the modifiers and the indicator each lights.
constexpr struct {
    // Codes 140 and 141 light the same indicators as 107 and 109, bits 16 and 64.
    int code;
    int bit;
} kIndicatorBits[] = {
    {103, 1},  {104, 2},  {105, 4},   {106, 8}, {107, 16},  // Ctrl/L .. Ctrl/R
    {108, 32}, {109, 64}, {110, 128},                       // Shift/R, Alt/R, Gui/R
    {140, 16}, {141, 64},                                   // Hanja, Hangle
};

bool InTable(int index) {
    return index >= 0 && index < 256;
}

// KeyNameTable[VK_TO_CODE_INDEX[k]], or nullopt when k is outside the tables.
std::optional<std::string> NameOfKeyNumber(const CaptureTables& t, int k) {
    // Both the key number and the KeyCode it maps to must lie in 0..255 before names is indexed.
    if (!InTable(k) || !InTable(t.vk[k])) return std::nullopt;
    return t.names[t.vk[k]];
}

void AppendKeyLine(const CaptureTables& t, int k, CaptureConsumer& c) {
    // The line reads "name, k", for example "A, 65"; a key with no name adds no line.
    if (const auto name = NameOfKeyNumber(t, k)) c.AppendLogLine(*name + ", " + std::to_string(k));
}

void KeyTesterBranch(bool down, int k, const CaptureTables& t, CaptureConsumer& c) {
    if (down) {
        c.PaintKeyLabel(k, capturecolour::kKeyDown);
        AppendKeyLine(t, k, c);
    } else {
        c.PaintKeyLabel(k, capturecolour::kKeyUp);
    }
}

void DebounceBranch(CaptureState& s, bool down, int k, const CaptureTables& t, CaptureConsumer& c) {
    if (!down) return;
    // Repeating the same key climbs the cycle: white becomes green, and orange becomes red. Red (i
    // = 4) stays red, and a colour outside the cycle is left alone. A different key resets the
    // cycle to green. Every press is logged.
    if (k == s.lastHookKey) {
        if (const auto colour = c.KeyLabelColour(k)) {
            for (int i = 0; i < 5; ++i) {
                if (*colour != kDebounceColours[i]) continue;
                if (i < 4) c.PaintKeyLabel(k, kDebounceColours[i + 1]);
                break;
            }
        }
    } else {
        s.lastHookKey = k;
        c.PaintKeyLabel(k, kDebounceColours[1]);
    }
    AppendKeyLine(t, k, c);
}

// Inserts after the selected item (at the top when none is selected).
int InsertAfterSelection(CaptureConsumer& c, const std::string& text) {
    // With nothing selected, -1 + 1 = 0, so the item goes to the top.
    const int at = c.SelectedMacroItem() + 1;
    c.InsertMacroItem(at, text);
    return at;
}

void MacroEditorBranch(bool down, int k, const CaptureTables& t, CaptureConsumer& c) {
    if (!InTable(k)) return;
    const int code = t.vk[k];
    const int bit = IndicatorBitOfKeyCode(code);
    // A release only turns off a lit indicator; it never adds an item.
    if (!down) {
        if (bit != 0 && c.IndicatorOn(bit)) c.SetIndicator(bit, false);
        return;
    }
    // Codes 4..99 become items, prefixed with the held modifiers. For example, indicators 1 and 2
    // on give 3, so the item is ModifierText(3) + "," + name. The selection then moves to the last
    // item, which need not be the one just inserted.
    if (code >= 4 && code <= 99) {
        const int modifiers = ModifierByteOf(c);
        const std::string& name = t.names[code];
        InsertAfterSelection(c, modifiers < 1 ? name : ModifierText(modifiers) + "," + name);
        if (c.MacroItemCount() > 0) c.SelectMacroItem(c.MacroItemCount() - 1);
    } else if (bit != 0 && !c.IndicatorOn(bit)) {
        c.SetIndicator(bit, true);
    }
}

bool IsYrkModifier(int code) {
    return code >= kYrkFirstModifierCode && code <= kYrkLastModifierCode;
}

void StaticMacroEditorBranch(CaptureState& s, bool down, int k, const CaptureTables& t,
                             CaptureConsumer& c) {
    // Hangul and Hanja go down without a matching up on some keyboards: they are recorded as a
    // press and a release of right Alt and right Ctrl at once.
    bool oneShot = true;
    int key;
    if (k == kVkHangul) {
        key = kYrkRightAlt;
    } else if (k == kVkHanja) {
        key = kYrkRightCtrl;
    } else {
        oneShot = false;
        if (!InTable(k)) return;
        key = t.vk[k];
    }
    if (!InTable(key)) return;
    const std::string text = t.names[key];

    // Only a press of a key other than lastHookKey is inserted, so a held key's auto-repeat adds
    // no further items.
    if (down && key != s.lastHookKey) {
        s.lastHookKey = key;
        c.SelectMacroItem(InsertAfterSelection(c, text));
    }
    // A one-shot key takes lastHookKey and clears it. For example, Hangul inserts right Alt on its
    // press, then clears lastHookKey, and adds a second item if that code is a Yrk modifier.
    if (!down || oneShot) {
        if (oneShot) key = s.lastHookKey;
        if (key == s.lastHookKey) s.lastHookKey = 0;
        if (IsYrkModifier(key)) c.SelectMacroItem(InsertAfterSelection(c, text));
    }
}

}  // namespace

bool IsExaminedMessage(int message) {
    return message == keymsg::kKeyDown || message == keymsg::kKeyUp ||
           message == keymsg::kSysKeyDown || message == keymsg::kSysKeyUp;
}

int KeyNumberOf(int vk, std::uint32_t flags) {
    if (vk != kVkEnter) return vk;
    // Enter with any flags except 0 or exactly kReleased becomes keypad Enter: flags 0x01 or 0x81
    // give 108, while 0x80 gives 13.
    return flags != 0 && flags != keyflag::kReleased ? kKeypadEnterNumber : kVkEnter;
}

HookResult KeyHookProc(CaptureState& state, const KeyEvent& event, const CaptureTables& tables,
                       CaptureConsumer& consumer) {
    if (IsExaminedMessage(event.message)) {
        const int k = KeyNumberOf(event.vk, event.flags);
        // The Alt-held (sys) messages count as presses and releases too.
        const bool down = event.message == keymsg::kKeyDown || event.message == keymsg::kSysKeyDown;
        if (state.keyTesterActive)
            KeyTesterBranch(down, k, tables, consumer);
        else if (state.debounceTesterActive)
            DebounceBranch(state, down, k, tables, consumer);
        else if (state.captureTarget == kCaptureTargetStatic)
            StaticMacroEditorBranch(state, down, k, tables, consumer);
        else
            MacroEditorBranch(down, k, tables, consumer);
    }
    // Swallowing depends only on the key tester flag, even for messages that are not examined.
    return state.keyTesterActive ? HookResult::Swallow : HookResult::Pass;
}

int IndicatorBitOfKeyCode(int code) {
    for (const auto& e : kIndicatorBits)
        if (e.code == code) return e.bit;
    return 0;
}

// The modifier byte sums the lit bits: indicators 1 and 4 on give 5.
int ModifierByteOf(const CaptureConsumer& consumer) {
    int m = 0;
    for (int bit = 1; bit <= 128; bit <<= 1)
        if (consumer.IndicatorOn(bit)) m += bit;
    return m;
}

}  // namespace keyloom
