#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>

#include "forms/fileselect/file_chooser.h"

class QLineEdit;
class QListWidget;
class QPushButton;

namespace keyloom {

class DialogService;

// frmExchangeFile: the name box for File > Export and Import. It lists the *.json files of the
// program's folder; a click or the arrow keys put a name into the box, where it can also be
// typed. Enter works as in the File Open window: on the list or the box it confirms the name, on
// a button it presses it, and with no name it says "file not select" and closes. Import starts
// with the focus on the list, Export in the box with the proposed name selected. Returns the
// trimmed name, "" for Cancel or an empty box.
class ExchangeFileDialog : public QDialog {
    Q_OBJECT

  public:
    ExchangeFileDialog(ChooserMode mode, const QString& proposedFileName,
                       const std::filesystem::path& folder, DialogService& dialogs,
                       QWidget* parent = nullptr);

    QString Run();
    QString chosenFileName() const { return m_chosen; }

  public slots:
    void OnRun();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    DialogService& m_dialogs;
    QListWidget* m_lstFile = nullptr;
    QLineEdit* m_txtSelectFile = nullptr;
    QString m_chosen;
};

// The *.json files directly in folder (extension in any case), sorted without regard to case.
QStringList JsonFilesIn(const std::filesystem::path& folder);

// The chooser of File > Export and Import: ExchangeFileDialog over the program's folder.
class ExchangeFileChooser final : public FileChooser {
  public:
    using FolderSource = std::function<std::filesystem::path()>;
    ExchangeFileChooser(FolderSource folder, DialogService& dialogs, QWidget* parent)
        : m_folder(std::move(folder)), m_dialogs(dialogs), m_parent(parent) {}
    QString Choose(ChooserMode mode, const QString& proposedFileName = QString()) override;

  private:
    FolderSource m_folder;
    DialogService& m_dialogs;
    QWidget* m_parent;
};

}  // namespace keyloom
