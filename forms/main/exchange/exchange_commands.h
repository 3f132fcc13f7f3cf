#pragma once

#include <QString>
#include <memory>

#include "forms/fileselect/file_chooser.h"
#include "forms/main/command_host.h"

namespace keyloom {

class MainWindow;

// File > "Export..." and "Import...": the user data of the document as a JSON file of the
// program's folder (docs/export-format.md). Import checks the whole file before it changes
// anything and is one undo step.
class ExchangeCommands {
  public:
    ExchangeCommands(CommandHost& host, FileChooser& chooser);

    void Export();
    void Import();

  private:
    // A bare name of the program's folder with the .json ending; "" when cancelled or refused.
    std::string ChooseName(ChooserMode mode, const QString& title);

    CommandHost& m_host;
    FileChooser& m_chooser;
};

// Connects mnuExport and mnuImport of the window; the commands live as long as the window. The
// chooser is the program's name box (frmExchangeFile) unless one is given.
void AttachExchangeCommands(MainWindow& window, std::unique_ptr<FileChooser> chooser = nullptr);

}  // namespace keyloom
