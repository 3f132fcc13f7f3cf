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

// An open undo step of the main window's history: what happens to the document while it lives
// is one step (see CommandHost::BeginDocumentEdit).
class DocumentEdit {
  public:
    virtual ~DocumentEdit() = default;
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
    // command or tool window makes is one undoable step. BeginDocumentEdit is the one way in:
    // everything done to the document from then until the returned edit is gone becomes one step
    // named text "<what>: <detail>", which the Edit menu shows as "<what> 취소: <detail>"
    // (nothing is pushed when the document did not change). Name the step with StepName
    // (forms/main/undo/step_names.h) and the names the user sees: "Restore", "Apply: Macro 3",
    // "Static Macro Editor", "RGB Color Preset". Make the change and its own redraw while the
    // edit lives; undo and redo redraw by themselves. RecordDocumentChange is the same around
    // one function call:
    //
    //     host.RecordDocumentChange(StepName(steps::kRgbColorPreset), [&] {
    //         ApplyRgbPresets(host.state().image, codes, delays);
    //         host.state().rgbDirty = true;
    //     });
    //
    // A window that changes the document over its whole life (the static macro editor reads
    // the store on opening and writes it on closing) keeps one edit from opening to closing.
    // An edit begun while another is open belongs to the outer one. Without a history (a test
    // stand-in) the changes just happen.
    virtual std::unique_ptr<DocumentEdit> BeginDocumentEdit(const QString& text) {
        (void)text;
        return std::make_unique<DocumentEdit>();
    }
    void RecordDocumentChange(const QString& text, const std::function<void()>& change) {
        const std::unique_ptr<DocumentEdit> edit = BeginDocumentEdit(text);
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
