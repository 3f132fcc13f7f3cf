#include "platform/linux/window_key_source.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "platform/linux/keysym_table.h"

namespace keyloom {

WindowKeySource::WindowKeySource(std::string reason) : m_reason(std::move(reason)) {}

WindowKeySource::~WindowKeySource() {
    Stop();
}

KeySourceStatus WindowKeySource::Start(Handler handler) {
    if (!QCoreApplication::instance())
        return {KeyReach::Unavailable,
                QT_TRANSLATE_NOOP("keyloom::KeySource", "프로그램 창이 없습니다.")};
    if (!m_running) {
        m_handler = std::move(handler);
        m_composer.Reset();
        QCoreApplication::instance()->installEventFilter(this);
        m_running = true;
    }
    return {KeyReach::FocusedWindow, m_reason};
}

void WindowKeySource::Stop() {
    m_grab.Release();
    if (!m_running) return;
    m_running = false;
    m_handler = nullptr;
    if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

KeyGrabResult WindowKeySource::GrabKeyboard(std::uintptr_t nativeWindow) {
    return m_grab.Take(nativeWindow);
}

void WindowKeySource::UngrabKeyboard() {
    m_grab.Release();
}

bool WindowKeySource::eventFilter(QObject* watched, QEvent* event) {
    // A key event reaches the window first and is then passed on to its widgets; take it once,
    // at the window.
    if (!watched->isWindowType()) return false;
    if (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    const bool press = event->type() == QEvent::KeyPress;
    // Windows repeats a held key with key-downs only.
    if (!press && key->isAutoRepeat()) return true;
    std::uint32_t keysym = key->nativeVirtualKey();
    // Without a native keysym (a platform that gives none), Latin-1 keys are their own keysym.
    if (keysym == 0 && key->key() > 0 && key->key() < 0x100)
        keysym = static_cast<std::uint32_t>(key->key());
    const Handler h = m_handler;
    if (!h) return false;
    return h(m_composer.Compose(press, VirtualKeyOfKeysym(keysym)));
}

}  // namespace keyloom
