#pragma once

#include <optional>

#include "core/document/document.h"
#include "core/feature_flags.h"
#include "core/image/firmware_image.h"

namespace keyloom {

enum class KeymapReadStatus {
    Recognised,     // firmware type, layout and key map set from the image
    NotRecognised,  // firmware type set to 0; "형식이 맞지 않습니다." titled "File Open"
    Malformed,  // line 0 empty or not hexadecimal; "형식이 맞지 않습니다." titled "배열 설정"
};

enum class KeymapWriteStatus {
    Written,
    NothingToWrite,  // firmware type 0
    Refused,         // a byte write was refused ("error apply data"); earlier bytes stay written
};

// The first address of the firmware's key map region that the image has no data byte for;
// nullopt when the image holds the whole region (or the firmware has none).
std::optional<int> MissingKeymapByte(const FirmwareImage& image, FirmwareType firmwareType);

// Writes keymap into the key map region of firmwareType in image (Document::WriteKeymapToImage
// for the document's own).
KeymapWriteStatus WriteKeymapToImage(FirmwareImage& image, FirmwareType firmwareType,
                                     const Keymap& keymap);

// The firmware type and layout an image holds, without changing anything; firmwareType 0 when
// not recognised. Used by the command-line tool.
struct Recognition {
    KeymapReadStatus status = KeymapReadStatus::NotRecognised;
    FirmwareType firmwareType = firmware::kNone;
    LayoutId layoutId = layout::kNone;
};
Recognition RecogniseImage(const FirmwareImage& image, const FeatureFlags& flags);

// Recognises image and reads its key map region into keymap (a 0xFF in layer 7 is stored as 0;
// places outside the region keep their codes). An image that lacks a byte of the region is not
// that firmware: Malformed, and keymap stays as it was, as it does for any status but Recognised.
// Document::ReadKeymapFromImage reads the document's own.
Recognition ReadKeymapRegion(const FirmwareImage& image, const FeatureFlags& flags, Keymap& keymap);

}  // namespace keyloom
