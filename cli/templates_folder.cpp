#include "cli/templates_folder.h"

#include <cstdlib>
#include <system_error>

#ifdef _WIN32
#include <windows.h>
#endif

#include "core/files/folder_access.h"
#include "core/files/path_text.h"

namespace keyloom::cli {

std::filesystem::path DefaultTemplatesFolder(
    const TemplatesFolderInputs& inputs,
    const std::function<bool(const std::filesystem::path&)>& writable) {
    if (!inputs.executableDir.empty() && writable(inputs.executableDir))
        return inputs.executableDir / "templates";
    // The variables are UTF-8 text: made into paths as such (Hangul on Windows).
    const std::filesystem::path xdg = PathFromUtf8(inputs.xdgDataHome);
    const std::filesystem::path home = PathFromUtf8(inputs.home);
    std::filesystem::path dataHome;
    if (!xdg.empty() && xdg.is_absolute())
        dataHome = xdg;
    else if (!home.empty() && home.is_absolute())
        dataHome = home / ".local" / "share";
    if (dataHome.empty()) return {};
    return (dataHome / "keyloom" / "templates").lexically_normal();
}

namespace {

#ifdef _WIN32
// An environment variable as UTF-8 text (a user's folder may carry Hangul), "" when unset.
std::string Variable(const wchar_t* name) {
    const wchar_t* value = _wgetenv(name);
    return value ? Utf8Of(std::filesystem::path(value)) : std::string();
}
#else
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : std::string();
}
#endif

}  // namespace

std::filesystem::path DefaultTemplatesFolder() {
    TemplatesFolderInputs inputs;
#ifdef _WIN32
    std::wstring exe(32768, L'\0');
    const DWORD length = GetModuleFileNameW(nullptr, exe.data(), static_cast<DWORD>(exe.size()));
    if (length > 0 && length < exe.size()) {
        exe.resize(length);
        inputs.executableDir = std::filesystem::path(exe).parent_path();
    }
    inputs.xdgDataHome = Variable(L"XDG_DATA_HOME");
    // The window's home folder there is the user's profile folder (HOME is rarely set).
    inputs.home = Variable(L"USERPROFILE");
    if (inputs.home.empty()) inputs.home = Variable(L"HOME");
#else
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) inputs.executableDir = exe.parent_path();
    inputs.xdgDataHome = Variable("XDG_DATA_HOME");
    inputs.home = Variable("HOME");
#endif
    return DefaultTemplatesFolder(inputs, MayMakeFilesIn);
}

}  // namespace keyloom::cli
