#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_names.h"
#include "core/files/file_result.h"

namespace keyloom {

// Copies of firmware files that the program keeps in folders of its own inside the program
// folder: backups/ holds the files that Save replaced, flashed/ the images that were flashed.
// A kept copy is named after its file and the moment it was kept:
// "Yrk_Custom_v1.6.458_Tessit_20150321_143005.20261213-064500.hex", with "-2", "-3", ... after
// the time when the same name was kept twice in one second.

inline constexpr std::string_view kBackupFolder = "backups";
inline constexpr std::string_view kFlashedFolder = "flashed";
inline constexpr int kBackupsKeptPerName = 20;
// Copies are read whole; a file far larger than any firmware image is refused.
inline constexpr std::uintmax_t kLargestKeptFile = 64u << 20;

// Writes text to a file the way Save does (SaveTextFile: a temporary file flushed to disk and
// renamed over the target). Tests pass one that fails as a full disk would.
using TextWriter = std::function<FileResult(const std::filesystem::path&, std::string_view)>;
FileResult WriteDurably(const std::filesystem::path& path, std::string_view text);

// "20261213-064500".
std::string MomentStamp(const SaveMoment& when);

// The name a copy of fileName kept at when gets: the name without ".hex" (in any case), ".",
// the stamp, "-serial" when serial > 1, and ".hex".
std::string KeptName(std::string_view fileName, const SaveMoment& when, int serial = 1);

// A kept copy read back from its name.
struct KeptCopy {
    std::string name;      // the copy's bare name in its folder
    std::string original;  // the name of the file it was kept from ("...hex")
    SaveMoment when;
    int serial = 1;
};
// nullopt for a name that KeptName did not make.
std::optional<KeptCopy> ParseKeptName(std::string_view name);
// Newer first: by moment, then by serial.
bool KeptLater(const KeptCopy& a, const KeptCopy& b);

// The kept copies in a folder, newest first; a missing folder has none.
std::vector<KeptCopy> ListKeptCopies(const std::filesystem::path& folder);

struct KeptBackup {
    std::filesystem::path kept;        // the copy written; empty when there was nothing to keep
    std::vector<std::string> removed;  // older copies of the same name removed
};
using BackupResult = Result<FileStatus, KeptBackup>;

// Before a save replaces programFolder/fileName: keeps the old file as
// backups/NAME.STAMP.hex (the folder is made when missing), written durably, then removes the
// copies of the same name beyond the newest kBackupsKeptPerName. Nothing to keep when the file
// does not exist. When the copy cannot be made (the old file cannot be read, the folder cannot
// be made, the disk is full) the result says why and the caller must not replace the file; a
// copy that cannot be removed is left.
BackupResult KeepBackup(const std::filesystem::path& programFolder, std::string_view fileName,
                        const SaveMoment& when, const TextWriter& write = WriteDurably);

// GNU tools' simple backup of an output about to be replaced: its bytes copied to "PATH~",
// written durably (an existing PATH~ is replaced). Nothing to keep when path names no file (a
// link that points nowhere included).
FileResult KeepSimpleBackup(const std::filesystem::path& path,
                            const TextWriter& write = WriteDurably);

// One flash of a file, kept in flashed/: before the flash the exact bytes go to
// NAME.STAMP.pending.hex; when every step of the flash succeeded the copy becomes NAME.STAMP.hex
// (only those count as flashed), otherwise NAME.STAMP.failed.hex. The upload's log goes beside
// it as NAME.STAMP.log.
struct FlashRecord {
    std::filesystem::path pending;
    std::filesystem::path flashed;
    std::filesystem::path failed;
    std::filesystem::path log;
};

// Copies programFolder/fileName into flashed/ (made when missing) as the pending copy.
FileResult BeginFlashRecord(const std::filesystem::path& programFolder, std::string_view fileName,
                            const SaveMoment& when, FlashRecord& record,
                            const TextWriter& write = WriteDurably);

// Writes the log and renames the pending copy to its flashed or failed name.
FileResult EndFlashRecord(const FlashRecord& record, bool succeeded, std::string_view log,
                          const TextWriter& write = WriteDurably);

}  // namespace keyloom
