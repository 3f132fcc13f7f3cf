#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "core/editor_state.h"
#include "core/files/file_names.h"
#include "core/files/file_result.h"
#include "core/files/user_data.h"
#include "core/keymap/keymap_codec.h"
#include "forms/fileselect/file_chooser.h"
#include "forms/main/command_host.h"
#include "forms/main/main_views.h"
#include "platform/clock.h"
#include "platform/dialog_service.h"

namespace keyloom {

class MainWindow;

// File > Open, File > Save and File > Data Load over a main window. The decisions and the file
// work are the core's; these ask the questions, show the messages and redraw.
class FileCommands {
  public:
    FileCommands(CommandHost& host, FileChooser& chooser, SaveClock clock = CurrentSaveMoment);

    void Open();
    // Open without the chooser: the named file of the program folder (a file named on the
    // command line), with Open's question, checks and messages.
    void OpenNamed(const QString& name);
    void Save();
    void DataLoad();
    // Called with the name of each file that Open opened (whole or its user data) or Save wrote.
    void SetFileUsed(std::function<void(const std::string& name)> used) {
        m_fileUsed = std::move(used);
    }

  private:
    // Open's work after the question; true when the file (or its user data) was loaded.
    bool OpenChosen(const std::string& name);
    // True when the file's user data (already checked) went into a fresh template.
    bool OpenUserDataOnly(const std::string& id, const UserData& data);
    void LoadUserDataOfChosenFile();
    void ShowVersionInCaption();
    // The headline of the failure and its detail: for an image that only resembles a firmware,
    // the window's own words from plausibility.
    void ShowFileError(const FileResult& result, const QString& title,
                       const Plausibility* plausibility = nullptr);

    CommandHost& m_host;
    FileChooser& m_chooser;
    SaveClock m_clock;
    std::function<void(const std::string&)> m_fileUsed;
};

// Connects mnuOpen, mnuSave and mnuLoadKeymap of the window to the file commands, which live as
// long as the window. The chooser is the program's frmFileSelect unless one is given.
FileCommands& AttachFileCommands(MainWindow& window, std::unique_ptr<FileChooser> chooser = nullptr,
                                 SaveClock clock = CurrentSaveMoment);

}  // namespace keyloom
