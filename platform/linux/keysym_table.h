#pragma once

#include <cstdint>

namespace keyloom {

// The Windows virtual key of an X keysym, and whether Windows marks the key extended.
struct VirtualKey {
    int vk = 0;
    bool extended = false;
    bool operator==(const VirtualKey&) const = default;
};

// Windows reports a key it has no virtual key for as 255; so does this table.
inline constexpr int kUnknownVirtualKey = 255;

// The virtual key of a keysym. Sources look up the keysym of the key's first level, so that
// Shift does not change the key; letters of either case give their upper-case key, and the
// keypad gives its number keys whatever the Num Lock state. The shifted symbols of the US
// layout ("!", "@", ...) give their key too, for sources that only know the keysym typed.
VirtualKey VirtualKeyOfKeysym(std::uint32_t keysym);

}  // namespace keyloom
