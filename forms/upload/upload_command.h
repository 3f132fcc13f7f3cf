#pragma once

#include <QString>

#include "forms/upload/upload_window.h"

namespace keyloom {

class CommandHost;

// ConfirmDiscardChanges for a command that replaces nothing in the editor (the upload window
// flashes a file from disk): the question is asked as ever, but unsaved key-map edits stay
// marked unsaved, so that a later New, Open or Exit still asks before dropping them.
bool ConfirmDiscardKeepingEdits(CommandHost& host, const QString& title);

// File > "&Firmware Upload": asks ConfirmDiscardChanges ("Firmware upload"), then shows the
// upload window modally over the main window (the status refresh paused meanwhile).
void RunFirmwareUpload(CommandHost& host, UploadOptions options = {});

}  // namespace keyloom
