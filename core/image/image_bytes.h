#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/image/firmware_image.h"

namespace keyloom {

// Byte ranges of the image, a line at a time.

// True when every address first..last has a data byte in its line, that is when
// WriteImageByte would accept a write at each of them. Writers check their whole range with it
// before the first write, so that a short image is refused without being half-written.
bool HasDataBytes(const FirmwareImage& image, int first, int last);

// The first address of first..last without a data byte in its line; nullopt when all have one.
std::optional<int> FirstMissingDataByte(const FirmwareImage& image, int first, int last);

// Writes bytes from address first on, one line rebuilt (with its checksum, in upper case) per
// image line rather than per byte; the result equals a WriteImageByte of each byte. The caller
// has checked the range with HasDataBytes; false, and nothing written, when it does not hold.
bool WriteDataBytes(FirmwareImage& image, int first, const std::vector<std::uint8_t>& bytes);

// The bytes first..last as numbers (a missing byte reads as 0).
std::vector<std::uint8_t> ReadDataBytes(const FirmwareImage& image, int first, int last);

}  // namespace keyloom
