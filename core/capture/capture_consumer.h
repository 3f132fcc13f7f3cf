#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace keyloom {

// A colour in the platform's 0xBBGGRR order.
using BgrColour = std::uint32_t;

// The colours the hook paints with.
namespace capturecolour {
inline constexpr BgrColour kKeyDown = 0x00FFFF;       // yellow: key tester, key down
inline constexpr BgrColour kKeyUp = 0x00FF00;         // green: key tester, key up
inline constexpr BgrColour kIndicatorOff = 0xC0C0C0;  // macro editor, modifier indicator off
inline constexpr BgrColour kIndicatorOn = 0xC0FFC0;   // macro editor, modifier indicator on
}  // namespace capturecolour

// The debounce tester's colour cycle: a key pressed again with no other key between climbs one
// step; red stays red.
inline constexpr BgrColour kDebounceColours[5] = {
    0xFFFFFF,  // 0 white: the starting colour
    0x00FF00,  // 1 green
    0x00FFFF,  // 2 yellow
    0x0080FF,  // 3 orange
    0x0000FF,  // 4 red
};

// What the window that takes the keys offers the hook. A window overrides what it has; the
// rest does nothing, as a step on a control that is not there is skipped.
//
//  - The testers: the key labels lblScanCode(k) indexed by key number and the log lstKeyList.
//  - The macro editor: the list lstMacro and the modifier indicators lblKeyDown(bit).
//  - The static macro editor: the list lstMacro.
class CaptureConsumer {
  public:
    virtual ~CaptureConsumer() = default;

    // Back colour of key label k; nullopt when the window has no label k.
    virtual std::optional<BgrColour> KeyLabelColour(int /*k*/) const { return std::nullopt; }
    // Paints key label k (a k without a label is ignored).
    virtual void PaintKeyLabel(int /*k*/, BgrColour /*colour*/) {}
    // Appends a line at the end of the log list and selects it.
    virtual void AppendLogLine(const std::string& /*line*/) {}

    // The macro list: its item count and the index of the selected item (-1: none).
    virtual int MacroItemCount() const { return 0; }
    virtual int SelectedMacroItem() const { return -1; }
    // Inserts an item so that it stands at index (0..count); the selection is set apart.
    virtual void InsertMacroItem(int /*index*/, const std::string& /*text*/) {}
    virtual void SelectMacroItem(int /*index*/) {}

    // Modifier indicator of bit value 1, 2, 4, ..., 128: whether it is on; turning on or off.
    virtual bool IndicatorOn(int /*bit*/) const { return false; }
    virtual void SetIndicator(int /*bit*/, bool /*on*/) {}
};

}  // namespace keyloom
