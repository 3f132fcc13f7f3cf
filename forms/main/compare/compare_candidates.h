#pragma once

#include <QString>
#include <filesystem>
#include <map>
#include <memory>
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
    bool pending = false;  // its file is not read yet: firmware and key count are not known
};

// A file loaded for comparing, as keyloom-cli diff loads it; nullopt (and why) when it cannot be
// read or is not a recognised firmware image.
std::optional<EditorState> LoadComparedFile(const std::filesystem::path& path,
                                            const FeatureFlags& flags, std::string& why);

// The firmware of a document as the lists name it: "Yrk Custom, Tessit Custom", "Gorsk v1.7".
QString FirmwareText(const Document& document);

// The files of the program folder, then its backups and its flashed images (each newest first),
// each compared with the document, in two steps, remembering what each file gave: List names the
// files at once and completes those it knows, Read reads one file left pending. A file whose size
// and modification time are those it was read with is not read again while the document's firmware,
// layout and key map (all a key count depends on) are those it was counted against. The program
// folder holds up to twenty backups per name beside the flashed images, and reading them all
// before the list is shown took longer than a frame: the list window reads the pending ones after
// it is shown. What is kept is a few dozen bytes per file and one key map.
class CompareCandidateLister {
  public:
    // The candidates in their order; a file not known (or changed since) is left pending.
    std::vector<CompareCandidate> List(const EditorState& state);
    // Reads a pending candidate's file, compares it with the document and remembers what it gave.
    void Read(const EditorState& state, CompareCandidate& candidate);

  private:
    struct Known {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type modified;
        QString firmware;
        bool sameFirmware = false;
        int differingKeys = -1;
    };
    // The file's size and modification time; false when it cannot be looked at.
    static bool Stat(const std::filesystem::path& path, Known& known);
    // Whether the document is the one the kept key counts were counted against (and, when not,
    // forgets them and takes it as the new one).
    bool SameDocument(const EditorState& state);

    std::map<std::filesystem::path, Known> m_known;
    std::optional<FeatureFlags> m_flags;
    FirmwareType m_firmwareType = firmware::kNone;
    LayoutId m_layoutId = layout::kNone;
    // Made at the first listing: 82 kB that a session which never compares does not hold.
    std::unique_ptr<Keymap> m_keymap;
};

}  // namespace keyloom
