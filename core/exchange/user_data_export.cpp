#include <nlohmann/json.hpp>

#include "core/catalogue/catalogue.h"
#include "core/exchange/json_parts.h"
#include "core/exchange/user_data_json.h"
#include "core/layouts/layer_sets.h"
#include "core/macros/macro_records.h"

namespace keyloom {

using json = nlohmann::ordered_json;

json ExportUserData(const Document& document, const FeatureFlags& flags) {
    const std::optional<UserDataModel> model = UserDataOf(document);
    if (!model) return nullptr;
    const KeyNameTable names = exchange::NamesOf(*model, flags);

    json out = {{"format", kUserDataFormat}};
    out.update(exchange::FirmwareJson(*model));
    if (model->firmwareType == firmware::kYrkCustom)
        out["stamp"] = exchange::StampJson(model->stamp);

    const auto layerNames = LayerNamesOf(model->firmwareType);
    json layers = json::array();
    for (int j = 0; j < model->layerCount; ++j) {
        json keys = json::array();
        for (int i = 0; i < model->positionCount; ++i) {
            json key = {{"position", i}};
            key.update(exchange::KeyJson(names, KeyAt(model->keymap, i, j)));
            keys.push_back(std::move(key));
        }
        layers.push_back({{"layer", j},
                          {"name", std::string(layerNames[static_cast<size_t>(j)])},
                          {"keys", std::move(keys)}});
    }
    out["layers"] = std::move(layers);

    if (model->staticMacros) {
        json entries = json::array();
        for (int i = 0; i < kStaticMacroCount; ++i)
            entries.push_back(exchange::StaticMacroJson(
                model->staticMacros->entries[static_cast<size_t>(i)], i, names));
        out["static_macros"] = std::move(entries);
    }
    if (model->rgb) {
        json presets = json::array();
        for (int n = 0; n < kRgbPresetCount; ++n)
            presets.push_back(exchange::RgbPresetJson((*model->rgb)[static_cast<size_t>(n)], n));
        out["rgb_presets"] = std::move(presets);
    }
    if (!model->macros.empty()) {
        json macros = json::array();
        for (int slot = 0; slot < static_cast<int>(model->macros.size()); ++slot) {
            const MacroReadResult read =
                ReadMacro(document.image(), model->firmwareType, slot, names);
            macros.push_back(exchange::MacroJson(model->macros[static_cast<size_t>(slot)], slot,
                                                 read.value.macro));
        }
        out["macros"] = std::move(macros);
    }
    return out;
}

std::string ExportUserDataText(const Document& document, const FeatureFlags& flags) {
    const json out = ExportUserData(document, flags);
    if (out.is_null()) return {};
    return out.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

}  // namespace keyloom
