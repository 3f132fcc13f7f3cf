#pragma once

#include <QString>
#include <functional>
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

    // The undo history of the main window (Edit > Undo, Redo).
    //
    // Every change of the document (image, key map, firmware, layout, dirty flags) that a
    // command or tool window makes goes through RecordDocumentChange: it runs change at once
    // and, when the document then differs, makes it one undoable step named text, which the
    // Edit menu shows as "Undo <text>". Name what the step did, in the menu's words: "restore",
    // "apply macros", "apply static macros", "apply RGB presets". Make the change and its own
    // redraw inside change; undo and redo redraw by themselves. A tool window records once, at
    // the moment it writes the document (Apply, or the close that writes the store):
    //
    //     host.RecordDocumentChange(QStringLiteral("apply static macros"), [&] {
    //         WriteStaticMacros(host.state().image, store);
    //         host.state().macroDirty = true;
    //     });
    //
    // A call inside another one's change belongs to the outer step. Without a history (a test
    // stand-in) the change just runs.
    virtual void RecordDocumentChange(const QString& text, const std::function<void()>& change) {
        (void)text;
        change();
    }
    // File > New and Open: a new document, nothing before it can be undone.
    virtual void ClearDocumentHistory() {}
    // Save wrote the document: the history marks this point as the one without unsaved changes.
    virtual void MarkDocumentSaved() {}
};

// The main window as commands and tool windows see it.
std::unique_ptr<CommandHost> MakeMainWindowHost(MainWindow& window);

}  // namespace keyloom
