#include "core/exchange/json_parts.h"

#include "core/catalogue/catalogue.h"
#include "core/image/firmware_image.h"

namespace keyloom::exchange {

using json = nlohmann::ordered_json;

KeyNameTable NamesOf(const UserDataModel& model, const FeatureFlags& flags) {
    return FirmwareKeyNames(model.firmwareType, model.layoutId, flags);
}

std::string HexText(const std::vector<std::uint8_t>& bytes) {
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const std::uint8_t b : bytes) text += HexByte(b);
    return text;
}

const char* KindName(MacroKind kind) {
    return kind == MacroKind::Text ? "text" : "action";
}

json FirmwareJson(const UserDataModel& model) {
    json out = {{"firmware_type", static_cast<int>(model.firmwareType)},
                {"firmware", FirmwareName(model.firmwareType)},
                {"layout_id", static_cast<int>(model.layoutId)},
                {"layout", LayoutName(model.layoutId)}};
    if (model.firmwareType == firmware::kYrkCustom) out["firmware_id"] = model.firmwareId;
    return out;
}

json StampJson(const std::vector<std::uint8_t>& stamp) {
    return {{"version", StampText(stamp)}, {"bytes", HexText(stamp)}};
}

json KeyJson(const KeyNameTable& names, int code) {
    const bool inTable = code >= 0 && code <= 255;
    return {{"code", code}, {"name", inTable ? names[static_cast<size_t>(code)] : std::string()}};
}

json MacroJson(const MacroRecordData& record, int slot, const DecodedMacro& decoded) {
    json strokes = json::array();
    for (const auto& [modifier, code] : record.pairs)
        strokes.push_back({{"modifier", modifier}, {"code", code}});
    return {{"slot", slot + 1},     {"length_byte", record.lengthByte},
            {"strokes", strokes},   {"kind", KindName(decoded.kind)},
            {"text", decoded.text}, {"items", decoded.items}};
}

json StaticMacroJson(const StaticMacro& macro, int index, const KeyNameTable& names) {
    const DecodedMacro decoded = DecodeStaticMacro(names, macro.data);
    return {
        {"index", index + 1},           {"delay", macro.delay},           {"loop", macro.loop},
        {"bytes", HexText(macro.data)}, {"kind", KindName(decoded.kind)}, {"text", decoded.text},
        {"items", decoded.items}};
}

json RgbPresetJson(const RgbPreset& preset, int index) {
    return {{"preset", index + 1}, {"code", RgbCodeText(preset)}, {"delay", preset.delay}};
}

}  // namespace keyloom::exchange
