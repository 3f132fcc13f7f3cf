#pragma once

#include <cstdint>

namespace keyloom {

// One keyboard event as the Windows low-level keyboard hook reports it; every key source
// delivers its events in this shape.
namespace keymsg {
inline constexpr int kKeyDown = 256;     // WM_KEYDOWN
inline constexpr int kKeyUp = 257;       // WM_KEYUP
inline constexpr int kSysKeyDown = 260;  // WM_SYSKEYDOWN: a key goes down while Alt is held
inline constexpr int kSysKeyUp = 261;    // WM_SYSKEYUP
}  // namespace keymsg

namespace keyflag {
inline constexpr std::uint32_t kExtended = 0x01;  // a key Windows marks extended
inline constexpr std::uint32_t kAltDown = 0x20;   // Alt is held
inline constexpr std::uint32_t kReleased = 0x80;  // the key goes up
}  // namespace keyflag

struct KeyEvent {
    int message = keymsg::kKeyDown;  // 256, 257, 260 or 261 (other values are not examined)
    int vk = 0;                      // Windows virtual-key code, 0..255
    std::uint32_t flags = 0;         // keyflag bits
    bool operator==(const KeyEvent&) const = default;
};

}  // namespace keyloom
