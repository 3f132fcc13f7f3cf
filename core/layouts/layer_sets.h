#pragma once

#include <span>
#include "core/catalogue/firmware_ids.h"
#include <string_view>

namespace keyloom {

// Names of the Keymap layers of a firmware family; list index i names layer i.
inline constexpr std::string_view kOriginalLayerNames[] = {"Layer Normal", "Layer FN"};
inline constexpr std::string_view kYrkCustomLayerNames[] = {
    "Layer 1",   "Layer 2",   "Layer 3",   "Layer 4",
    "Layer FN1", "Layer FN2", "Layer FN3", "Layer Temporarily"};

// The layer names of a firmware type: originals 3..6, Yrk Custom 7; none for anything else.
constexpr std::span<const std::string_view> LayerNamesOf(int firmwareType) {
    if (IsOriginalFirmware(firmwareType)) return kOriginalLayerNames;
    if (firmwareType == firmware::kYrkCustom) return kYrkCustomLayerNames;
    return {};
}

}  // namespace keyloom
