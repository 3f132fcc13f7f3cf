#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "core/editor_state.h"
#include "core/exchange/user_data_model.h"
#include "core/result.h"

namespace keyloom {

// The user data of a firmware file as JSON (docs/export-format.md): export writes it, import
// checks and applies it, diff compares two files by it. Key names come from the firmware's table
// as the flags and the layout name them.

// Members keep the order they are written in, so that a file reads as the format lists it.

// Version of the JSON layout that export writes and import reads.
inline constexpr int kUserDataFormat = 1;

// The user data of a recognised document; null for firmware type 0 (or no key map read yet).
nlohmann::ordered_json ExportUserData(const Document& document, const FeatureFlags& flags);

// The same, as indented text ending with a line break; "" when there is nothing to export.
std::string ExportUserDataText(const Document& document, const FeatureFlags& flags);

enum class ImportStatus {
    Imported,
    NoFirmware,  // the document has no recognised firmware to import into
    NotJson,     // the text is not JSON
    BadData,     // JSON, but a field (or the whole file) is not what an export holds
};

// The message is the first bad field's path and the problem ("layers[1].keys[12].code: 999 is
// outside 0..255"), or the problem alone when the whole file is at fault.
struct ImportChanges {
    // The first bad field as a path into the file ("layers[1].keys[12].code"), "" when the whole
    // file is at fault.
    std::string field;
    // What the import changed (the same parts get their dirty flag).
    bool keymapChanged = false;
    bool macrosChanged = false;  // macros, static macros or the stamp
    bool rgbChanged = false;

    bool changed() const { return keymapChanged || macrosChanged || rgbChanged; }
};
using ImportResult = Result<ImportStatus, ImportChanges>;

// Applies an export to a document of the same firmware and layout. Every value is checked
// before anything changes; on the first bad field the document is left exactly as it was.
// Sections and fields that the file leaves out keep the document's values. The key map changes
// in memory (Save writes it); macros, static macros, the stamp and the RGB presets are written
// into the image. The parts that changed are marked unsaved.
ImportResult ImportUserData(Document& document, const nlohmann::ordered_json& data,
                            const FeatureFlags& flags);
// The same for the text of a file; text that is not JSON is refused whole.
ImportResult ImportUserDataText(Document& document, std::string_view text,
                                const FeatureFlags& flags);

// What differs between the user data of two documents, as a JSON object with one member per
// part that differs ("firmware", "stamp", "keys", "macros", "static_macros", "rgb_presets");
// an empty object when they are equal.
nlohmann::ordered_json DiffUserData(const Document& a, const Document& b,
                                    const FeatureFlags& flags);

}  // namespace keyloom
