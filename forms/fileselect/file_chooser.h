#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>
#include <filesystem>
#include <functional>

namespace keyloom {

class DialogService;

// What the caller wants a name for: Open (File > Open, Data Load, the upload window) or Save.
enum class ChooserMode { Open = 1, Save = 2 };

// Asks the user for a file of the program's folder. Commands hold one of these so that tests
// can answer in place of the window.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    // The bare name chosen (ChosenFileName), "" when the user cancels or confirms no name.
    // proposedFileName is shown ready for editing in Save mode.
    virtual QString Choose(ChooserMode mode, const QString& proposedFileName = QString()) = 0;
};

// The program's chooser: the modal window frmFileSelect over the program's folder.
class FileSelectChooser final : public FileChooser {
  public:
    using FolderSource = std::function<std::filesystem::path()>;

    FileSelectChooser(std::filesystem::path folder, DialogService& dialogs,
                      QWidget* parent = nullptr)
        : FileSelectChooser([folder] { return folder; }, dialogs, parent) {}
    // The folder is asked for each time the window opens.
    FileSelectChooser(FolderSource folder, DialogService& dialogs, QWidget* parent = nullptr)
        : m_folder(std::move(folder)), m_dialogs(dialogs), m_parent(parent) {}

    QString Choose(ChooserMode mode, const QString& proposedFileName = QString()) override;

  private:
    FolderSource m_folder;
    DialogService& m_dialogs;
    QPointer<QWidget> m_parent;
};

}  // namespace keyloom
