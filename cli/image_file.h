#pragma once

#include <filesystem>
#include <string>

#include "core/image/firmware_image.h"

namespace keyloom::cli {

// Reads a HEX file into an image: CR LF or LF line ends, at most 2048 lines. On failure returns
// false and sets error to a one-line message.
bool LoadImageFile(const std::filesystem::path& path, FirmwareImage& image, std::string& error);

// Writes lines 0..count-1 with CR LF through a temporary file in the same folder renamed into
// place. Refuses to replace an existing file unless overwrite.
bool SaveImageFile(const std::filesystem::path& path, const FirmwareImage& image, bool overwrite,
                   std::string& error);

}  // namespace keyloom::cli
