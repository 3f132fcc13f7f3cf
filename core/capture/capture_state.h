#pragma once

#include <string>
#include <string_view>

namespace keyloom {

// Which macro editor receives recorded keys: the static macro editor sets "Custom"; any other
// value means the macro editor of the original firmwares, which sets "Quorl".
inline constexpr std::string_view kCaptureTargetStatic = "Custom";
inline constexpr std::string_view kCaptureTargetMacro = "Quorl";

// The capture state of the keyboard hook. One object lives as long as the program; the windows
// that take keys set their flags and target, and only the hook changes lastHookKey.
struct CaptureState {
    bool keyTesterActive = false;       // the key tester is open: events are swallowed
    bool debounceTesterActive = false;  // the debounce tester is open
    std::string captureTarget;          // kCaptureTargetStatic or another value
    // The last key the static macro editor recorded as pressed (a KeyCode) or the debounce
    // tester saw go down (a virtual-key code): one value shared by both.
    int lastHookKey = 0;
};

}  // namespace keyloom
