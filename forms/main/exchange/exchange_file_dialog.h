#pragma once

#include <QDialog>
#include <QString>
#include <filesystem>
#include <functional>

#include "forms/fileselect/file_chooser.h"

class QLineEdit;
class QListWidget;

namespace keyloom {

// frmExchangeFile: the name box for File > Export and Import. It lists the *.json files of the
// program's folder; a click puts a name into the box, where it can also be typed. Returns the
// trimmed name, "" for Cancel or an empty box.
class ExchangeFileDialog : public QDialog {
    Q_OBJECT

  public:
    ExchangeFileDialog(ChooserMode mode, const QString& proposedFileName,
                       const std::filesystem::path& folder, QWidget* parent = nullptr);

    QString Run();
    QString chosenFileName() const { return m_chosen; }

  public slots:
    void OnRun();

  private:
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
    ExchangeFileChooser(FolderSource folder, QWidget* parent)
        : m_folder(std::move(folder)), m_parent(parent) {}
    QString Choose(ChooserMode mode, const QString& proposedFileName = QString()) override;

  private:
    FolderSource m_folder;
    QWidget* m_parent;
};

}  // namespace keyloom
