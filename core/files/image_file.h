#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/files/file_result.h"
#include "core/image/firmware_image.h"

namespace keyloom {

// The lines of a text file with CR LF or LF line ends removed (a CR elsewhere stays part of its
// line); empty lines at the end of the file are dropped. Refuses files too large to be a
// firmware image before reading them.
FileResult ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines);

// Whether path can be a firmware file at all: an existing file, not a folder, not larger than
// 2048 of the longest records. Lets callers refuse before reading anything.
FileResult CheckFirmwareFileSize(const std::filesystem::path& path);

// Reads a whole HEX file into image. The file is checked first: it must be readable, hold 1 to
// 2048 lines, and every line must be an Intel HEX record with a correct checksum. Only then is
// image replaced (all 2048 lines emptied, the file's lines in order, the count set); on any
// failure image is left as it was. Lines keep their text.
FileResult LoadImageFile(const std::filesystem::path& path, FirmwareImage& image);
bool LoadImageFile(const std::filesystem::path& path, FirmwareImage& image, std::string& error);

// Writes the non-empty lines 0..count-1 of image, each followed by CR LF. The text goes to a
// new temporary file in the target's folder, which is flushed to disk and then renamed over the
// target, so an existing file is either replaced whole or left untouched. Unless overwrite, an
// existing target is refused.
FileResult SaveImageFile(const std::filesystem::path& path, const FirmwareImage& image,
                         bool overwrite = true);
bool SaveImageFile(const std::filesystem::path& path, const FirmwareImage& image, bool overwrite,
                   std::string& error);

// Writes text as it is, the same way: a temporary file in the target's folder, flushed to disk
// and renamed over the target. Unless overwrite, an existing target is refused.
FileResult SaveTextFile(const std::filesystem::path& path, std::string_view text,
                        bool overwrite = true);

// Reads a whole text file of at most maxBytes bytes (a larger one is refused before it is read).
FileResult ReadTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                        std::string& text);

}  // namespace keyloom
