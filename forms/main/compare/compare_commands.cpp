#include "forms/main/compare/compare_commands.h"

#include <QAction>
#include <QShortcut>

#include "core/exchange/user_data_json.h"
#include "forms/main/main_window.h"

namespace keyloom {

CompareCommands::CompareCommands(MainWindow& window, std::unique_ptr<CompareChooser> chooser)
    : QObject(&window),
      m_host(MakeMainWindowHost(window)),
      m_chooser(chooser ? std::move(chooser)
                        : std::make_unique<CompareWithDialogChooser>(&window)) {
    setObjectName(QStringLiteral("compareCommands"));
    // Escape in the main window ends a comparison; it does nothing else there.
    m_escape = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
    m_escape->setObjectName(QStringLiteral("shortcutEndCompare"));
    m_escape->setEnabled(false);
    connect(m_escape, &QShortcut::activated, this, &CompareCommands::End);
    // Every edit ends in a status refresh: the list follows the document.
    connect(&window, &MainWindow::statusRefreshed, this, &CompareCommands::RefreshDifferences);
}

CompareCommands::~CompareCommands() = default;

void CompareCommands::CompareWith() {
    const QString title = tr("다른 파일과 비교");
    EditorState& s = m_host->state();
    if (!s.keymapLoaded()) {
        m_host->dialogs().Inform(tr("비교할 키맵이 없습니다. 먼저 펌웨어를 만들거나 여십시오."),
                                 title, DialogIcon::Information);
        return;
    }
    const std::vector<CompareCandidate> candidates = m_candidates.List(s);
    if (candidates.empty()) {
        m_host->dialogs().Inform(tr("프로그램 폴더에 비교할 HEX 파일이 없습니다."), title,
                                 DialogIcon::Information);
        return;
    }
    // The files not read yet are read while the list is open (it is modal: the document stays
    // as it was listed against); the chosen one is loaded afresh below all the same.
    const std::optional<std::filesystem::path> path =
        m_chooser->Choose(candidates, [this, &s](CompareCandidate& c) { m_candidates.Read(s, c); });
    if (!path) return;
    std::string why;
    std::optional<EditorState> other = LoadComparedFile(*path, s.flags, why);
    if (!other) {
        m_host->dialogs().Inform(tr("비교할 수 없는 파일입니다.") + QStringLiteral("\r\n\r\n") +
                                     QString::fromStdString(why),
                                 title, DialogIcon::Exclamation);
        return;
    }
    if (other->firmwareType() != s.firmwareType()) {
        m_host->dialogs().Inform(
            tr("펌웨어가 다른 파일이라 비교하지 않았습니다.\r\n\r\n지금 파일: %1\r\n%2: %3")
                .arg(FirmwareText(s), QString::fromStdString(path->filename().string()),
                     FirmwareText(*other)),
            title, DialogIcon::Exclamation);
        return;
    }
    End();
    m_other = std::move(other);
    const QString name = QString::fromStdString(path->filename().string());
    m_window = new CompareWindow(name, m_host->window());
    m_window->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_window, &CompareWindow::endRequested, this, &CompareCommands::End);
    m_escape->setEnabled(true);
    m_host->views().SetComparedKeymap(&m_other->keymap());
    RefreshDifferences();
    m_window->show();
}

void CompareCommands::RefreshDifferences() {
    if (!m_other || !m_window) return;
    const EditorState& s = m_host->state();
    // A document of another firmware (File > New, Open) has nothing to compare with the file.
    if (!s.keymapLoaded() || s.firmwareType() != m_other->firmwareType()) return End();
    m_window->ShowRows(DifferenceRows(DiffUserData(s, *m_other, s.flags)), s.firmwareType());
}

void CompareCommands::End() {
    if (!m_other) return;
    m_other.reset();
    m_escape->setEnabled(false);
    m_host->views().SetComparedKeymap(nullptr);
    if (m_window) {
        CompareWindow* window = m_window;
        m_window = nullptr;
        window->disconnect(this);
        window->close();
    }
}

CompareCommands& AttachCompareCommands(MainWindow& window,
                                       std::unique_ptr<CompareChooser> chooser) {
    auto* commands = new CompareCommands(window, std::move(chooser));
    if (QAction* a = window.action(QStringLiteral("mnuCompare")))
        QObject::connect(a, &QAction::triggered, commands, &CompareCommands::CompareWith);
    return *commands;
}

}  // namespace keyloom
