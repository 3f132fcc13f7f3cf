#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/commands.h"

// keyloom-cli: inspect and change firmware HEX files without a display.
int main(int argc, char** argv) {
    CLI::App app{"Keyloom command-line tool"};
    app.require_subcommand(1);
    keyloom::cli::AddInspectCommands(app);
    keyloom::cli::AddTemplateCommands(app);
    keyloom::cli::AddMacroCommands(app);
    keyloom::cli::AddFileCommands(app);
    keyloom::cli::AddExchangeCommands(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        if (e.get_exit_code() == 0) return app.exit(e);
        // A command that only reports through its exit code (diff) throws no message.
        if (*e.what() != '\0') std::cerr << "keyloom-cli: " << e.what() << "\n";
        return e.get_exit_code();
    } catch (const std::exception& e) {
        std::cerr << "keyloom-cli: " << e.what() << "\n";
        return 1;
    }
    return 0;
}
