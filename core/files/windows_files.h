#pragma once

// What the file code asks of Windows itself (the wide-character API); built on Windows only.
#if defined(_WIN32)

#include <cstdio>
#include <filesystem>
#include <string>

namespace keyloom::windows {

unsigned long CurrentProcessId();

// Whether a process of this id runs (one that cannot be asked about counts as running).
bool ProcessRuns(unsigned long id);

// Writes what the file's buffers hold through to the disk; false when that failed.
bool FlushToDisk(std::FILE* file);

// Puts temp in target's place in one step (MoveFileExW, replacing and writing through), so
// that target is either the old file or the new one. "" when done, else why not, in words.
std::string PutInPlace(const std::filesystem::path& temp, const std::filesystem::path& target);

}  // namespace keyloom::windows

#endif
