#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace keyloom {

// One line of a difference between two files' user data, flattened from the JSON that
// DiffUserData (and keyloom-cli diff) gives, for a window to list.
struct DifferenceRow {
    enum class Part { Firmware, Stamp, Key, Macro, StaticMacro, RgbPreset };
    Part part = Part::Key;
    int layer = -1;  // keys: the layer (0-based); -1 otherwise
    int item = -1;   // keys: the position; macros: the slot; static macros: the index; presets:
                     // the preset (1-based for all but keys); -1 for firmware and stamp
    std::string a;   // what the first file holds there ("" where it holds nothing)
    std::string b;   // what the second holds
    bool operator==(const DifferenceRow&) const = default;
};

// The rows of a difference, in its order: firmware, stamp, keys by layer and position, macros,
// static macros, RGB presets.
std::vector<DifferenceRow> DifferenceRows(const nlohmann::ordered_json& diff);

// How many keys differ.
int DifferingKeyCount(const nlohmann::ordered_json& diff);

}  // namespace keyloom
