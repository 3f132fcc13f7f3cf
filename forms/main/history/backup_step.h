#pragma once

#include <string>

#include "core/files/file_names.h"

namespace keyloom {

class DialogService;
struct EditorState;

// The step of File > Save before an existing file is replaced: the old file is kept in backups/
// of the program folder. False, after a message saying why, when it could not be kept: the save
// must then stop, and the old file and the edits stay as they are.
bool KeepReplacedFile(const EditorState& state, const std::string& name, const SaveMoment& when,
                      DialogService& dialogs);

}  // namespace keyloom
