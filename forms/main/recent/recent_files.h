#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <filesystem>
#include <memory>

class QMenu;
class QSettings;

namespace keyloom {

class FileCommands;
class MainWindow;

// One file in File > Open Recent: where it is, its name and what it held.
struct RecentFile {
    QString folder;    // the program folder it lies in
    QString name;      // its bare name there
    QString firmware;  // "Yrk Custom, Tessit Custom", "Gorsk v1.7"
    bool operator==(const RecentFile&) const = default;
};

// The files last opened or saved, newest first, kept in the user's settings (QSettings in the
// user's config folder, or the given file). Each program folder has its own list of at most
// kKept files, since the program opens files of its folder only.
class RecentFiles {
  public:
    static constexpr int kKept = 8;

    // settingsFile empty: the user's config folder (keyloom/keyloom.ini).
    explicit RecentFiles(const QString& settingsFile = QString());
    ~RecentFiles();

    QList<RecentFile> Entries(const QString& folder) const;
    // Puts the file first (once) and drops the oldest of its folder beyond kKept.
    void Add(const RecentFile& file);
    void Remove(const QString& folder, const QString& name);
    void Clear(const QString& folder);

  private:
    QList<RecentFile> Load() const;
    void Store(const QList<RecentFile>& all);

    std::unique_ptr<QSettings> m_settings;
};

// File > Open Recent (mnuOpenRecent) of the window: its entries mnuRecentFile_1.. list the files
// of the program folder with their firmware; choosing one opens it through File > Open's checks
// and questions, and one that is gone is said and removed; "Clear list" (mnuRecentClear) ends
// the menu. Open and Save add the files they opened or wrote.
class RecentFilesMenu final : public QObject {
    Q_OBJECT

  public:
    RecentFilesMenu(MainWindow& window, FileCommands& commands,
                    const QString& settingsFile = QString());

    void Rebuild();
    void OpenEntry(int index);  // 0-based, as listed
    RecentFiles& files() { return m_files; }

  private:
    QString Folder() const;
    void Remember(const std::string& name);

    MainWindow& m_window;
    FileCommands& m_commands;
    RecentFiles m_files;
    QMenu* m_menu = nullptr;
};

// Builds File > Open Recent over the window's file commands.
RecentFilesMenu& AttachRecentFiles(MainWindow& window, FileCommands& commands,
                                   const QString& settingsFile = QString());

}  // namespace keyloom
