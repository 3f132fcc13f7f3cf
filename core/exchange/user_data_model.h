#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/editor_state.h"
#include "core/rgb/rgb_presets.h"
#include "core/staticmacros/static_macro_store.h"

namespace keyloom {

// The version stamp of a Yrk Custom image: 13 bytes from 0x57F2, between the firmware ID and
// the macro-region marker at 0x57FF.
inline constexpr int kStampFirst = 0x57F2;
inline constexpr int kStampLast = 0x57FE;
inline constexpr int kStampLength = kStampLast - kStampFirst + 1;

// One macro record of an original firmware as it is stored: its length byte and its (modifier,
// KeyCode) pairs up to the last pair that the length byte counts or that is not empty; the
// pairs after them are (0, 0).
struct MacroRecordData {
    int lengthByte = 16;
    std::vector<std::pair<int, int>> pairs;
    bool operator==(const MacroRecordData&) const = default;
};

// The user data of a document: what export writes, import applies and diff compares. The key
// map is the one in memory (what the next Save writes); everything else comes from the image.
struct UserDataModel {
    FirmwareType firmwareType = firmware::kNone;
    LayoutId layoutId = layout::kNone;
    int layerCount = 0;
    int positionCount = 0;
    Keymap keymap{};
    // Yrk Custom only: the firmware ID ("0201"), the stamp bytes, the static macros and the RGB
    // presets.
    std::string firmwareId;
    std::vector<std::uint8_t> stamp;
    std::optional<StaticMacroStore> staticMacros;
    std::optional<RgbPresets> rgb;
    // Original firmwares only: the twelve macro records.
    std::vector<MacroRecordData> macros;
};

// The user data of a document whose firmware was recognised; nullopt for firmware type 0.
std::optional<UserDataModel> UserDataOf(const Document& document);

// The Keymap code at a position of a layer.
inline int KeyAt(const Keymap& keymap, int position, int layer) {
    return keymap[static_cast<size_t>(position)][static_cast<size_t>(layer)];
}

// The stamp bytes as the version text they spell ("1.6.458"); "" for an unstamped image.
std::string StampText(const std::vector<std::uint8_t>& stamp);

// One macro record of an original firmware (slot 0..11) as stored.
MacroRecordData ReadMacroRecord(const FirmwareImage& image, FirmwareType firmwareType, int slot);
// Writes the record's length byte and all 119 pairs (those past data.pairs as (0, 0)); the
// header bytes stay. False, and nothing written, when the image lacks the record's bytes.
bool WriteMacroRecord(FirmwareImage& image, FirmwareType firmwareType, int slot,
                      const MacroRecordData& data);

}  // namespace keyloom
