#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace keyloom {

// The program keeps file names as UTF-8 text. A path made from a plain std::string is read in
// the system's code page on Windows (Hangul turns into other characters there), so names become
// paths and paths become names through these two, on every system.
std::filesystem::path PathFromUtf8(std::string_view text);
std::string Utf8Of(const std::filesystem::path& path);

// Why Windows cannot keep a file of this bare name as named, "" when it can: a device name
// (CON, PRN, AUX, NUL, COM1..COM9, LPT1..LPT9, with any extension and in any case), a character
// Windows keeps out of names (< > : " | ? * and "a:b" names a stream of "a"), or a trailing dot
// or blank (Windows drops it and would write another file). Checked on every system; the
// writing code applies it where the files live on Windows.
std::string WindowsNameProblem(std::string_view name);

}  // namespace keyloom
