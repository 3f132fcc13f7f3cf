#pragma once

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <stdexcept>
#include <string>
#include <vector>

// Xlib's macros would clash with Qt and GoogleTest names below.
#undef None
#undef Bool
#undef Status
#undef True
#undef False

namespace keyloom::testing {

// Whether the X server offers an extension.
inline bool ServerHasExtension(const char* name) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return false;
    int opcode = 0, event = 0, error = 0;
    const bool has = XQueryExtension(d, name, &opcode, &event, &error) != 0;
    XCloseDisplay(d);
    return has;
}

// Another X client: a window of its own that takes the keyboard focus and counts the key
// events the server delivers to it.
class OtherClient {
  public:
    OtherClient() : m_display(XOpenDisplay(nullptr)) {
        if (!m_display) throw std::runtime_error("cannot open the X display");
        m_window =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 100, 100, 0, 0, 0);
        XSelectInput(m_display, m_window, KeyPressMask | KeyReleaseMask | StructureNotifyMask);
        XMapWindow(m_display, m_window);
        for (XEvent e;;) {
            XNextEvent(m_display, &e);
            if (e.type == MapNotify) break;
        }
        Focus();
    }
    ~OtherClient() { XCloseDisplay(m_display); }
    OtherClient(const OtherClient&) = delete;
    OtherClient& operator=(const OtherClient&) = delete;

    void Focus() {
        XSetInputFocus(m_display, m_window, RevertToParent, CurrentTime);
        XSync(m_display, 0);
    }
    // Takes the keyboard as a program that holds it would.
    void GrabKeyboard() {
        XGrabKeyboard(m_display, m_window, 0, GrabModeAsync, GrabModeAsync, CurrentTime);
        XSync(m_display, 0);
    }
    // Key presses delivered to the window since the last call (the server has handled every
    // request sent before).
    int TakeKeyPresses() {
        XSync(m_display, 0);
        int presses = 0;
        for (XEvent e; XCheckWindowEvent(m_display, m_window, KeyPressMask | KeyReleaseMask, &e);)
            if (e.type == KeyPress) ++presses;
        return presses;
    }

  private:
    Display* m_display;
    Window m_window;
};

// Presses keys through the XTEST extension, as a keyboard would.
class XTestKeyboard {
  public:
    XTestKeyboard() : m_display(XOpenDisplay(nullptr)) {
        if (!m_display) throw std::runtime_error("cannot open the X display");
    }
    ~XTestKeyboard() {
        for (int keycode : m_borrowed) {
            KeySym none = 0;
            XChangeKeyboardMapping(m_display, keycode, 1, &none, 1);
        }
        XSync(m_display, 0);
        XCloseDisplay(m_display);
    }
    XTestKeyboard(const XTestKeyboard&) = delete;
    XTestKeyboard& operator=(const XTestKeyboard&) = delete;

    // The keycode of a keysym; a key without a keycode gets a spare one for the test.
    int Keycode(KeySym sym) {
        if (const int kc = XKeysymToKeycode(m_display, sym)) return kc;
        int first = 0, last = 0;
        XDisplayKeycodes(m_display, &first, &last);
        for (int kc = last; kc >= first; --kc) {
            if (XkbKeycodeToKeysym(m_display, static_cast<KeyCode>(kc), 0, 0) != 0) continue;
            XChangeKeyboardMapping(m_display, kc, 1, &sym, 1);
            XSync(m_display, 0);
            m_borrowed.push_back(kc);
            return kc;
        }
        throw std::runtime_error("no spare keycode");
    }
    void Press(KeySym sym) { Send(sym, 1); }
    void Release(KeySym sym) { Send(sym, 0); }
    void Tap(KeySym sym) {
        Press(sym);
        Release(sym);
    }

  private:
    void Send(KeySym sym, int press) {
        XTestFakeKeyEvent(m_display, static_cast<unsigned>(Keycode(sym)), press, 0);
        XSync(m_display, 0);
    }

    Display* m_display;
    std::vector<int> m_borrowed;
};

}  // namespace keyloom::testing
