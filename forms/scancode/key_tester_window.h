#pragma once

#include "forms/common/tester_window.h"

namespace keyloom {

// frmScanCode, "Key Tester": shows which keys go down (yellow) and come up (green) and logs
// each key-down. While it is open every key is swallowed: the window locks the keyboard to
// itself, so no other program receives keys. Where the lock cannot be taken it says so and
// works without it.
class KeyTesterWindow final : public TesterWindow {
    Q_OBJECT

  public:
    // Loads the window: keys painted 0xE0E0E0 and captioned from the capture table, then
    // KeyTesterActive set, then the capture installed.
    KeyTesterWindow(KeyCaptureContext& context, DialogService& dialogs, QWidget* parent = nullptr);
    ~KeyTesterWindow() override;

    bool keyboardLocked() const { return m_locked; }

  protected:
    void Unload() override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void LockKeyboard();

    bool m_loaded = false;
    bool m_lockTried = false;
    bool m_locked = false;
};

// Tools > "&Key Tester": asks first (No is the default); only Yes opens the window, modal,
// deleted when it closes. The opened window, or nullptr when the user declined.
KeyTesterWindow* OpenKeyTester(KeyCaptureContext& context, DialogService& dialogs, QWidget* parent);

}  // namespace keyloom
