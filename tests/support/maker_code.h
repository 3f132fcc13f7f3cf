#pragma once

#include <string>

#include "core/image/firmware_image.h"

namespace keyloom::testing {

// The image as one built from a maker's firmware would be: the bundled stand-in's repeated
// sentence in its code region is replaced by other bytes, byte by byte as far as each copy runs
// (a cut-short last copy must not take the key map with it), so the key map, the macros and the
// ID record stay as they were.
inline FirmwareImage WithMakerCode(FirmwareImage image) {
    const std::string marker = "Keyloom stand-in";
    std::string bytes;
    for (int a = 0; a < image.LineCount() * 16; ++a)
        bytes.push_back(static_cast<char>(image.ReadByte(a)));
    const size_t first = bytes.find(marker);
    if (first == std::string::npos) return image;
    const size_t second = bytes.find(marker, first + 1);
    const std::string sentence = bytes.substr(first, second - first);
    for (size_t at = first; at != std::string::npos; at = bytes.find(marker, at + 1)) {
        for (size_t k = 0; k < sentence.size() && at + k < bytes.size(); ++k) {
            if (bytes[at + k] != sentence[k]) break;
            image.WriteImageByte(static_cast<int>(at + k), static_cast<int>(0x0C + k * 29 % 233));
        }
    }
    return image;
}

}  // namespace keyloom::testing
