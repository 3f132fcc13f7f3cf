#pragma once

#include <QString>
#include <filesystem>

namespace keyloom {

// The folder where the program keeps and looks for its files: the executable's folder, or the
// folder named on the command line with --folder DIR.
struct ProgramFolder {
    std::filesystem::path folder;  // absolute and normalised when ok
    QString error;                 // why the named folder cannot be used; empty when ok
    bool ok() const { return error.isEmpty(); }
};

// folderOption: the value of --folder ("" when not given); executableDir: the folder of the
// running executable. A named folder must exist and be a folder; a relative name is taken
// from the current working folder.
ProgramFolder ResolveProgramFolder(const QString& folderOption, const QString& executableDir);

}  // namespace keyloom
