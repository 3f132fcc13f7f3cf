#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "core/image/firmware_image.h"

namespace keyloom {

// The bundled templates carry no program code of the firmwares: their code region is a vector
// table that jumps to an idle loop, followed by filler text that starts with this marker. A file
// made from them edits fine but does nothing on a keyboard, so it must never be flashed.
inline constexpr std::string_view kStandInMarker = "Keyloom stand-in for the ";

// True when the data of the image's records holds the stand-in marker.
bool HasStandInCode(const FirmwareImage& image);

// The same for an Intel HEX file of any record layout (extended address records included).
// False when the file cannot be read; the flash-file check reports that.
bool FileHasStandInCode(const std::filesystem::path& path);

// One line in English: why such a file is refused for flashing and what to do instead.
std::string DescribeStandInProblem();

}  // namespace keyloom
