#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/image/firmware_image.h"

namespace keyloom::testing {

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
