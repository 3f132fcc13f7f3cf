#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/files/file_result.h"
#include "core/keymap/keymap_codec.h"
#include "core/keymap/plausibility.h"
#include "core/staticmacros/static_macro_store.h"

namespace keyloom {

// The user data of a Yrk Custom file lies in image lines 1407..1782 (0x57F0..0x6F6F): the ID
// record with the version stamp and the macro-region marker, the static macros and the key map.
// The firmware code before it and the RGB presets after it are not user data.
inline constexpr int kUserDataFirstLine = 1407;
inline constexpr int kUserDataLastLine = 1782;

// The user-data lines of a file, each with the image line it replaces.
struct UserData {
    std::vector<std::pair<int, std::string>> lines;
};

// Reads the user-data lines of a file. The file must be a whole image that passes every check
// of LoadImageText (records, checksums, line layout), and it must hold every line of the user
// data, 1407..1782, as a 16-byte data record; otherwise it is refused (BadRecord, BadLayout).
// The line at 0x57F0 must begin with the Yrk Custom family byte 0x02 and a layout number of the
// catalogue (or FF FF, never written), so that the code of another firmware is never taken for
// user data and no layout is lost on the way (NotYrkCustom). The user data must look like a Yrk
// Custom firmware's (CheckUserDataPlausibility; Implausible, *plausibility tells why). An empty
// or unreadable file is refused too.
FileResult ReadUserData(const std::filesystem::path& path, UserData& data,
                        Plausibility* plausibility = nullptr);
// The same for a file's text; name is the file's name for messages.
FileResult ReadUserDataText(std::string_view text, std::string_view name, UserData& data,
                            Plausibility* plausibility = nullptr);

struct UserDataLoad {
    KeymapReadStatus keymap = KeymapReadStatus::NotRecognised;
    StaticReadResult macrosRead;  // macros dropped because they did not fit the data area
    StaticWriteResult macros;
};

// Copies the lines of checked user data into image. When the file's ID bytes 0x57F0..0x57F1 were
// never written (FF FF, as in files of versions before the ID record), the image keeps its own
// ID bytes and takes the rest of that line. Document::LoadUserData takes user data into the
// document: these lines, then the static macros converted and the key map read.
void CopyUserDataLines(FirmwareImage& image, const UserData& data);

}  // namespace keyloom
