#pragma once

#include <QString>
#include <memory>
#include <string>

#include "core/editor_state.h"
#include "core/keymap/keymap_codec.h"
#include "forms/main/main_views.h"
#include "platform/dialog_service.h"

class QWidget;

namespace keyloom {

class MainWindow;

// While alive, the main window's status refresh is switched off (a tool window that is open);
// the refresh resumes, and runs once at once, when the last pause ends.
class StatusPause {
  public:
    virtual ~StatusPause() = default;
};

// What the commands and tool windows need of the main window: the editor state, the dialog
// service, the redraw steps, the window to stand in front of, and the status refresh.
class CommandHost {
  public:
    virtual ~CommandHost() = default;
    virtual EditorState& state() = 0;
    virtual DialogService& dialogs() = 0;
    virtual MainViews& views() = 0;
    // The main window, parent of the modal tool windows.
    virtual QWidget* window() = 0;
    virtual bool ConfirmDiscardChanges(const QString& title) = 0;
    // File > New of the custom layout with this firmware ID, with its own confirmation; true
    // when the image now is that layout's fresh template (false when the user declined).
    virtual bool NewForFirmwareId(const std::string& id) = 0;
    // Layer lists and palette after a successful key-map read, the message after a failed one.
    virtual void FinishKeymapRead(KeymapReadStatus status) = 0;
    virtual void SetFileLocation(const QString& text) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // Brings menus, views and sizes into line with the editor state now.
    virtual void RefreshStatus() = 0;
    // Switches the status refresh off until the returned pause is gone.
    virtual std::unique_ptr<StatusPause> PauseStatus() = 0;
};

// The main window as commands and tool windows see it.
std::unique_ptr<CommandHost> MakeMainWindowHost(MainWindow& window);

}  // namespace keyloom
