#pragma once

#include <QString>
#include <filesystem>
#include <optional>
#include <vector>

#include "core/editor_state.h"

namespace keyloom {

// A file that File > Compare With offers: a HEX file of the program folder, a backup of a
// replaced file, or an image that was flashed.
struct CompareCandidate {
    enum class Kind { File, Backup, Flashed };
    Kind kind = Kind::File;
    QString shownName;  // "x.hex", "backups/x.20261213-064500.hex", "flashed/..."
    std::filesystem::path path;
    QString date;            // "2026-12-13 06:45:00": when it was kept, or last written
    QString firmware;        // "Yrk Custom, Tessit Custom"; "" when it is not a recognised firmware
    int differingKeys = -1;  // keys whose code differs from the document's; -1: not comparable
    bool sameFirmware = false;
};

// A file loaded for comparing, as keyloom-cli diff loads it; nullopt (and why) when it cannot be
// read or is not a recognised firmware image.
std::optional<EditorState> LoadComparedFile(const std::filesystem::path& path,
                                            const FeatureFlags& flags, std::string& why);

// The firmware of a document as the lists name it: "Yrk Custom, Tessit Custom", "Gorsk v1.7".
QString FirmwareText(const Document& document);

// The files of the program folder, then its backups and its flashed images (each newest first),
// each loaded and compared with the document.
std::vector<CompareCandidate> ListCompareCandidates(const EditorState& state);

}  // namespace keyloom
