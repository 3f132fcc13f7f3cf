#pragma once

#include "core/image/firmware_image.h"

namespace keyloom {

// True when every address first..last has a data byte in its line, that is when
// WriteImageByte would accept a write at each of them. Writers check their whole range with it
// before the first write, so that a short image is refused without being half-written.
bool HasDataBytes(const FirmwareImage& image, int first, int last);

// True when the ID record at 0x57F0 begins with the Yrk Custom family byte 0x02. Only such an
// image keeps user data (static macros, key map, RGB presets) in 0x5800..0x6FFF; an original
// firmware long enough to reach there holds program code.
bool HasCustomIdRecord(const FirmwareImage& image);

}  // namespace keyloom

#include <cstdint>
#include <vector>

namespace keyloom {

// Writes bytes from address first on, one line rebuilt (with its checksum) per image line
// rather than per byte; the result equals a WriteImageByte of each byte. The caller has checked
// the range with HasDataBytes; false, and nothing written, when it does not hold.
bool WriteDataBytes(FirmwareImage& image, int first, const std::vector<std::uint8_t>& bytes);

// The bytes first..last as numbers (a missing byte reads as 0).
std::vector<std::uint8_t> ReadDataBytes(const FirmwareImage& image, int first, int last);

}  // namespace keyloom
