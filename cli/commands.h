#pragma once

#include <CLI/CLI.hpp>
#include <string_view>
#include <vector>

namespace keyloom::cli {

// One subcommand: its name, its one-line description and the function that adds its options
// and callback. A callback throws CommandFailure (cli_support.h) with a one-line message.
struct Command {
    std::string_view name;
    std::string_view description;
    void (*build)(CLI::App& cmd);
};

// Every subcommand, in the order the help lists them.
const std::vector<Command>& Commands();

// Adds the subcommand named chosen to app, or every subcommand when chosen names none (for the
// help's list and the error about an unknown command): building the options of all of them
// costs as much as a command's own work.
void AddCommands(CLI::App& app, std::string_view chosen);

// The builders, by subject.
void BuildInfo(CLI::App& cmd);
void BuildKeymap(CLI::App& cmd);
void BuildNew(CLI::App& cmd);
void BuildNormalize(CLI::App& cmd);
void BuildSetKey(CLI::App& cmd);
void BuildLoadUserData(CLI::App& cmd);
void BuildMacros(CLI::App& cmd);
void BuildSetMacro(CLI::App& cmd);
void BuildStaticMacros(CLI::App& cmd);
void BuildSetStaticMacro(CLI::App& cmd);
void BuildRgb(CLI::App& cmd);
void BuildSetRgb(CLI::App& cmd);
void BuildRestore(CLI::App& cmd);
void BuildExport(CLI::App& cmd);
void BuildImport(CLI::App& cmd);
void BuildDiff(CLI::App& cmd);
void BuildRender(CLI::App& cmd);

}  // namespace keyloom::cli
