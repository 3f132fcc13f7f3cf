#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/firmware_ids.h"
#include "core/feature_flags.h"
#include "core/files/file_result.h"
#include "core/files/path_text.h"
#include "core/version.h"

namespace keyloom {

// A file name or path for a message: in double quotes, with control characters (and invalid
// UTF-8 bytes) escaped as \n, \r, \t, \e or \xNN and '"' and '\' escaped (on Windows, where '\'
// separates folders, it stays as it is), so that a message stays one line and no escape sequence
// reaches a terminal.
std::string QuotedName(std::string_view name);

// The same escapes without the quotes, for a message text that may carry a user's argument.
std::string EscapedText(std::string_view text);

// True when the text holds a control character (below 0x20, 0x7F, or U+0080..U+009F).
bool HasControlCharacters(std::string_view text);

// Every file the program reads or writes lies in its own folder and is named by a bare name.
// Refuses an empty name, a name with a path separator ("/" or "\"), "..", a drive prefix
// ("C:"), or a control character, so that nothing outside the folder is ever touched; on
// Windows also a name that WindowsNameProblem refuses.
FileResult CheckFileName(std::string_view name);

// folder / name for a name that CheckFileName accepts.
std::filesystem::path PathInFolder(const std::filesystem::path& folder, std::string_view name);

// The bare names of the *.hex files (extension in any case) directly in folder, sorted by name
// without regard to case. Sub-folders are not listed. A folder that cannot be read gives
// CannotRead and an empty list.
FileResult ListHexFiles(const std::filesystem::path& folder, std::vector<std::string>& names);

// The moment a file is saved, as the file name shows it.
struct SaveMoment {
    int year = 2000, month = 1, day = 1;
    int hour = 0, minute = 0, second = 0;
};

// The file name Save proposes: a prefix by firmware (and for Yrk Custom the program version,
// the layout's name and the build switches), then date yyyymmdd, "_", time hhmmss, ".hex".
// Yrk_Custom_v1.6.458_Tessit_16MHz_20150321_143005.hex
std::string ProposedFileName(FirmwareType firmwareType, LayoutId layoutId,
                             const FeatureFlags& flags, const ProgramVersion& version,
                             const SaveMoment& when);

}  // namespace keyloom
