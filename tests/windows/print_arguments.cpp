// A Windows program for the process runner's tests: writes its working folder and then each
// argument, as CommandLineToArgvW splits its command line (the rule the C runtime and
// dfu-programmer.exe follow too), one UTF-8 line each, to the file "calls" in that folder.
#include <windows.h>
// After windows.h, whose types it uses.
#include <shellapi.h>

#include <cstdio>
#include <string>

namespace {

std::string Utf8(const wchar_t* text) {
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? static_cast<size_t>(size) : 1, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(out.size() - 1);
    return out;
}

}  // namespace

int main() {
    int count = 0;
    LPWSTR* args = CommandLineToArgvW(GetCommandLineW(), &count);
    if (!args) return 2;
    std::wstring folder(32768, L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    std::string text = Utf8(folder.c_str()) + "\n";
    for (int i = 1; i < count; ++i) text += Utf8(args[i]) + "\n";
    LocalFree(args);
    std::FILE* out = _wfopen(L"calls", L"wb");
    if (!out) return 3;
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
    return std::fclose(out) == 0 && written ? 0 : 4;
}
