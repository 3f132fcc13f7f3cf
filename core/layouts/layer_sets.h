#pragma once

#include <string_view>

#include "core/catalogue/catalogue.h"

namespace keyloom {

// Names of the Keymap layers of a firmware family; list index i names layer i. The catalogue's
// firmware rows name their set; LayerNamesOf (core/catalogue/catalogue.h) reads it.
inline constexpr std::string_view kOriginalLayerNames[] = {"Layer Normal", "Layer FN"};
inline constexpr std::string_view kYrkCustomLayerNames[] = {
    "Layer 1",   "Layer 2",   "Layer 3",   "Layer 4",
    "Layer FN1", "Layer FN2", "Layer FN3", "Layer Temporarily"};

}  // namespace keyloom
