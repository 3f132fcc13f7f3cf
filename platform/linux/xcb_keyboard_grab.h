#pragma once

#include <cstdint>

#include "platform/key_source.h"

namespace keyloom {

// An active keyboard grab on one of the program's X windows, taken through Qt's own X
// connection so that the window keeps receiving the keys (and no other client does). The X
// server ends it by itself when the window is unmapped or the program ends.
class XcbKeyboardGrab {
  public:
    XcbKeyboardGrab() = default;
    XcbKeyboardGrab(const XcbKeyboardGrab&) = delete;
    XcbKeyboardGrab& operator=(const XcbKeyboardGrab&) = delete;
    ~XcbKeyboardGrab() { Release(); }

    // Fails with a reason where Qt does not run on X, or when another client holds a grab.
    KeyGrabResult Take(std::uintptr_t window);
    void Release();
    bool held() const { return m_held; }

  private:
    bool m_held = false;
};

}  // namespace keyloom
