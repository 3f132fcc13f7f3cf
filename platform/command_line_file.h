#pragma once

#include <QString>

namespace keyloom {

// A firmware file named on the command line (keyloom PATH/FILE.hex, as a file manager's
// "Open with" passes it): PATH becomes the program folder, as --folder PATH would, and FILE is
// opened there by its bare name.
struct CommandLineFile {
    QString folder;  // the program folder to use (goes to the folder rule as --folder)
    QString name;    // the bare file name to open in it
    QString error;   // why the argument cannot be used; empty when ok
    bool ok() const { return error.isEmpty(); }
};

// argument: the file named on the command line; folderOption: --folder DIR or "".
// With --folder, that folder wins: a bare FILE is taken from it, and PATH/FILE must lie in it
// (anything else is refused rather than opening a file of that name from another folder).
CommandLineFile SplitCommandLineFile(const QString& argument, const QString& folderOption);

}  // namespace keyloom
