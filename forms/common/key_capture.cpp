#include "forms/common/key_capture.h"

#include "platform/dialog_service.h"

namespace keyloom {

KeySourceStatus CaptureSession::Start() {
    if (running()) return m_status;
    m_source = m_context.makeSource ? m_context.makeSource() : nullptr;
    if (!m_source) {
        m_status = {KeyReach::Unavailable, "키 입력을 받을 장치가 없습니다."};
        return m_status;
    }
    m_status = m_source->Start([this](const KeyEvent& event) {
        return KeyHookProc(m_context.state, event, m_tables, m_consumer) == HookResult::Swallow;
    });
    return m_status;
}

void CaptureSession::Stop() {
    if (!m_source) return;
    m_source->Stop();
    m_source.reset();
}

KeyGrabResult CaptureSession::Grab(std::uintptr_t nativeWindow) {
    if (!running()) return {false, "키 입력을 받고 있지 않습니다."};
    return m_source->GrabKeyboard(nativeWindow);
}

QString CaptureReachLine(const KeySourceStatus& status) {
    const QString reason = QString::fromStdString(status.problem);
    const QString because = reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + ")";
    switch (status.reach) {
        case KeyReach::SystemWide:
            // Seen everywhere the source can see (XWayland: the X programs only).
            return reason.isEmpty() ? QString() : QStringLiteral("※ ") + reason;
        case KeyReach::FocusedWindow:
            return QStringLiteral("※ 이 창에 포커스가 있는 동안 누른 키만 보입니다.") + because;
        case KeyReach::Unavailable:
            break;
    }
    return QStringLiteral("※ 키 입력을 받을 수 없습니다.") + because;
}

void ReportCaptureProblemOnce(KeyCaptureContext& context, const KeySourceStatus& status,
                              DialogService& dialogs, const QString& title) {
    if (status.reach == KeyReach::SystemWide || context.problemReported) return;
    context.problemReported = true;
    const QString headline = status.reach == KeyReach::FocusedWindow
                                 ? QStringLiteral("다른 프로그램에서 누른 키는 볼 수 없습니다.")
                                 : QStringLiteral("키 입력을 받을 수 없습니다.");
    QString text = headline;
    if (!status.problem.empty()) text += "\r\n\r\n" + QString::fromStdString(status.problem);
    if (status.reach == KeyReach::FocusedWindow)
        text += QStringLiteral("\r\n\r\n이 창에 포커스가 있는 동안 누른 키만 보입니다.");
    dialogs.Inform(text, title, DialogIcon::Exclamation);
}

}  // namespace keyloom
