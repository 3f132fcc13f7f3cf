#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace keyloom {

// How executables are named and how the search path is split on a system.
struct ExecutableRules {
    std::string_view suffix;  // ".exe" on Windows, "" elsewhere
    char pathSeparator;       // ';' on Windows, ':' elsewhere
    bool needsExecuteBit;     // POSIX: a file counts only with an execute permission bit
};

// The rules of the system the program was built for.
ExecutableRules HostExecutableRules();

// The name of the flashing tool on a system: "dfu-programmer" or "dfu-programmer.exe".
std::string HostDfuProgrammerName(const ExecutableRules& rules = HostExecutableRules());

// Where the flashing tool is: the program's folder first, then each folder of the search path
// (pathVariable, the value of PATH) in its order. Empty and relative entries of the search path
// are skipped, so a tool in whatever folder happens to be current is never picked up. nullopt
// when neither has it.
std::optional<std::filesystem::path> FindDfuProgrammer(
    const std::filesystem::path& programFolder, std::string_view pathVariable,
    const ExecutableRules& rules = HostExecutableRules());

}  // namespace keyloom
