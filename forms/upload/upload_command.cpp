/*
 * Runs the firmware upload from the main window. The discard question comes first, with unsaved
 * key-map edits kept marked. Then the upload window opens modally with a file chooser that takes
 * the document's program folder each time it is asked.
 */
#include "forms/upload/upload_command.h"

#include "forms/fileselect/file_chooser.h"
#include "forms/shared/discard_question.h"
#include "forms/shared/document_editor.h"
#include "forms/shared/status_control.h"
#include "forms/upload/upload_texts.h"

namespace keyloom {

bool ConfirmDiscardKeepingEdits(DocumentEditor& document, DiscardQuestion& discard,
                                const QString& title) {
    // Read before asking, so the flag as it stood then decides whether KeymapEditsKept is called
    // after an accepted question.
    const bool keymapDirty = document.state().keymapDirty();
    if (!discard.ConfirmDiscardChanges(title)) return false;
    if (keymapDirty) document.state().KeymapEditsKept();
    return true;
}

void RunFirmwareUpload(DocumentEditor& document, DiscardQuestion& discard, DialogService& dialogs,
                       StatusControl& status, QWidget* parent, UploadOptions options) {
    if (!ConfirmDiscardKeepingEdits(document, discard, upload::Text(upload::kMenuConfirmTitle)))
        return;
    // The pause lives as long as this object, that is until the window's Run has returned.
    const auto pause = status.PauseStatus();
    FileSelectChooser chooser([&document] { return document.state().programFolder; }, dialogs,
                              parent);
    UploadWindow window(document, discard, dialogs, chooser, std::move(options), parent);
    window.Run();
}

}  // namespace keyloom
