#include "core/upload/tool_lookup.h"

#include <string>
#include <system_error>

#include "core/files/path_text.h"

namespace keyloom {

namespace {

bool IsRunnable(const std::filesystem::path& file, const ExecutableRules& rules) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status st = fs::status(file, ec);
    if (ec || !fs::is_regular_file(st)) return false;
    if (!rules.needsExecuteBit) return true;
    constexpr fs::perms kAnyExec =
        fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    return (st.permissions() & kAnyExec) != fs::perms::none;
}

}  // namespace

ExecutableRules HostExecutableRules() {
#ifdef _WIN32
    return {".exe", ';', false};
#else
    return {"", ':', true};
#endif
}

std::string HostDfuProgrammerName(const ExecutableRules& rules) {
    return "dfu-programmer" + std::string(rules.suffix);
}

std::optional<std::filesystem::path> FindDfuProgrammer(const std::filesystem::path& programFolder,
                                                       std::string_view pathVariable,
                                                       const ExecutableRules& rules) {
    const std::string name = HostDfuProgrammerName(rules);
    if (!programFolder.empty() && IsRunnable(programFolder / name, rules))
        return programFolder / name;
    while (!pathVariable.empty()) {
        const size_t end = pathVariable.find(rules.pathSeparator);
        const std::string_view entry = pathVariable.substr(0, end);
        pathVariable =
            end == std::string_view::npos ? std::string_view{} : pathVariable.substr(end + 1);
        std::string_view folderText = entry;
        // Windows lets a folder of the search path stand in double quotes.
        if (rules.pathSeparator == ';' && folderText.size() >= 2 && folderText.front() == '"' &&
            folderText.back() == '"')
            folderText = folderText.substr(1, folderText.size() - 2);
        const std::filesystem::path folder = PathFromUtf8(folderText);
        if (folderText.empty() || !folder.is_absolute()) continue;
        if (IsRunnable(folder / name, rules)) return folder / name;
    }
    return std::nullopt;
}

}  // namespace keyloom
