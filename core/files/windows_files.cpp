/*
 * Wraps the few Windows calls the file code needs: the current process id, whether a process id
 * still runs, flushing a C stream through its OS handle, and moving a temporary file over its
 * target in one step, with the usual failures of that move turned into words.
 */
#include "core/files/windows_files.h"

#if defined(_WIN32)

#include <io.h>
#include <windows.h>

namespace keyloom::windows {

namespace {

bool ReadOnly(const std::filesystem::path& file) {
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
}

}  // namespace

unsigned long CurrentProcessId() {
    return GetCurrentProcessId();
}

bool ProcessRuns(unsigned long id) {
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
    // Only ERROR_INVALID_PARAMETER counts as no such process; any other failure to open, such as a
    // denied query, counts as running.
    if (!process) return GetLastError() != ERROR_INVALID_PARAMETER;  // no such process
    DWORD code = 0;
    // A process whose exit code cannot be read is taken as running.
    const bool running = !GetExitCodeProcess(process, &code) || code == STILL_ACTIVE;
    CloseHandle(process);
    return running;
}

bool FlushToDisk(std::FILE* file) {
    const intptr_t handle = _get_osfhandle(_fileno(file));
    return handle != -1 && FlushFileBuffers(reinterpret_cast<HANDLE>(handle));
}

std::string PutInPlace(const std::filesystem::path& temp, const std::filesystem::path& target) {
    // Windows refuses to replace a read-only file; wine replaces it. Asked first, a read-only
    // file is kept on both.
    if (ReadOnly(target)) return "it is read-only";
    if (MoveFileExW(temp.c_str(), target.c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return {};
    const DWORD error = GetLastError();
    switch (error) {
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return "another program has it open; close it there and try again";
        case ERROR_ACCESS_DENIED:
            // Asked again so that a file made read-only after the first check still gets that
            // message.
            if (ReadOnly(target)) return "it is read-only";
            return "access is denied (another program may have it open)";
        default:
            return "Windows error " + std::to_string(error);
    }
}

}  // namespace keyloom::windows

#endif
