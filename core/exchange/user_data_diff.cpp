#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/exchange/json_parts.h"
#include "core/exchange/user_data_json.h"
#include "core/macros/macro_records.h"

namespace keyloom {

using json = nlohmann::ordered_json;

namespace {

// One side of a compared document: its user data, the names of its keys and its image.
struct Side {
    const Document& document;
    UserDataModel model;
    KeyNameTable names;

    bool HasKey(int layer, int position) const {
        return layer < model.layerCount && position < model.positionCount;
    }
};

json Pair(json a, json b) {
    return {{"a", std::move(a)}, {"b", std::move(b)}};
}

void AddIfAny(json& out, const char* key, json entries) {
    if (!entries.empty()) out[key] = std::move(entries);
}

json KeyDifferences(const Side& a, const Side& b) {
    json out = json::array();
    const int layers = std::max(a.model.layerCount, b.model.layerCount);
    const int positions = std::max(a.model.positionCount, b.model.positionCount);
    for (int j = 0; j < layers; ++j) {
        for (int i = 0; i < positions; ++i) {
            const bool inA = a.HasKey(j, i);
            const bool inB = b.HasKey(j, i);
            if (!inA && !inB) continue;
            const int codeA = inA ? KeyAt(a.model.keymap, i, j) : -1;
            const int codeB = inB ? KeyAt(b.model.keymap, i, j) : -1;
            if (inA && inB && codeA == codeB) continue;
            json entry = {{"layer", j}, {"position", i}};
            entry.update(Pair(inA ? exchange::KeyJson(a.names, codeA) : json(nullptr),
                              inB ? exchange::KeyJson(b.names, codeB) : json(nullptr)));
            out.push_back(std::move(entry));
        }
    }
    return out;
}

json MacroOf(const Side& side, int slot) {
    if (slot >= static_cast<int>(side.model.macros.size())) return nullptr;
    const MacroReadResult read =
        ReadMacro(side.document.image(), side.model.firmwareType, slot, side.names);
    json macro =
        exchange::MacroJson(side.model.macros[static_cast<size_t>(slot)], slot, read.value.macro);
    macro.erase("slot");
    return macro;
}

json MacroDifferences(const Side& a, const Side& b) {
    json out = json::array();
    const size_t slots = std::max(a.model.macros.size(), b.model.macros.size());
    for (size_t s = 0; s < slots; ++s) {
        const bool same = s < a.model.macros.size() && s < b.model.macros.size() &&
                          a.model.macros[s] == b.model.macros[s];
        if (same) continue;
        json entry = {{"slot", s + 1}};
        entry.update(Pair(MacroOf(a, static_cast<int>(s)), MacroOf(b, static_cast<int>(s))));
        out.push_back(std::move(entry));
    }
    return out;
}

json StaticMacroOf(const Side& side, int index) {
    if (!side.model.staticMacros) return nullptr;
    json macro = exchange::StaticMacroJson(
        side.model.staticMacros->entries[static_cast<size_t>(index)], index, side.names);
    macro.erase("index");
    return macro;
}

json StaticMacroDifferences(const Side& a, const Side& b) {
    json out = json::array();
    if (!a.model.staticMacros && !b.model.staticMacros) return out;
    for (int i = 0; i < kStaticMacroCount; ++i) {
        const auto index = static_cast<size_t>(i);
        if (a.model.staticMacros && b.model.staticMacros &&
            a.model.staticMacros->entries[index] == b.model.staticMacros->entries[index])
            continue;
        json entry = {{"index", i + 1}};
        entry.update(Pair(StaticMacroOf(a, i), StaticMacroOf(b, i)));
        out.push_back(std::move(entry));
    }
    return out;
}

json PresetOf(const Side& side, int n) {
    if (!side.model.rgb) return nullptr;
    json preset = exchange::RgbPresetJson((*side.model.rgb)[static_cast<size_t>(n)], n);
    preset.erase("preset");
    return preset;
}

json RgbDifferences(const Side& a, const Side& b) {
    json out = json::array();
    if (!a.model.rgb && !b.model.rgb) return out;
    for (int n = 0; n < kRgbPresetCount; ++n) {
        const auto index = static_cast<size_t>(n);
        if (a.model.rgb && b.model.rgb && (*a.model.rgb)[index] == (*b.model.rgb)[index]) continue;
        json entry = {{"preset", n + 1}};
        entry.update(Pair(PresetOf(a, n), PresetOf(b, n)));
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace

json DiffUserData(const Document& a, const Document& b, const FeatureFlags& flags) {
    json out = json::object();
    const std::optional<UserDataModel> modelA = UserDataOf(a);
    const std::optional<UserDataModel> modelB = UserDataOf(b);
    if (!modelA || !modelB) {
        // Nothing recognised on a side: only the firmware can be compared.
        const auto firmware = [](const std::optional<UserDataModel>& m) {
            return m ? exchange::FirmwareJson(*m) : json(nullptr);
        };
        if (firmware(modelA) != firmware(modelB))
            out["firmware"] = Pair(firmware(modelA), firmware(modelB));
        return out;
    }
    const Side sideA{a, *modelA, exchange::NamesOf(*modelA, flags)};
    const Side sideB{b, *modelB, exchange::NamesOf(*modelB, flags)};

    const json firmwareA = exchange::FirmwareJson(sideA.model);
    const json firmwareB = exchange::FirmwareJson(sideB.model);
    if (firmwareA != firmwareB) out["firmware"] = Pair(firmwareA, firmwareB);
    if (sideA.model.stamp != sideB.model.stamp)
        out["stamp"] = Pair(
            sideA.model.stamp.empty() ? json(nullptr) : exchange::StampJson(sideA.model.stamp),
            sideB.model.stamp.empty() ? json(nullptr) : exchange::StampJson(sideB.model.stamp));
    AddIfAny(out, "keys", KeyDifferences(sideA, sideB));
    AddIfAny(out, "macros", MacroDifferences(sideA, sideB));
    AddIfAny(out, "static_macros", StaticMacroDifferences(sideA, sideB));
    AddIfAny(out, "rgb_presets", RgbDifferences(sideA, sideB));
    return out;
}

}  // namespace keyloom
