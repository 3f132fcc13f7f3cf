#pragma once

#include <QString>
#include <memory>
#include <string>

#include "forms/main/main_view_state.h"
#include "forms/main/main_views.h"
#include "forms/shared/discard_question.h"
#include "forms/shared/document_editor.h"
#include "forms/shared/keymap_display.h"
#include "forms/shared/status_control.h"
#include "platform/dialog_service.h"

class QWidget;

namespace keyloom {

class MainWindow;

// What the main window's own commands (File, Import/Export, Tools) need of it. A tool window
// gets from them only the few doors it uses: the document editor, the dialog service, the status
// refresh, the key-map display, the discard question and the window to stand in front of.
class CommandHost : public DocumentEditor,
                    public StatusControl,
                    public KeymapDisplay,
                    public DiscardQuestion {
  public:
    // The editor state with the main window's view of it (the layer shown).
    MainState& state() override = 0;
    virtual DialogService& dialogs() = 0;
    virtual MainViews& views() = 0;
    // The main window, parent of the modal tool windows.
    virtual QWidget* window() = 0;
    // File > New of the custom layout with this firmware ID, with its own confirmation; true
    // when the image now is that layout's fresh template (false when the user declined).
    virtual bool NewForFirmwareId(const std::string& id) = 0;
    virtual void SetFileLocation(const QString& text) = 0;
    virtual void SetCaption(const QString& caption) = 0;
    // File > New and Open: a new document, nothing before it can be undone.
    virtual void ClearDocumentHistory() {}
    // Save wrote the document: the history marks this point as the one without unsaved changes.
    virtual void MarkDocumentSaved() {}
};

// The main window as its commands see it.
std::unique_ptr<CommandHost> MakeMainWindowHost(MainWindow& window);

}  // namespace keyloom
