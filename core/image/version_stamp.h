#pragma once

#include <filesystem>
#include <string>

#include "core/feature_flags.h"
#include "core/image/firmware_image.h"
#include "core/version.h"

namespace keyloom {

// The ID record at 0x57F0 names a Yrk Custom layout; the version stamp follows at 0x57F2.
inline constexpr int kIdRecordAddress = 0x57F0;
inline constexpr int kIdRecordLine = 0x57F0 / 16;  // 1407
inline constexpr int kStampAddress = 0x57F2;

// True when the ID record at 0x57F0 begins with the Yrk Custom family byte 0x02. Only such an
// image keeps user data (static macros, key map, RGB presets) in 0x5800..0x6FFF; an original
// firmware long enough to reach there holds program code.
bool HasCustomIdRecord(const FirmwareImage& image);

// Writes the program version as KeyCodes from 0x57F2 (".RGB" after it for RGB builds). Unless
// force, only an image whose byte 0x57F2 is 0xFF is stamped.
void StampVersion(FirmwareImage& image, const FeatureFlags& flags, bool force,
                  const ProgramVersion& version = kProgramVersion);

// The version recorded in the image. An unstamped image is stamped first and the running
// program's version returned.
std::string ImageVersionText(FirmwareImage& image, const FeatureFlags& flags,
                             const ProgramVersion& version = kProgramVersion);

// Same as ImageVersionText but never stamps: "" for an unstamped image.
std::string PeekImageVersionText(const FirmwareImage& image);

// First two data bytes ("0206") of the first line of the file whose address field is "57F0";
// "" when none (or the file cannot be read).
std::string ReadFileId(const std::filesystem::path& file);

// The stamp of the file's 0x57F0 line ("0.0.0" when unstamped), decoded from 8 bytes; the last
// matching line decides. "" when none.
std::string ReadFileVersion(const std::filesystem::path& file);

}  // namespace keyloom
