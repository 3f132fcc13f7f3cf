/*
 * Keeps the recent-files list as an INI array in QSettings and builds File > Open Recent from it.
 * RecentFiles rewrites the whole array on each change. Load drops rows that lack a folder or name;
 * Add, Remove and Clear filter the loaded list, and Store replaces the array and syncs.
 * RecentFilesMenu has FileCommands report each file used, records it with the current firmware,
 * and rebuilds the menu then and each time the menu is about to show. Choosing an entry re-reads
 * the list and checks that the file still exists before opening it.
 */
#include "forms/main/recent/recent_files.h"

#include <QAction>
#include <QMenu>
#include <QSettings>
#include <system_error>

#include "core/catalogue/catalogue.h"
#include "core/files/file_names.h"
#include "forms/main/file_commands.h"
#include "forms/main/main_window.h"

namespace keyloom {

namespace {

// Files of all folders together are kept up to this many.
constexpr int kKeptInAll = 64;

}  // namespace

// An empty settingsFile selects the user-scope INI for organisation and application "keyloom";
// otherwise the given file is used as INI.
RecentFiles::RecentFiles(const QString& settingsFile)
    : m_settings(settingsFile.isEmpty()
                     ? std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                                   QStringLiteral("keyloom"),
                                                   QStringLiteral("keyloom"))
                     : std::make_unique<QSettings>(settingsFile, QSettings::IniFormat)) {}

RecentFiles::~RecentFiles() = default;

QList<RecentFile> RecentFiles::Load() const {
    QList<RecentFile> all;
    const int n = m_settings->beginReadArray(QStringLiteral("recentFiles"));
    for (int i = 0; i < n; ++i) {
        m_settings->setArrayIndex(i);
        RecentFile f{m_settings->value(QStringLiteral("folder")).toString(),
                     m_settings->value(QStringLiteral("name")).toString(),
                     m_settings->value(QStringLiteral("firmware")).toString()};
        if (!f.folder.isEmpty() && !f.name.isEmpty()) all << f;
    }
    m_settings->endArray();
    return all;
}

void RecentFiles::Store(const QList<RecentFile>& all) {
    // The old array is removed first, so rows beyond the new count from a longer earlier list do
    // not survive.
    m_settings->remove(QStringLiteral("recentFiles"));
    m_settings->beginWriteArray(QStringLiteral("recentFiles"), static_cast<int>(all.size()));
    for (int i = 0; i < all.size(); ++i) {
        m_settings->setArrayIndex(i);
        m_settings->setValue(QStringLiteral("folder"), all[i].folder);
        m_settings->setValue(QStringLiteral("name"), all[i].name);
        m_settings->setValue(QStringLiteral("firmware"), all[i].firmware);
    }
    m_settings->endArray();
    // sync writes the file at once rather than when the QSettings is destroyed.
    m_settings->sync();
}

QList<RecentFile> RecentFiles::Entries(const QString& folder) const {
    QList<RecentFile> entries;
    for (const RecentFile& f : Load())
        if (f.folder == folder && entries.size() < kKept) entries << f;
    return entries;
}

void RecentFiles::Add(const RecentFile& file) {
    // The new file goes first, and inFolder already counts it. With kKept 8, a folder holding 8
    // entries keeps the new one plus its 7 newest old ones, and the 8th old one is dropped when
    // inFolder reaches 9. The file's earlier row is skipped, so it appears once. Other folders'
    // files are limited only by the kKeptInAll total.
    QList<RecentFile> kept{file};
    int inFolder = 1;
    for (const RecentFile& f : Load()) {
        if (f.folder == file.folder && f.name == file.name) continue;
        // inFolder is incremented only for rows of the same folder, because of the &&
        // short-circuit.
        if (f.folder == file.folder && ++inFolder > kKept) continue;
        if (kept.size() < kKeptInAll) kept << f;
    }
    Store(kept);
}

void RecentFiles::Remove(const QString& folder, const QString& name) {
    QList<RecentFile> kept;
    for (const RecentFile& f : Load())
        if (f.folder != folder || f.name != name) kept << f;
    Store(kept);
}

void RecentFiles::Clear(const QString& folder) {
    QList<RecentFile> kept;
    for (const RecentFile& f : Load())
        if (f.folder != folder) kept << f;
    Store(kept);
}

RecentFilesMenu::RecentFilesMenu(MainWindow& window, FileCommands& commands,
                                 const QString& settingsFile)
    : QObject(&window),
      m_window(window),
      m_commands(commands),
      m_files(settingsFile),
      m_menu(window.menu(QStringLiteral("mnuOpenRecent"))) {
    setObjectName(QStringLiteral("recentFiles"));
    // FileCommands reports each file name opened or saved here.
    m_commands.SetFileUsed([this](const std::string& name) { Remember(name); });
    // Without an mnuOpenRecent menu the list is still kept, but nothing is shown.
    if (m_menu) connect(m_menu, &QMenu::aboutToShow, this, &RecentFilesMenu::Rebuild);
    Rebuild();
}

QString RecentFilesMenu::Folder() const {
    return QString::fromStdString(m_window.state().programFolder.string());
}

void RecentFilesMenu::Remember(const std::string& name) {
    const EditorState& s = m_window.state();
    QString firmware = QString::fromStdString(FirmwareName(s.firmwareType()));
    // Only Yrk Custom adds the layout name after a comma, and only when that name is not empty.
    if (s.firmwareType() == firmware::kYrkCustom && !LayoutName(s.layoutId()).empty())
        firmware += QStringLiteral(", ") + QString::fromStdString(LayoutName(s.layoutId()));
    m_files.Add({Folder(), QString::fromStdString(name), firmware});
    Rebuild();
}

void RecentFilesMenu::Rebuild() {
    if (!m_menu) return;
    m_menu->clear();
    const QList<RecentFile> entries = m_files.Entries(Folder());
    for (int i = 0; i < entries.size(); ++i) {
        QString name = entries[i].name;
        // Ampersands are doubled so a file name creates no mnemonic: "a&b" becomes "a&&b".
        name.replace(QLatin1Char('&'), QStringLiteral("&&"));
        const QString text =
            QStringLiteral("&%1  %2    (%3)").arg(i + 1).arg(name, entries[i].firmware);
        QAction* a = m_menu->addAction(text);
        a->setObjectName(QStringLiteral("mnuRecentFile_%1").arg(i + 1));
        // The lambda captures the position, not the name. OpenEntry re-reads the list, so the
        // index refers to the list as it stands when the entry is chosen.
        connect(a, &QAction::triggered, this, [this, i] { OpenEntry(i); });
    }
    if (entries.isEmpty()) {
        QAction* none = m_menu->addAction(tr("(최근 파일 없음)"));
        none->setObjectName(QStringLiteral("mnuRecentNone"));
        none->setEnabled(false);
    }
    m_menu->addSeparator()->setObjectName(QStringLiteral("mnuRecentSep"));
    QAction* clear = m_menu->addAction(tr("목록 지우기"));
    clear->setObjectName(QStringLiteral("mnuRecentClear"));
    // Clear list is disabled when the folder has no entries.
    clear->setEnabled(!entries.isEmpty());
    connect(clear, &QAction::triggered, this, [this] {
        m_files.Clear(Folder());
        Rebuild();
    });
}

void RecentFilesMenu::OpenEntry(int index) {
    // The list is re-read because it may have changed since the menu was built; an index out of
    // range does nothing.
    const QList<RecentFile> entries = m_files.Entries(Folder());
    if (index < 0 || index >= entries.size()) return;
    const QString name = entries[index].name;
    std::error_code ec;
    const std::string bare = name.toStdString();
    // The name must pass CheckFileName and exist in the program folder. An error from exists sets
    // ec and also counts as missing.
    const bool there =
        CheckFileName(bare).ok() &&
        std::filesystem::exists(PathInFolder(m_window.state().programFolder, bare), ec);
    if (!there) {
        // A missing file is removed and the menu rebuilt before the message is shown.
        m_files.Remove(Folder(), name);
        Rebuild();
        m_window.dialogs().Inform(tr("%1 파일이 없어 최근 파일 목록에서 지웠습니다.").arg(name),
                                  tr("최근 파일 열기"), DialogIcon::Exclamation);
        return;
    }
    // Opening goes through FileCommands::OpenNamed.
    m_commands.OpenNamed(name);
}

RecentFilesMenu& AttachRecentFiles(MainWindow& window, FileCommands& commands,
                                   const QString& settingsFile) {
    // The menu object is parented to the window through its QObject base, so the window owns and
    // deletes it.
    return *new RecentFilesMenu(window, commands, settingsFile);
}

}  // namespace keyloom
