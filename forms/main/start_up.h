#pragma once

#include <QString>
#include <cstdio>

namespace keyloom {

class DialogService;

// A program folder that cannot be used (a --folder that names no folder, ...): the message goes
// to standard error and, since a user who started the program from a launcher never sees that,
// into a message box as well. Returns the exit code the program ends with (2, as for other bad
// command lines).
int ReportUnusableFolder(const QString& error, DialogService& dialogs, std::FILE* err = stderr);

// A file named on the command line that cannot be opened (a folder, a file outside --folder,
// an empty name): standard error and a message box as File > Open shows it ("File Open",
// exclamation icon), for the same reason. Returns 2.
int ReportUnusableFile(const QString& error, DialogService& dialogs, std::FILE* err = stderr);

}  // namespace keyloom
