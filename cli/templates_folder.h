#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace keyloom::cli {

// Where the window of the same installation takes the user's firmware files from, without a
// --folder: "templates" in the program folder, which is the executable's folder when this user
// may make files there (MayMakeFilesIn, the window's own check), else the data folder of an
// installed copy, $XDG_DATA_HOME/keyloom (an absolute $XDG_DATA_HOME; otherwise
// HOME/.local/share/keyloom). Empty when neither can be named.
struct TemplatesFolderInputs {
    std::filesystem::path executableDir;
    std::string xdgDataHome;  // UTF-8; "" when unset
    std::string home;         // UTF-8; "" when unset (on Windows the profile folder)
};
std::filesystem::path DefaultTemplatesFolder(
    const TemplatesFolderInputs& inputs,
    const std::function<bool(const std::filesystem::path&)>& writable);

// The same for this process: its executable, its environment, the folder's write permission.
std::filesystem::path DefaultTemplatesFolder();

}  // namespace keyloom::cli
