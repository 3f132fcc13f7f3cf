#pragma once

#if defined(_WIN32)
#include <process.h>
#include <windows.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "core/image/firmware_image.h"

namespace keyloom::testing {

// The whole file as bytes ("" when it cannot be read).
inline std::string ReadFileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct CliRun {
    int exitCode = -1;
    std::string out;  // standard output
    std::string err;  // standard error
};

// True when text (UTF-8) holds a Hangul syllable or letter (U+1100-U+11FF, U+3130-U+318F,
// U+AC00-U+D7A3): the command-line tool speaks English.
inline bool HasHangul(const std::string& text) {
    for (size_t i = 0; i + 2 < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        if ((b0 & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) continue;
        const unsigned code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
        if ((code >= 0x1100 && code <= 0x11FF) || (code >= 0x3130 && code <= 0x318F) ||
            (code >= 0xAC00 && code <= 0xD7A3))
            return true;
    }
    return false;
}

// One word for a POSIX shell, whatever it holds.
inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

#if defined(_WIN32)

inline std::wstring Wide(const std::string& utf8) {
    const int size =
        MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(size), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(), size);
    return wide;
}

// One argument of a command line, quoted so that CommandLineToArgvW (and the C runtime) read
// it back unchanged: in double quotes when it holds a blank, a tab or a quote, a quote escaped
// by a backslash, and backslashes doubled only where a quote follows them.
inline std::wstring QuoteArgument(const std::wstring& arg) {
    if (!arg.empty() && arg.find_first_of(L" \t\n\v\"") == std::wstring::npos) return arg;
    std::wstring quoted = L"\"";
    for (size_t i = 0;; ++i) {
        size_t backslashes = 0;
        while (i < arg.size() && arg[i] == L'\\') {
            ++i;
            ++backslashes;
        }
        if (i == arg.size()) {
            quoted.append(backslashes * 2, L'\\');
            break;
        }
        if (arg[i] == L'"') {
            quoted.append(backslashes * 2 + 1, L'\\');
        } else {
            quoted.append(backslashes, L'\\');
        }
        quoted += arg[i];
    }
    return quoted + L"\"";
}

// The Windows name of a file that the build names by its Unix path: wine shows the Unix root
// as drive Z:.
inline std::wstring WindowsPath(const std::string& path) {
    std::wstring wide = Wide(path);
    if (!wide.empty() && wide[0] == L'/') wide = L"Z:" + wide;
    for (wchar_t& c : wide)
        if (c == L'/') c = L'\\';
    return wide;
}

// Runs keyloom-cli.exe with the given arguments (UTF-8), as a Windows program starts another:
// one UTF-16 command line, standard output through a pipe, standard error to a file.
inline CliRun RunCli(const std::vector<std::string>& args) {
    static int runs = 0;
    const auto errFile =
        std::filesystem::path(::testing::TempDir()) /
        ("keyloom-cli-" + std::to_string(_getpid()) + "-" + std::to_string(++runs) + ".err");
    const std::wstring program = WindowsPath(KEYLOOM_CLI_PATH);
    std::wstring line = QuoteArgument(program);
    // A Unix name (a file of the source tree) is given as a Windows one: "/work/x.hex" would
    // read as the Windows-style option "/work".
    for (const auto& a : args)
        line += L" " + QuoteArgument(a.starts_with('/') ? WindowsPath(a) : Wide(a));
    CliRun run;
    SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
    HANDLE outRead = nullptr, outWrite = nullptr;
    if (!CreatePipe(&outRead, &outWrite, &inherit, 0)) return run;
    SetHandleInformation(outRead, HANDLE_FLAG_INHERIT, 0);
    HANDLE err = CreateFileW(errFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ, &inherit,
                             CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    HANDLE in = CreateFileW(L"NUL", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
                            OPEN_EXISTING, 0, nullptr);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = in;
    startup.hStdOutput = outWrite;
    startup.hStdError = err;
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, TRUE, 0,
                                        nullptr, nullptr, &startup, &process);
    CloseHandle(outWrite);
    CloseHandle(err);
    CloseHandle(in);
    if (started) {
        std::array<char, 4096> buf{};
        DWORD n = 0;
        while (ReadFile(outRead, buf.data(), static_cast<DWORD>(buf.size()), &n, nullptr) && n > 0)
            run.out.append(buf.data(), n);
        WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        GetExitCodeProcess(process.hProcess, &code);
        run.exitCode = static_cast<int>(code);
        CloseHandle(process.hThread);
        CloseHandle(process.hProcess);
    }
    CloseHandle(outRead);
    std::ifstream errIn(errFile, std::ios::binary);
    run.err.assign(std::istreambuf_iterator<char>(errIn), {});
    errIn.close();
    std::filesystem::remove(errFile);
    return run;
}

#else

// Runs keyloom-cli with the given arguments (test code only: arguments are quoted).
inline CliRun RunCli(const std::vector<std::string>& args) {
    static int runs = 0;
    const auto errFile =
        std::filesystem::path(::testing::TempDir()) /
        ("keyloom-cli-" + std::to_string(getpid()) + "-" + std::to_string(++runs) + ".err");
    std::string cmd = ShellQuote(KEYLOOM_CLI_PATH);
    for (const auto& a : args) cmd += " " + ShellQuote(a);
    cmd += " 2>" + ShellQuote(errFile.string());
    CliRun run;
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) run.out.append(buf.data(), n);
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), {});
    std::filesystem::remove(errFile);
    return run;
}

#endif

// A folder of this test process's own under the test temporary folder.
// A folder of this test process under the system's temporary folder, removed with everything
// in it when the process ends.
inline std::filesystem::path ProcessTempDir() {
    struct Folder {
        std::filesystem::path path;
        ~Folder() {
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder{std::filesystem::path(::testing::TempDir()) /
                               ("keyloom-" + std::to_string(::getpid()))};
    std::filesystem::create_directories(folder.path);
    return folder.path;
}

// Writes lines 0..count-1 of an image with CR LF line ends into ProcessTempDir().
inline std::filesystem::path WriteImageFile(const std::string& name, const FirmwareImage& image) {
    const auto path = ProcessTempDir() / name;
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < image.LineCount(); ++i) out << image.Line(i) << "\r\n";
    return path;
}

}  // namespace keyloom::testing
