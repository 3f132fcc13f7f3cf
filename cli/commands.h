#pragma once

#include <CLI/CLI.hpp>

namespace keyloom::cli {

// Each command area registers its subcommands on the application. A subcommand's callback
// throws CLI::RuntimeError with a one-line message on stderr for bad input.
void AddInspectCommands(CLI::App& app);
void AddTemplateCommands(CLI::App& app);
void AddMacroCommands(CLI::App& app);
void AddFileCommands(CLI::App& app);
void AddExchangeCommands(CLI::App& app);

}  // namespace keyloom::cli
