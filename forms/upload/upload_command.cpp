#include "forms/upload/upload_command.h"

#include "forms/fileselect/file_chooser.h"
#include "forms/main/command_host.h"
#include "forms/upload/upload_texts.h"

namespace keyloom {

bool ConfirmDiscardKeepingEdits(CommandHost& host, const QString& title) {
    const bool keymapDirty = host.state().keymapDirty;
    if (!host.ConfirmDiscardChanges(title)) return false;
    host.state().keymapDirty = keymapDirty;
    return true;
}

void RunFirmwareUpload(CommandHost& host, UploadOptions options) {
    if (!ConfirmDiscardKeepingEdits(host, upload::Text(upload::kMenuConfirmTitle))) return;
    const auto pause = host.PauseStatus();
    FileSelectChooser chooser([&host] { return host.state().programFolder; }, host.dialogs(),
                              host.window());
    UploadWindow window(host, chooser, std::move(options), host.window());
    window.Run();
}

}  // namespace keyloom
