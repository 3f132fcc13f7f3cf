#pragma once

#include <filesystem>

namespace keyloom {

// Whether this user may make files in the folder: the one answer the window and keyloom-cli give
// when they decide between the program's own folder and the user's data folder. On Linux the
// system is asked for the write permission (read-only mounts included); on Windows, whose folder
// permissions are access lists that the read-only attribute does not show, a hidden file is made
// there and removed again, as that is the only question Windows answers for every kind of folder
// (system folders, read-only media, network shares).
bool MayMakeFilesIn(const std::filesystem::path& folder);

}  // namespace keyloom
