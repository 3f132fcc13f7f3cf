#pragma once

#include "core/image/firmware_image.h"

namespace keyloom {

// True when every address first..last has a data byte in its line, that is when
// WriteImageByte would accept a write at each of them. Writers check their whole range with it
// before the first write, so that a short image is refused without being half-written.
bool HasDataBytes(const FirmwareImage& image, int first, int last);

}  // namespace keyloom
