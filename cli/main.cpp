#include <CLI/CLI.hpp>
#include <iostream>
#include <string>
#include <vector>

#if defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>
#endif

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/files/file_names.h"

namespace {

// The arguments as UTF-8 text. Windows hands a program's main() its arguments in the system's
// code page, where Hangul is lost; they are read again from the UTF-16 command line, and split
// by the rules every Windows program splits its command line by.
std::vector<std::string> Utf8Arguments(int argc, char** argv) {
#if defined(_WIN32)
    (void)argc;
    (void)argv;
    int count = 0;
    LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> args;
    for (int i = 0; wide && i < count; ++i) {
        const int size = WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, nullptr, 0, nullptr, nullptr);
        std::string text(size > 0 ? static_cast<size_t>(size) : 1, '\0');
        WideCharToMultiByte(CP_UTF8, 0, wide[i], -1, text.data(), size, nullptr, nullptr);
        text.resize(text.size() - 1);
        args.push_back(std::move(text));
    }
    LocalFree(wide);
    // Output is UTF-8 bytes exactly as written: a console shows it as UTF-8, and standard output
    // does not turn the CR LF of a HEX file into CR CR LF.
    SetConsoleOutputCP(CP_UTF8);
    _setmode(_fileno(stdout), _O_BINARY);
    return args;
#else
    return std::vector<std::string>(argv, argv + argc);
#endif
}

}  // namespace

// keyloom-cli: inspect and change firmware HEX files without a display.
int main(int argc, char** argv) {
    using namespace keyloom::cli;
    const std::vector<std::string> args = Utf8Arguments(argc, argv);
    std::vector<char*> pointers;
    for (const std::string& a : args) pointers.push_back(const_cast<char*>(a.c_str()));
    pointers.push_back(nullptr);
    argc = static_cast<int>(args.size());
    argv = pointers.data();
    // The name is given, so that "Usage:" shows it rather than the path the program ran from.
    CLI::App app{"Keyloom command-line tool", "keyloom-cli"};
    app.require_subcommand(1);
    app.footer(kExitCodeHelp);
    AddCommands(app, argc > 1 ? argv[1] : "");
    const auto fail = [](const std::string& message, int code) {
        // A command that reports only through its exit code (diff) throws no message.
        if (!message.empty()) std::cerr << "keyloom-cli: " << keyloom::EscapedText(message) << "\n";
        return code;
    };
    try {
        app.parse(argc, argv);
    } catch (const CommandFailure& e) {
        return fail(e.what(), e.exitCode());
    } catch (const CLI::ParseError& e) {
        // Help and version end with 0 and print what was asked; every other error in the
        // command line is a usage error.
        if (e.get_exit_code() == 0) return app.exit(e);
        return fail(e.what(), kExitUsage);
    } catch (const std::exception& e) {
        return fail(e.what(), kExitRefused);
    }
    return kExitDone;
}
