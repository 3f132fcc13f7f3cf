#include "forms/common/key_capture.h"

#include <QCoreApplication>

#include "platform/dialog_service.h"

namespace keyloom {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(keyloom::KeyCapture)
};

}  // namespace

QString KeySourceProblemText(const std::string& problem) {
    // A source may follow its text with the system's error number in parentheses.
    const size_t open = problem.rfind(" (");
    if (open != std::string::npos && problem.back() == ')' && open + 3 < problem.size() &&
        problem.find_first_not_of("0123456789", open + 2) == problem.size() - 1)
        return QCoreApplication::translate("keyloom::KeySource",
                                           problem.substr(0, open).c_str()) +
               QString::fromStdString(problem.substr(open));
    return QCoreApplication::translate("keyloom::KeySource", problem.c_str());
}

KeySourceStatus CaptureSession::Start() {
    if (running()) return m_status;
    m_source = m_context.makeSource ? m_context.makeSource() : nullptr;
    if (!m_source) {
        m_status = {KeyReach::Unavailable,
                    QT_TRANSLATE_NOOP("keyloom::KeySource", "키 입력을 받을 장치가 없습니다.")};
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
    if (!running())
        return {false, QT_TRANSLATE_NOOP("keyloom::KeySource", "키 입력을 받고 있지 않습니다.")};
    return m_source->GrabKeyboard(nativeWindow);
}

QString CaptureReachLine(const KeySourceStatus& status) {
    const QString reason = KeySourceProblemText(status.problem);
    const QString because = reason.isEmpty() ? QString() : QStringLiteral(" (") + reason + ")";
    switch (status.reach) {
        case KeyReach::SystemWide:
            // Seen everywhere the source can see (XWayland: the X programs only).
            return reason.isEmpty() ? QString() : QStringLiteral("※ ") + reason;
        case KeyReach::FocusedWindow:
            return Texts::tr("※ 이 창에 포커스가 있는 동안 누른 키만 보입니다.") + because;
        case KeyReach::Unavailable:
            break;
    }
    return Texts::tr("※ 키 입력을 받을 수 없습니다.") + because;
}

void ReportCaptureProblemOnce(KeyCaptureContext& context, const KeySourceStatus& status,
                              DialogService& dialogs, const QString& title) {
    if (status.reach == KeyReach::SystemWide || context.problemReported) return;
    context.problemReported = true;
    const QString headline = status.reach == KeyReach::FocusedWindow
                                 ? Texts::tr("다른 프로그램에서 누른 키는 볼 수 없습니다.")
                                 : Texts::tr("키 입력을 받을 수 없습니다.");
    QString text = headline;
    if (!status.problem.empty()) text += "\r\n\r\n" + KeySourceProblemText(status.problem);
    if (status.reach == KeyReach::FocusedWindow)
        text += Texts::tr("\r\n\r\n이 창에 포커스가 있는 동안 누른 키만 보입니다.");
    dialogs.Inform(text, title, DialogIcon::Exclamation);
}

}  // namespace keyloom
