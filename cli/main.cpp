#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/files/file_names.h"

// keyloom-cli: inspect and change firmware HEX files without a display.
int main(int argc, char** argv) {
    using namespace keyloom::cli;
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
