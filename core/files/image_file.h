#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_result.h"
#include "core/image/firmware_image.h"

namespace keyloom {

// The largest file that can hold an image: 2048 of the longest records (255 data bytes) with
// CR LF line ends.
inline constexpr std::uintmax_t kLargestImageFile = 2048u * (1 + 2 + 4 + 2 + 510 + 2 + 2);

// Reads a whole file of at most maxBytes into text. Only a regular file is read: a folder, a
// FIFO, a device or a socket is refused before anything is read (opening never waits for a
// writer), and so is a file that is or grows larger than maxBytes. Every reader of outside
// files goes through here.
FileResult ReadSmallFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                         std::string& text);

// The lines of a text with CR LF or LF line ends removed (a CR elsewhere stays part of its
// line); empty lines at the end are dropped.
std::vector<std::string> SplitLines(std::string_view text);

// Whether path can be a firmware file at all: an existing regular file not larger than
// kLargestImageFile. Lets callers refuse before reading anything.
FileResult CheckFirmwareFileSize(const std::filesystem::path& path);

// Reads HEX text into image. The text is checked first, in one pass over its lines: 1 to 2048
// lines, every line an Intel HEX record with a correct checksum (BadRecord), laid out as an
// image (ImageLayoutCheck; BadLayout). Only then is image replaced (all 2048 lines emptied, the
// lines in order, the count set); on any failure image is left as it was. Lines keep their
// text. name is the file's name for messages.
FileResult LoadImageText(std::string_view text, FirmwareImage& image, std::string_view name);

// LoadImageText of a file read with ReadSmallFile.
FileResult LoadImageFile(const std::filesystem::path& path, FirmwareImage& image);

// Writes the non-empty lines 0..count-1 of image, each followed by CR LF. The text goes to a
// new temporary file in the target's folder (".NAME.tmp-PID-N"), which is flushed to disk and
// then renamed over the target, and the folder is synced, so an existing file is either
// replaced whole or left untouched, and the new name survives a power loss. The temporary file
// is removed when the write fails or SIGINT or SIGTERM arrives meanwhile; temporary files that
// dead processes left in the folder are removed before the write. A path with control
// characters is refused (BadName). Unless overwrite, an existing target is refused; a link
// counts as existing even when it points nowhere.
FileResult SaveImageFile(const std::filesystem::path& path, const FirmwareImage& image,
                         bool overwrite = true);

// True when something (a file, a folder, a link even if it points nowhere) has the name.
bool NameExists(const std::filesystem::path& path);

// Writes text as it is, the same way: a temporary file in the target's folder, flushed to disk
// and renamed over the target. Unless overwrite, an existing target is refused.
FileResult SaveTextFile(const std::filesystem::path& path, std::string_view text,
                        bool overwrite = true);

// Makes a rename (or a removal) in folder durable: the folder itself is synced to disk.
void SyncFolder(const std::filesystem::path& folder);

// Reads a whole text file of at most maxBytes bytes (a larger one is refused before it is read).
FileResult ReadTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                        std::string& text);

}  // namespace keyloom
