#pragma once

#include <optional>

#include "core/editor_state.h"

namespace keyloom {

enum class KeymapReadStatus {
    Recognised,     // firmware type, layout and key map set from the image
    NotRecognised,  // firmware type set to 0; "형식이 맞지 않습니다." titled "File Open"
    Malformed,  // line 0 empty or not hexadecimal; "형식이 맞지 않습니다." titled "배열 설정"
};

// Recognises the document's image, sets firmwareType and layoutId, reads the key map region
// into the Keymap (a 0xFF in layer 7 is stored as 0) and sets keymapLoaded. The caller then
// fills the layer list and prepares the palette; the firmware's key names are
// FirmwareKeyNames of the recognised firmware and layout.
KeymapReadStatus ReadKeymapFromImage(Document& document, const FeatureFlags& flags);

enum class KeymapWriteStatus {
    Written,
    NothingToWrite,  // firmware type 0
    Refused,         // a byte write was refused ("error apply data"); earlier bytes stay written
};

// The first address of the firmware's key map region that the image has no data byte for;
// nullopt when the image holds the whole region (or the firmware has none).
std::optional<int> MissingKeymapByte(const FirmwareImage& image, FirmwareType firmwareType);

// Writes the Keymap into the key map region of the current firmware type.
KeymapWriteStatus WriteKeymapToImage(Document& document);

// The firmware type and layout an image holds, without changing anything; firmwareType 0 when
// not recognised. Used by the command-line tool.
struct Recognition {
    KeymapReadStatus status = KeymapReadStatus::NotRecognised;
    FirmwareType firmwareType = firmware::kNone;
    LayoutId layoutId = layout::kNone;
};
Recognition RecogniseImage(const FirmwareImage& image, const FeatureFlags& flags);

}  // namespace keyloom
