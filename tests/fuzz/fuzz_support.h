#pragma once

// Shared pieces of the fuzz targets. A target feeds outside data to one reader; a broken
// invariant ends the run through Require, which libFuzzer reports as a crash with its input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/editor_state.h"
#include "core/image/image_layout.h"
#include "core/image/version_stamp.h"

namespace keyloom::fuzz {

inline void Require(bool condition, const char* what) {
    if (condition) return;
    std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
    std::abort();
}

inline std::string_view Text(const std::uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A fresh image of a File > New choice ("wrell-custom", "orvane", ...), assembled once.
inline const EditorState& Fresh(const char* key) {
    static std::map<std::string, EditorState> states;
    auto it = states.find(key);
    if (it == states.end()) {
        EditorState state;
        NewFirmware(state, *ChoiceByKey(key));
        it = states.emplace(key, std::move(state)).first;
    }
    return it->second;
}

inline void RequireLayout(const FirmwareImage& image, const char* what) {
    Require(CheckImageLayout(image).ok, what);
}

}  // namespace keyloom::fuzz
