#include "core/files/path_text.h"

#include <array>

namespace keyloom {

std::filesystem::path PathFromUtf8(std::string_view text) {
#if defined(_WIN32)
    // char8_t text is read as UTF-8 and kept as UTF-16, the file system's own form.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
#else
    return std::filesystem::path(std::string(text));
#endif
}

std::string Utf8Of(const std::filesystem::path& path) {
#if defined(_WIN32)
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    return path.string();
#endif
}

namespace {

char UpperAscii(char c) {
    return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

bool IsDeviceName(std::string_view stem) {
    std::string upper;
    for (char c : stem) upper += UpperAscii(c);
    while (!upper.empty() && upper.back() == ' ') upper.pop_back();  // "NUL .hex" is NUL too
    static constexpr std::array<std::string_view, 4> kPlain{"CON", "PRN", "AUX", "NUL"};
    for (std::string_view d : kPlain)
        if (upper == d) return true;
    return upper.size() == 4 && (upper.starts_with("COM") || upper.starts_with("LPT")) &&
           upper[3] >= '1' && upper[3] <= '9';
}

}  // namespace

std::string WindowsNameProblem(std::string_view name) {
    if (name.empty()) return {};
    if (IsDeviceName(name.substr(0, name.find('.')))) return "Windows keeps this name for a device";
    if (name.find(':') != name.npos) return "\":\" is not allowed in a file name on Windows";
    for (char c : std::string_view("<>\"|?*"))
        if (name.find(c) != name.npos)
            return std::string("\"") + c + "\" is not allowed in a file name on Windows";
    if (name.back() == '.' || name.back() == ' ')
        return "a file name on Windows cannot end in a dot or a blank";
    return {};
}

}  // namespace keyloom
