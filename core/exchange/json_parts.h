#pragma once

// The JSON pieces that export writes and diff shows, one builder per part of the user data.

#include <nlohmann/json.hpp>

#include "core/exchange/user_data_model.h"
#include "core/keys/key_names.h"
#include "core/macros/macro_kind.h"

namespace keyloom::exchange {

// The names a model's firmware gives its keys.
KeyNameTable NamesOf(const UserDataModel& model, const FeatureFlags& flags);

// Bytes as upper-case hexadecimal pairs without separators ("970B97").
std::string HexText(const std::vector<std::uint8_t>& bytes);

// {"firmware_type", "firmware", "layout_id", "layout"} and, for Yrk Custom, "firmware_id".
nlohmann::ordered_json FirmwareJson(const UserDataModel& model);
// {"version", "bytes"}.
nlohmann::ordered_json StampJson(const std::vector<std::uint8_t>& stamp);
// {"code", "name"}.
nlohmann::ordered_json KeyJson(const KeyNameTable& names, int code);
// {"slot", "length_byte", "strokes": [{"modifier", "code"}], "kind", "text", "items"}; the last
// three as the macro editor reads the record (ReadMacro).
nlohmann::ordered_json MacroJson(const MacroRecordData& record, int slot,
                                 const DecodedMacro& decoded);
// {"index", "delay", "loop", "bytes", "kind", "text", "items"}.
nlohmann::ordered_json StaticMacroJson(const StaticMacro& macro, int index,
                                       const KeyNameTable& names);
// {"preset", "code", "delay"}.
nlohmann::ordered_json RgbPresetJson(const RgbPreset& preset, int index);

// "text" or "action".
const char* KindName(MacroKind kind);

}  // namespace keyloom::exchange
