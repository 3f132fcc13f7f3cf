#include "cli/templates_folder.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace keyloom::cli {

std::filesystem::path DefaultTemplatesFolder(
    const TemplatesFolderInputs& inputs,
    const std::function<bool(const std::filesystem::path&)>& writable) {
    if (!inputs.executableDir.empty() && writable(inputs.executableDir))
        return inputs.executableDir / "templates";
    std::filesystem::path dataHome;
    if (!inputs.xdgDataHome.empty() && std::filesystem::path(inputs.xdgDataHome).is_absolute())
        dataHome = inputs.xdgDataHome;
    else if (!inputs.home.empty() && std::filesystem::path(inputs.home).is_absolute())
        dataHome = std::filesystem::path(inputs.home) / ".local" / "share";
    if (dataHome.empty()) return {};
    return (dataHome / "keyloom" / "templates").lexically_normal();
}

std::filesystem::path DefaultTemplatesFolder() {
    TemplatesFolderInputs inputs;
    std::error_code ec;
#ifdef _WIN32
    (void)ec;
    std::wstring exe(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (length > 0 && length < exe.size()) {
        exe.resize(length);
        inputs.executableDir = std::filesystem::path(exe).parent_path();
    }
#else
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) inputs.executableDir = exe.parent_path();
#endif
    if (const char* v = std::getenv("XDG_DATA_HOME")) inputs.xdgDataHome = v;
    if (const char* v = std::getenv("HOME")) inputs.home = v;
    return DefaultTemplatesFolder(inputs, [](const std::filesystem::path& folder) {
#ifndef _WIN32
        return ::access(folder.c_str(), W_OK) == 0;
#else
        (void)folder;
        return true;
#endif
    });
}

}  // namespace keyloom::cli
