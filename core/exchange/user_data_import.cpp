#include <algorithm>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "core/catalogue/catalogue.h"
#include "core/exchange/json_parts.h"
#include "core/exchange/user_data_json.h"
#include "core/image/image_bytes.h"
#include "core/keymap/plausibility.h"
#include "core/layouts/layer_sets.h"
#include "core/macros/macro_records.h"
#include "core/text_util.h"

namespace keyloom {

using json = nlohmann::ordered_json;

namespace {

// The first bad field; thrown inside this file only and turned into an ImportResult.
struct BadField {
    std::string field;
    std::string problem;
};

[[noreturn]] void Refuse(const std::string& field, const std::string& problem) {
    throw BadField{field, problem};
}

std::string Member(const std::string& path, const char* key) {
    return path.empty() ? std::string(key) : path + "." + key;
}

std::string Element(const std::string& path, size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

std::string Quote(const std::string& text) {
    return "\"" + text + "\"";
}

void RequireObject(const json& value, const std::string& path) {
    if (!value.is_object()) Refuse(path, "an object {...} expected");
}

// Every member must be one the format knows: a misspelt name would otherwise be skipped.
void OnlyKnown(const json& object, const std::string& path,
               std::initializer_list<const char*> known) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        const std::string& key = it.key();
        if (std::none_of(known.begin(), known.end(), [&](const char* k) { return key == k; }))
            Refuse(Member(path, key.c_str()), "not a field of this format");
    }
}

const json* Find(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

const json& Required(const json& object, const std::string& path, const char* key) {
    const json* value = Find(object, key);
    if (!value) Refuse(Member(path, key), "missing");
    return *value;
}

int Integer(const json& value, const std::string& path, int low, int high) {
    if (!value.is_number_integer()) Refuse(path, "a whole number expected");
    const auto number = value.get<long long>();
    if (number < low || number > high)
        Refuse(path, std::to_string(number) + " is outside " + std::to_string(low) + ".." +
                         std::to_string(high));
    return static_cast<int>(number);
}

const std::string& Text(const json& value, const std::string& path) {
    if (!value.is_string()) Refuse(path, "a text \"...\" expected");
    return value.get_ref<const std::string&>();
}

const json& Array(const json& value, const std::string& path) {
    if (!value.is_array()) Refuse(path, "a list [...] expected");
    return value;
}

// A field that only names what another field holds must agree with it.
void MustAgree(const json& object, const std::string& path, const char* key, const json& expected,
               const char* what) {
    const json* value = Find(object, key);
    if (!value) return;
    if (*value != expected)
        Refuse(Member(path, key),
               value->dump(-1, ' ', false, json::error_handler_t::replace) + " does not match " +
                   what + " (" + expected.dump(-1, ' ', false, json::error_handler_t::replace) +
                   ")");
}

// Hexadecimal pairs; spaces and commas between them are allowed.
std::vector<std::uint8_t> HexBytes(const json& value, const std::string& path) {
    std::string digits;
    for (const char c : Text(value, path))
        if (c != ' ' && c != ',') digits += c;
    if (digits.size() % 2 != 0) Refuse(path, "pairs of hexadecimal digits expected");
    std::vector<std::uint8_t> bytes;
    for (size_t i = 0; i < digits.size(); i += 2) {
        const auto byte = ParseHex(std::string_view(digits).substr(i, 2));
        if (!byte) Refuse(path, "pairs of hexadecimal digits expected");
        bytes.push_back(static_cast<std::uint8_t>(*byte));
    }
    return bytes;
}

bool Named(const KeyNameTable& names, int code) {
    return code >= 0 && code <= 255 && !names[static_cast<size_t>(code)].empty();
}

// Keeps track of entries already given, so that a second one for the same place is refused.
class Seen {
  public:
    void Add(int key, const std::string& path, const char* what) {
        if (!m_keys.insert(key).second)
            Refuse(path, what + std::to_string(key) + " is given twice");
    }

  private:
    std::set<int> m_keys;
};

class Importer {
  public:
    Importer(const Document& document, const UserDataModel& model, const FeatureFlags& flags)
        : m_model(model),
          m_names(exchange::NamesOf(model, flags)),
          m_firmware(FirmwareName(model.firmwareType)),
          m_keymap(document.keymap()),
          m_image(document.image()) {}

    void Check(const json& data) {
        if (!data.is_object()) Refuse("", "the file holds no JSON object");
        OnlyKnown(data, "",
                  {"format", "firmware_type", "firmware", "layout_id", "layout", "firmware_id",
                   "stamp", "layers", "static_macros", "rgb_presets", "macros"});
        CheckHeader(data);
        if (const json* stamp = Find(data, "stamp")) CheckStamp(*stamp);
        if (const json* layers = Find(data, "layers")) CheckLayers(*layers);
        if (const json* macros = Find(data, "static_macros")) CheckStaticMacros(*macros);
        if (const json* presets = Find(data, "rgb_presets")) CheckRgbPresets(*presets);
        if (const json* macros = Find(data, "macros")) CheckMacros(*macros);
    }

    void Commit(Document& document, ImportResult& result) {
        result.value.keymapChanged = m_keymap != document.keymap();
        result.value.macrosChanged = m_macrosChanged;
        result.value.rgbChanged = m_rgbChanged;
        document.Import(
            m_keymap, std::move(m_image), m_store,
            {result.value.keymapChanged, result.value.macrosChanged, result.value.rgbChanged});
    }

  private:
    bool Custom() const { return m_model.firmwareType == firmware::kYrkCustom; }

    void CustomOnly(const char* field) const {
        if (!Custom()) Refuse(field, m_firmware + " has no " + field);
    }

    void CheckHeader(const json& data) {
        const int format = Integer(Required(data, "", "format"), "format", 0, 1 << 30);
        if (format != kUserDataFormat)
            Refuse("format", "version " + std::to_string(format) +
                                 " is not known; this program reads version " +
                                 std::to_string(kUserDataFormat));
        const auto type = static_cast<FirmwareType>(
            Integer(Required(data, "", "firmware_type"), "firmware_type", 0, 255));
        if (type != m_model.firmwareType)
            Refuse("firmware_type", "the file is for " + Describe(FirmwareName(type), type) +
                                        ", the image holds " + m_firmware);
        MustAgree(data, "", "firmware", m_firmware, "its firmware_type");
        const auto layoutId =
            static_cast<LayoutId>(Integer(Required(data, "", "layout_id"), "layout_id", 0, 255));
        // An original firmware's layout is only the picture it is drawn in; a Yrk Custom layout
        // is named by the image's ID record.
        if (Custom() ? layoutId != m_model.layoutId : !IsOriginalLayout(layoutId))
            Refuse("layout_id", "the file is for " + Describe(LayoutName(layoutId), layoutId) +
                                    ", the image holds " + LayoutName(m_model.layoutId));
        MustAgree(data, "", "layout", LayoutName(layoutId), "its layout_id");
        if (const json* id = Find(data, "firmware_id")) {
            CustomOnly("firmware_id");
            if (Text(*id, "firmware_id") != m_model.firmwareId)
                Refuse("firmware_id", Quote(id->get<std::string>()) + " differs from the image's " +
                                          Quote(m_model.firmwareId));
        }
    }

    static std::string Describe(const std::string& name, int number) {
        return name.empty() ? std::to_string(number) : name;
    }

    void CheckStamp(const json& stamp) {
        CustomOnly("stamp");
        RequireObject(stamp, "stamp");
        OnlyKnown(stamp, "stamp", {"version", "bytes"});
        std::vector<std::uint8_t> bytes = m_model.stamp;
        if (const json* given = Find(stamp, "bytes")) {
            bytes = HexBytes(*given, "stamp.bytes");
            if (bytes.size() != static_cast<size_t>(kStampLength))
                Refuse("stamp.bytes", std::to_string(kStampLength) + " bytes expected, " +
                                          std::to_string(bytes.size()) + " given");
        }
        MustAgree(stamp, "stamp", "version", StampText(bytes), "its bytes");
        if (bytes == m_model.stamp) return;
        if (!WriteDataBytes(m_image, kStampFirst, bytes))
            Refuse("stamp", "the image has no data bytes at 0x57F2..0x57FE");
        m_macrosChanged = true;
    }

    void CheckLayers(const json& layers) {
        Array(layers, "layers");
        const auto layerNames = LayerNamesOf(m_model.firmwareType);
        Seen seenLayers;
        for (size_t k = 0; k < layers.size(); ++k) {
            const std::string path = Element("layers", k);
            const json& entry = layers[k];
            RequireObject(entry, path);
            OnlyKnown(entry, path, {"layer", "name", "keys"});
            const int layer = Integer(Required(entry, path, "layer"), Member(path, "layer"), 0,
                                      m_model.layerCount - 1);
            seenLayers.Add(layer, Member(path, "layer"), "layer ");
            MustAgree(entry, path, "name", std::string(layerNames[static_cast<size_t>(layer)]),
                      "the name of that layer");
            if (const json* keys = Find(entry, "keys"))
                CheckKeys(*keys, Member(path, "keys"), layer);
        }
    }

    void CheckKeys(const json& keys, const std::string& path, int layer) {
        Array(keys, path);
        Seen seenPositions;
        for (size_t k = 0; k < keys.size(); ++k) {
            const std::string keyPath = Element(path, k);
            const json& key = keys[k];
            RequireObject(key, keyPath);
            OnlyKnown(key, keyPath, {"position", "code", "name"});
            const int position = Integer(Required(key, keyPath, "position"),
                                         Member(keyPath, "position"), 0, m_model.positionCount - 1);
            seenPositions.Add(position, Member(keyPath, "position"), "position ");
            const int code = KnownCode(Required(key, keyPath, "code"), Member(keyPath, "code"));
            MustAgree(key, keyPath, "name", m_names[static_cast<size_t>(code)],
                      "the name of that code");
            // The temporary layer 7 holds no 0xFF: reading a key map stores it as 0.
            m_keymap[static_cast<size_t>(position)][static_cast<size_t>(layer)] =
                (layer == 7 && code == 0xFF) ? 0 : code;
        }
    }

    int KnownCode(const json& value, const std::string& path) const {
        const int code = Integer(value, path, 0, 255);
        if (!Named(m_names, code))
            Refuse(path, std::to_string(code) + " is not a key code of " + m_firmware);
        return code;
    }

    void CheckStaticMacros(const json& entries) {
        CustomOnly("static_macros");
        Array(entries, "static_macros");
        StaticMacroStore store = *m_model.staticMacros;
        Seen seen;
        for (size_t k = 0; k < entries.size(); ++k) {
            const std::string path = Element("static_macros", k);
            const json& entry = entries[k];
            RequireObject(entry, path);
            OnlyKnown(entry, path, {"index", "delay", "loop", "bytes", "kind", "text", "items"});
            const int index = Integer(Required(entry, path, "index"), Member(path, "index"), 1,
                                      kStaticMacroCount);
            seen.Add(index, Member(path, "index"), "static macro ");
            StaticMacro& macro = store.entries[static_cast<size_t>(index - 1)];
            if (const json* delay = Find(entry, "delay"))
                macro.delay = Integer(*delay, Member(path, "delay"), 0, 255);
            if (const json* loop = Find(entry, "loop"))
                macro.loop = Integer(*loop, Member(path, "loop"), 0, 255);
            if (const json* bytes = Find(entry, "bytes")) {
                const std::string bytesPath = Member(path, "bytes");
                macro.data = HexBytes(*bytes, bytesPath);
                for (size_t b = 0; b < macro.data.size(); ++b)
                    if (macro.data[b] == 0xFF || !Named(m_names, macro.data[b]))
                        Refuse(bytesPath, "byte " + std::to_string(b + 1) + " (" +
                                              HexByte(macro.data[b]) + ") is not a key code of " +
                                              m_firmware);
                // The address table cannot tell a one-byte macro from an empty one.
                if (macro.data.size() == 1)
                    Refuse(bytesPath, "a macro of one byte cannot be stored");
            }
            const json decoded = exchange::StaticMacroJson(macro, index - 1, m_names);
            for (const char* key : {"kind", "text", "items"})
                MustAgree(entry, path, key, decoded[key], "what its bytes decode to");
        }
        if (store.TotalLength() > kStaticDataCapacity)
            Refuse("static_macros", "the static macros add up to " +
                                        std::to_string(store.TotalLength()) + " bytes; at most " +
                                        std::to_string(kStaticDataCapacity) + " fit");
        if (store == *m_model.staticMacros) return;
        const StaticWriteResult written = WriteStaticMacros(m_image, store);
        if (written.status != StaticWriteStatus::Written)
            Refuse("static_macros", "the image has no data bytes for the static macro region");
        m_store = store;
        m_macrosChanged = true;
    }

    void CheckRgbPresets(const json& entries) {
        CustomOnly("rgb_presets");
        Array(entries, "rgb_presets");
        RgbPresets presets = *m_model.rgb;
        Seen seen;
        for (size_t k = 0; k < entries.size(); ++k) {
            const std::string path = Element("rgb_presets", k);
            const json& entry = entries[k];
            RequireObject(entry, path);
            OnlyKnown(entry, path, {"preset", "code", "delay"});
            const int n = Integer(Required(entry, path, "preset"), Member(path, "preset"), 1,
                                  kRgbPresetCount);
            seen.Add(n, Member(path, "preset"), "preset ");
            RgbPreset& preset = presets[static_cast<size_t>(n - 1)];
            if (const json* code = Find(entry, "code")) {
                const std::string& text = Text(*code, Member(path, "code"));
                const auto value = text.size() == 6 ? ParseHex(text) : std::nullopt;
                if (!value) Refuse(Member(path, "code"), "six hexadecimal digits RRGGBB expected");
                preset.red = (*value >> 16) & 0xFF;
                preset.green = (*value >> 8) & 0xFF;
                preset.blue = *value & 0xFF;
            }
            if (const json* delay = Find(entry, "delay"))
                preset.delay = Integer(*delay, Member(path, "delay"), 0, 255);
        }
        if (presets == *m_model.rgb) return;
        std::vector<std::uint8_t> planes;
        for (int plane = 0; plane < 4; ++plane)
            for (const RgbPreset& p : presets)
                planes.push_back(static_cast<std::uint8_t>(plane == 0   ? p.red
                                                           : plane == 1 ? p.green
                                                           : plane == 2 ? p.blue
                                                                        : p.delay));
        if (!WriteDataBytes(m_image, kRgbRedAddress, planes))
            Refuse("rgb_presets", "the image has no data bytes at 0x6FC0..0x6FFF");
        m_rgbChanged = true;
    }

    void CheckMacros(const json& entries) {
        if (Custom()) Refuse("macros", m_firmware + " has no macros of the original firmwares");
        Array(entries, "macros");
        Seen seen;
        for (size_t k = 0; k < entries.size(); ++k) {
            const std::string path = Element("macros", k);
            const json& entry = entries[k];
            RequireObject(entry, path);
            OnlyKnown(entry, path, {"slot", "length_byte", "strokes", "kind", "text", "items"});
            const int slot =
                Integer(Required(entry, path, "slot"), Member(path, "slot"), 1, kMacroSlotCount);
            seen.Add(slot, Member(path, "slot"), "macro ");
            const MacroRecordData& before = m_model.macros[static_cast<size_t>(slot - 1)];
            MacroRecordData record = before;
            if (const json* strokes = Find(entry, "strokes"))
                record = ReadStrokes(*strokes, Member(path, "strokes"));
            if (const json* length = Find(entry, "length_byte")) {
                record.lengthByte = Integer(*length, Member(path, "length_byte"), 0, 255);
                // Any other length byte makes the image one the editor no longer takes for
                // the firmware (see CheckPlausibility).
                if (!IsPlausibleMacroLength(record.lengthByte))
                    Refuse(Member(path, "length_byte"),
                           std::to_string(record.lengthByte) +
                               " is no length a macro record holds (0, or even 16..254)");
            }
            if (record != before) {
                if (!WriteMacroRecord(m_image, m_model.firmwareType, slot - 1, record))
                    Refuse(path, "the image has no data bytes for macro " + std::to_string(slot));
                m_macrosChanged = true;
            }
            const MacroReadResult read =
                ReadMacro(m_image, m_model.firmwareType, slot - 1, m_names);
            const json decoded = exchange::MacroJson(record, slot - 1, read.value.macro);
            for (const char* key : {"kind", "text", "items"})
                MustAgree(entry, path, key, decoded[key], "what its strokes decode to");
        }
    }

    MacroRecordData ReadStrokes(const json& strokes, const std::string& path) const {
        Array(strokes, path);
        if (strokes.size() > static_cast<size_t>(kMacroPairCount))
            Refuse(path, std::to_string(strokes.size()) + " strokes; at most " +
                             std::to_string(kMacroPairCount) + " fit");
        MacroRecordData record;
        for (size_t k = 0; k < strokes.size(); ++k) {
            const std::string strokePath = Element(path, k);
            RequireObject(strokes[k], strokePath);
            OnlyKnown(strokes[k], strokePath, {"modifier", "code"});
            const int modifier = Integer(Required(strokes[k], strokePath, "modifier"),
                                         Member(strokePath, "modifier"), 0, 255);
            const int code =
                KnownCode(Required(strokes[k], strokePath, "code"), Member(strokePath, "code"));
            record.pairs.emplace_back(modifier, code);
        }
        // As the macro writers count it: 16 + 2 x strokes.
        record.lengthByte = (kMacroDataOffset + 2 * static_cast<int>(strokes.size())) % 256;
        return record;
    }

    const UserDataModel& m_model;
    const KeyNameTable m_names;
    const std::string m_firmware;
    Keymap m_keymap;
    FirmwareImage m_image;
    std::optional<StaticMacroStore> m_store;
    bool m_macrosChanged = false;
    bool m_rgbChanged = false;
};

ImportResult Refused(ImportStatus status, std::string field, const std::string& problem) {
    ImportResult result;
    result.status = status;
    result.message = field.empty() ? problem : field + ": " + problem;
    result.value.field = std::move(field);
    return result;
}

}  // namespace

ImportResult ImportUserData(Document& document, const json& data, const FeatureFlags& flags) {
    const std::optional<UserDataModel> model = UserDataOf(document);
    if (!model)
        return Refused(ImportStatus::NoFirmware, "", "no firmware is loaded to import into");
    try {
        Importer importer(document, *model, flags);
        importer.Check(data);
        ImportResult result;
        importer.Commit(document, result);
        return result;
    } catch (const BadField& bad) {
        return Refused(ImportStatus::BadData, bad.field, bad.problem);
    } catch (const json::exception& e) {
        return Refused(ImportStatus::BadData, "", e.what());
    }
}

ImportResult ImportUserDataText(Document& document, std::string_view text,
                                const FeatureFlags& flags) {
    json data;
    try {
        data = json::parse(text);
    } catch (const json::exception& e) {
        // A syntax error, or a number too large for any type ("1e99999"): not an export.
        // "[json.exception.parse_error.101] parse error at line 3, column 5: ..." without the
        // library's prefix.
        std::string what = e.what();
        if (const size_t end = what.find("] "); what.front() == '[' && end != std::string::npos)
            what.erase(0, end + 2);
        return Refused(ImportStatus::NotJson, "", "the file is not JSON text: " + what);
    }
    return ImportUserData(document, data, flags);
}

}  // namespace keyloom
