#include "core/exchange/diff_rows.h"

namespace keyloom {

namespace {

using json = nlohmann::ordered_json;

std::string Joined(const json& items) {
    std::string text;
    if (!items.is_array()) return text;
    for (const json& item : items) {
        if (!item.is_string()) continue;
        if (!text.empty()) text += ' ';
        text += item.get<std::string>();
    }
    return text;
}

std::string StringOf(const json& value, const char* key) {
    if (!value.is_object() || !value.contains(key)) return {};
    const json& v = value[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

std::string KeyText(const json& key) {
    if (!key.is_object()) return {};
    const std::string name = StringOf(key, "name");
    return name.empty() ? "code " + StringOf(key, "code") : name;
}

std::string MacroText(const json& macro) {
    if (!macro.is_object()) return {};
    return StringOf(macro, "kind") == "text" ? StringOf(macro, "text") : Joined(macro["items"]);
}

std::string StaticMacroText(const json& macro) {
    if (!macro.is_object()) return {};
    std::string text = MacroText(macro);
    text += " (delay " + StringOf(macro, "delay");
    const json loop = macro.value("loop", json(0));
    if ((loop.is_number() && loop.get<double>() != 0) || (loop.is_boolean() && loop.get<bool>()))
        text += ", loop";
    return text + ")";
}

std::string PresetText(const json& preset) {
    if (!preset.is_object()) return {};
    return StringOf(preset, "code") + ", delay " + StringOf(preset, "delay");
}

std::string FirmwareText(const json& firmware) {
    if (!firmware.is_object()) return {};
    std::string text = StringOf(firmware, "firmware");
    if (const std::string layout = StringOf(firmware, "layout"); !layout.empty())
        text += ", " + layout;
    return text;
}

template <typename Describe>
void AddRows(std::vector<DifferenceRow>& rows, const json& diff, const char* key,
             DifferenceRow::Part part, const char* itemKey, Describe describe) {
    if (!diff.contains(key) || !diff[key].is_array()) return;
    for (const json& entry : diff[key]) {
        DifferenceRow row;
        row.part = part;
        row.layer = entry.value("layer", -1);
        row.item = entry.value(itemKey, -1);
        row.a = describe(entry.value("a", json()));
        row.b = describe(entry.value("b", json()));
        rows.push_back(std::move(row));
    }
}

}  // namespace

std::vector<DifferenceRow> DifferenceRows(const json& diff) {
    std::vector<DifferenceRow> rows;
    if (!diff.is_object()) return rows;
    if (diff.contains("firmware"))
        rows.push_back({DifferenceRow::Part::Firmware, -1, -1, FirmwareText(diff["firmware"]["a"]),
                        FirmwareText(diff["firmware"]["b"])});
    if (diff.contains("stamp"))
        rows.push_back({DifferenceRow::Part::Stamp, -1, -1, StringOf(diff["stamp"]["a"], "version"),
                        StringOf(diff["stamp"]["b"], "version")});
    AddRows(rows, diff, "keys", DifferenceRow::Part::Key, "position", KeyText);
    AddRows(rows, diff, "macros", DifferenceRow::Part::Macro, "slot", MacroText);
    AddRows(rows, diff, "static_macros", DifferenceRow::Part::StaticMacro, "index",
            StaticMacroText);
    AddRows(rows, diff, "rgb_presets", DifferenceRow::Part::RgbPreset, "preset", PresetText);
    return rows;
}

int DifferingKeyCount(const json& diff) {
    return diff.is_object() && diff.contains("keys") && diff["keys"].is_array()
               ? static_cast<int>(diff["keys"].size())
               : 0;
}

}  // namespace keyloom
