#pragma once

#include <sys/wait.h>
#include <unistd.h>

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

inline std::string ShellQuote(const std::string& s) {
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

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

// A folder of this test process's own under the test temporary folder.
inline std::filesystem::path ProcessTempDir() {
    const auto dir =
        std::filesystem::path(::testing::TempDir()) / ("keyloom-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    return dir;
}

// Writes lines 0..count-1 of an image with CR LF line ends into ProcessTempDir().
inline std::filesystem::path WriteImageFile(const std::string& name, const FirmwareImage& image) {
    const auto path = ProcessTempDir() / name;
    std::ofstream out(path, std::ios::binary);
    for (int i = 0; i < image.LineCount(); ++i) out << image.Line(i) << "\r\n";
    return path;
}

}  // namespace keyloom::testing
