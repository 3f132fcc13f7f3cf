#pragma once

#include <QString>

#include "forms/upload/upload_window.h"

namespace keyloom {

class DialogService;
class DiscardQuestion;
class DocumentEditor;
class StatusControl;

// ConfirmDiscardChanges for a command that replaces nothing in the editor (the upload window
// flashes a file from disk): the question is asked as ever, but unsaved key-map edits stay
// marked unsaved, so that a later New, Open or Exit still asks before dropping them.
bool ConfirmDiscardKeepingEdits(DocumentEditor& document, DiscardQuestion& discard,
                                const QString& title);

// File > "&Firmware Upload": asks ConfirmDiscardChanges ("Firmware upload"), then shows the
// upload window modally over parent, the main window (the status refresh paused meanwhile).
void RunFirmwareUpload(DocumentEditor& document, DiscardQuestion& discard, DialogService& dialogs,
                       StatusControl& status, QWidget* parent, UploadOptions options = {});

}  // namespace keyloom
