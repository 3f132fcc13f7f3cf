#pragma once

#include <QObject>
#include <string>

#include "platform/key_source.h"
#include "platform/linux/key_event_composer.h"
#include "platform/linux/xcb_keyboard_grab.h"

namespace keyloom {

// The keys this program's own windows receive, seen by an application-wide event filter: what
// is left where the whole display cannot be observed (a Wayland session, an X server without
// RECORD). Keys typed into other programs are not seen. A swallowed key does not reach our
// windows either.
class WindowKeySource final : public QObject, public KeySource {
  public:
    // reason: why the whole display cannot be observed; Start reports it.
    explicit WindowKeySource(std::string reason = {});
    ~WindowKeySource() override;

    KeySourceStatus Start(Handler handler) override;
    void Stop() override;
    bool running() const override { return m_running; }
    KeyGrabResult GrabKeyboard(std::uintptr_t nativeWindow) override;
    void UngrabKeyboard() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string m_reason;
    bool m_running = false;
    Handler m_handler;
    KeyEventComposer m_composer;
    XcbKeyboardGrab m_grab;
};

}  // namespace keyloom
