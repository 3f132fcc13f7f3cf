#include "forms/scancode/key_tester_window.h"

#include <QEvent>
#include <QTimer>
#include <QWindow>

#include "platform/dialog_service.h"

namespace keyloom {

namespace {

constexpr BgrColour kStartColour = 0xE0E0E0;
QString Title() {
    return KeyTesterWindow::tr("Key Tester");
}

}  // namespace

KeyTesterWindow::KeyTesterWindow(KeyCaptureContext& context, DialogService& dialogs,
                                 QWidget* parent)
    : TesterWindow(QStringLiteral("frmScanCode"), Title(), kStartColour, context, dialogs, parent) {
    PaintAllKeys(kStartColour);
    LoadCaptureTables();
    CaptionKeys();
    this->context().state.keyTesterActive = true;
    m_loaded = true;
    InstallCapture();
}

KeyTesterWindow::~KeyTesterWindow() {
    Unload();
}

void KeyTesterWindow::Unload() {
    if (!m_loaded) return;
    m_loaded = false;
    context().state.keyTesterActive = false;
    RemoveCapture();  // ends the keyboard lock too
    m_locked = false;
}

void KeyTesterWindow::showEvent(QShowEvent* event) {
    TesterWindow::showEvent(event);
    // The keyboard can be locked to the window once the window is on the screen.
    if (QWindow* w = windowHandle()) w->installEventFilter(this);
}

bool KeyTesterWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle() && !m_lockTried &&
        windowHandle()->isExposed())
        LockKeyboard();
    return TesterWindow::eventFilter(watched, event);
}

void KeyTesterWindow::LockKeyboard() {
    m_lockTried = true;
    if (!m_loaded || !session().running()) return;
    const KeyGrabResult lock = session().Grab(winId());
    m_locked = lock.grabbed;
    if (m_locked) return;
    const QString reason = KeySourceProblemText(lock.problem);
    AddNote(KeyTesterWindow::tr("※ 키보드를 잠그지 못해 다른 프로그램도 키 입력을 받습니다.") +
            (reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + ")"));
    // Shown after the window has come up, not from inside its expose.
    QTimer::singleShot(0, this, [this, reason] {
        QString text = KeyTesterWindow::tr("키보드를 잠글 수 없습니다.");
        if (!reason.isEmpty()) text += "\r\n\r\n" + reason;
        text += KeyTesterWindow::tr(
            "\r\n\r\n키 테스터는 잠금 없이 열립니다. 누른 키는 다른 "
            "프로그램에도 전달됩니다.");
        dialogs().Inform(text, Title(), DialogIcon::Exclamation);
    });
}

KeyTesterWindow* OpenKeyTester(KeyCaptureContext& context, DialogService& dialogs,
                               QWidget* parent) {
    const QString question = KeyTesterWindow::tr(
        "키 테스터를 로드합니다.\r\n\r\n로드된 후에는 키입력이 잠기며, 테스트만 가능합니다."
        "\r\n\r\n키 테스터를 닫으면 키 입력이 복원됩니다.");
    if (!dialogs.AskYesNo(question, Title(), DialogIcon::Question)) return nullptr;
    auto* window = new KeyTesterWindow(context, dialogs, parent);
    window->show();
    return window;
}

}  // namespace keyloom
