#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/capture/key_event.h"

// Plain C++ (no Qt) so that every backend, the Windows one included, builds against it alone.

namespace keyloom {

// What a started source sees.
enum class KeyReach {
    Unavailable,    // nothing: the source could not start
    SystemWide,     // keys pressed anywhere, whichever program has the focus
    FocusedWindow,  // only keys that this program's own windows receive while focused
};

struct KeySourceStatus {
    KeyReach reach = KeyReach::Unavailable;
    // Why the source sees less than the whole system (or nothing), in words for the user;
    // "" when it sees everything.
    std::string problem;
};

struct KeyGrabResult {
    bool grabbed = false;
    std::string problem;  // why the keyboard could not be locked, for the user
};

// The system's keyboard events, delivered one by one on the user-interface thread in the shape
// of the Windows low-level keyboard hook: message 256/257 (260/261 while Alt is held), the
// virtual-key code and the flags (0x80 released, 0x01 extended key, 0x20 Alt held).
//
// A window starts a source when it begins to take keys and stops it (or destroys it) when it
// ends; a destroyed source is stopped and holds no grab.
class KeySource {
  public:
    // Called for every event while the source runs; true swallows the event where the source
    // can (the Windows hook returns -1); a source that cannot swallow single events ignores it.
    using Handler = std::function<bool(const KeyEvent&)>;

    virtual ~KeySource() = default;

    // Installs the source. A source that cannot see the whole system falls back to what it can
    // see and says why; a window opens in every case.
    virtual KeySourceStatus Start(Handler handler) = 0;
    // Removes the source; no handler call follows. Harmless when not started.
    virtual void Stop() = 0;
    virtual bool running() const = 0;

    // Locks the keyboard to the given window (its native id: an X window, an HWND) so that no
    // other program receives keys, for the key tester. Called once the window is shown.
    virtual KeyGrabResult GrabKeyboard(std::uintptr_t nativeWindow) = 0;
    // Ends the lock; harmless without one. Stop() and the destructor end it too.
    virtual void UngrabKeyboard() = 0;
};

using KeySourceFactory = std::function<std::unique_ptr<KeySource>()>;

}  // namespace keyloom
