#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/feature_flags.h"
#include "core/version.h"

namespace keyloom {

// The three numbers of a version text such as "1.5.300" or "1.6.458." (fields 1..3 split at
// "."); nullopt when they are not three decimal numbers, as for the 0x57F0 line of a firmware
// that holds program code there.
std::optional<ProgramVersion> ParseVersionFields(std::string_view text);

// Major, then minor, then revision.
bool IsOlderThan(const ProgramVersion& file, const ProgramVersion& program);

// The firmware ID that the name of an older Yrk Custom file (one without ID record) implies:
// field 1 "Yrk", field 4 the layout ("Tessit" 0201, "Hesk" 0202, "BanthCirro" 0204, "Gorsk"
// 0205); "" for any other name.
std::string IdFromFileName(std::string_view fileName);

// True when the version in field 3 of such a name ("v1.5.300"), with every ".", "v", "a", "b",
// "e" and "t" removed, compares as text below the program's major, minor and revision written
// one after the other ("16458").
bool IsNameOlderThan(std::string_view fileName, const ProgramVersion& program);

// What Open does with a chosen file.
struct OpenDecision {
    enum class Kind {
        WholeFile,  // load the whole file
        AskUserData,  // ask "사용자 데이터만 불러오시겠습니까?"; on No load the whole file
    };
    Kind kind = Kind::WholeFile;
    std::string firmwareId;   // for AskUserData: the layout the user data goes into
    bool fromStamp = false;   // the question came from the file's version stamp, not its name
    std::string fileVersion;  // for AskUserData: the stamp ("1.5.300") or the name's field 3
                              // ("v1.5.300"), for the question to say why
};

// Decides from the ID and version read from the file (ReadFileId, ReadFileVersion) and its
// name. A stamp that reads as three numbers decides alone. A file without a stamp (its stamp
// bytes never written, read as "0.0.0", as in a file just made from a template), without the ID
// record, or with one never written (FF FF) is judged by its name: a Yrk Custom name of an older
// version asks, with the file's own layout when its ID record names one. The question is only
// offered for an ID of a known Yrk Custom layout while the Yrk Custom firmware is enabled, since
// only then does a fresh template exist to take the user data.
OpenDecision DecideOpen(std::string_view fileId, std::string_view fileVersion,
                        std::string_view fileName, const FeatureFlags& flags,
                        const ProgramVersion& program);

}  // namespace keyloom
