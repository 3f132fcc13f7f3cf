/*
 * Tests the JSON exchange of user data. Export carries the key map, macros or static macros, RGB
 * presets and version stamp; import brings them back into an editor state; and DiffUserData
 * compares two states. EditEverything changes each exported part. It has one branch for Yrk Custom
 * static macros, RGB and stamp, and another for the other firmwares' text and action macros. A
 * round trip over every template checks byte-equal images. Further tests pin field names, partial
 * imports and refusals, and a refused import must leave the state and its dirty flags untouched.
 */
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/exchange/user_data_json.h"
#include "core/image/version_stamp.h"
#include "core/keymap/keymap_codec.h"
#include "core/macros/macro_records.h"
#include "core/rgb/rgb_presets.h"
#include "support/document_moments.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

using json = nlohmann::ordered_json;
using testing::Fresh;

// Changes every part of the user data that export carries: a key on every layer, a macro or
// static macro, the RGB presets and the stamp.
void EditEverything(EditorState& s) {
    // The region gives the layer and position counts; the dereference requires the firmware to
    // have one.
    const auto region = *RegionOf(s.firmwareType());
    for (int j = 0; j < region.layers; ++j)
        testing::SetKey(s, (j * 7 + 3) % region.positions, j, 4 + j);
    const KeyNameTable names = FirmwareKeyNames(s.firmwareType(), s.layoutId(), s.flags);
    testing::EditImage(s, [&](FirmwareImage& image) {
        if (s.firmwareType() == firmware::kYrkCustom) {
            StaticMacroStore store;
            ReadStaticMacros(image, store);
            store.entries[1].data = EncodeStaticText(names, "Hi!").bytes;
            store.entries[1].delay = 7;
            store.entries[1].loop = 1;
            // Emptying entry 0 while filling entry 1 makes two static macros differ, which the
            // diff test counts.
            store.entries[0].data.clear();
            ASSERT_EQ(WriteStaticMacros(image, store).status, StaticWriteStatus::Written);
            RgbBoxTexts codes, delays;
            for (size_t n = 0; n < codes.size(); ++n) {
                // Preset n gets the hex byte of n * 16 followed by 8001, with delay 3n: n = 2
                // gives 208001 with delay 6.
                codes[n] = HexByte(static_cast<int>(n) * 16) + "8001";
                delays[n] = std::to_string(n * 3);
            }
            ASSERT_EQ(ApplyRgbPresets(image, codes, delays).status, RgbApplyStatus::Applied);
            // The version 1.5.300 is the one the export test expects in the stamp.
            StampVersion(image, s.flags, true, ProgramVersion{1, 5, 300});
        } else {
            // The text macro goes in slot 4 and the action macro in slot 11, where the export and
            // diff tests read them.
            ASSERT_EQ(WriteTextMacro(image, s.firmwareType(), 4, "Hello\r\nworld", names).status,
                      MacroStatus::Done);
            ASSERT_EQ(
                WriteActionMacro(image, s.firmwareType(), 11, {"Shift/L,A", "Ctrl/L", " "}, names)
                    .status,
                MacroStatus::Done);
        }
    });
}

// One round-trip parameter: a firmware choice and whether it is the RGB variant.
struct Template {
    const FirmwareChoice* choice;
    bool rgb;
};

// Each choice appears once without RGB, and Yrk Custom choices appear once more with it.
std::vector<Template> EveryTemplate() {
    std::vector<Template> all;
    for (const FirmwareChoice& c : FirmwareChoices()) {
        all.push_back({&c, false});
        if (c.firmwareType == firmware::kYrkCustom) all.push_back({&c, true});
    }
    return all;
}

class RoundTrip : public ::testing::TestWithParam<Template> {};

// Export then import into a fresh template of the same layout gives the same image byte for
// byte, once the key map is written as Save writes it.
TEST_P(RoundTrip, ImportIntoAFreshTemplateGivesTheSameBytes) {
    // The unedited pass must import with no change reported and the key map left clean.
    for (const bool edited : {false, true}) {
        EditorState source = Fresh(*GetParam().choice, GetParam().rgb);
        if (edited) EditEverything(source);
        const std::string text = ExportUserDataText(source, source.flags);
        ASSERT_FALSE(text.empty());

        EditorState target = Fresh(*GetParam().choice, GetParam().rgb);
        // Import goes into a separate fresh state of the same template, so only what the text
        // carries can make it match.
        const ImportResult result = ImportUserDataText(target, text, target.flags);
        ASSERT_TRUE(result.ok()) << result.message;
        EXPECT_EQ(result.value.changed(), edited);
        EXPECT_EQ(target.keymapDirty(), edited);
        // Both key maps are written into the images before comparing, so key changes held in
        // memory show in the bytes.
        ASSERT_EQ(source.WriteKeymapToImage(), KeymapWriteStatus::Written);
        ASSERT_EQ(target.WriteKeymapToImage(), KeymapWriteStatus::Written);
        // Compares every line slot up to capacity, then the line counts.
        for (int line = 0; line < kImageLineCapacity; ++line)
            ASSERT_EQ(target.image().Line(line), source.image().Line(line))
                << GetParam().choice->key << (edited ? " edited" : "") << ", line " << line;
        EXPECT_EQ(target.image().LineCount(), source.image().LineCount());
        // And the export of the result is the export it came from.
        EXPECT_EQ(ExportUserDataText(target, target.flags), text);
    }
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, RoundTrip, ::testing::ValuesIn(EveryTemplate()),
                         [](const auto& info) {
                             std::string name =
                                 info.param.choice->key + (info.param.rgb ? "_rgb" : "");
                             // gtest parameter names allow only letters, digits and underscores,
                             // so dashes become underscores.
                             for (char& c : name)
                                 if (c == '-') c = '_';
                             return name;
                         });

TEST(UserDataExport, CarriesWhatTheFormatNames) {
    EditorState s = Fresh("tessit-custom");
    EditEverything(s);
    const json out = ExportUserData(s, s.flags);
    // format is 1, and for custom firmware the export also carries firmware_id and stamp.
    EXPECT_EQ(out["format"], 1);
    EXPECT_EQ(out["firmware_type"], firmware::kYrkCustom);
    EXPECT_EQ(out["firmware"], "Yrk Custom");
    EXPECT_EQ(out["layout_id"], layout::kTessitCustom);
    EXPECT_EQ(out["layout"], "Tessit Custom");
    EXPECT_EQ(out["firmware_id"], "0201");
    EXPECT_EQ(out["stamp"]["version"], "1.5.300");
    // A custom layout exports eight layers of 108 keys, the last one named Layer Temporarily.
    ASSERT_EQ(out["layers"].size(), 8u);
    EXPECT_EQ(out["layers"][7]["name"], "Layer Temporarily");
    ASSERT_EQ(out["layers"][0]["keys"].size(), 108u);
    EXPECT_EQ(out["layers"][1]["keys"][10], (json{{"position", 10}, {"code", 5}, {"name", "B"}}));
    EXPECT_EQ(out["static_macros"][1]["text"], "Hi!");
    EXPECT_EQ(out["static_macros"][1]["bytes"], "970B970C971E97");
    EXPECT_EQ(out["static_macros"][1]["delay"], 7);
    EXPECT_EQ(out["static_macros"][1]["loop"], 1);
    // Presets are numbered from 1, so rgb_presets[2] is preset 3.
    EXPECT_EQ(out["rgb_presets"][2], (json{{"preset", 3}, {"code", "208001"}, {"delay", 6}}));
    // Custom firmware exports static macros instead of macros; the original firmware below does
    // the reverse and also drops RGB, stamp and firmware ID.
    EXPECT_FALSE(out.contains("macros"));

    EditorState o = Fresh("gorsk");
    EditEverything(o);
    const json original = ExportUserData(o, o.flags);
    EXPECT_FALSE(original.contains("static_macros") || original.contains("rgb_presets") ||
                 original.contains("stamp") || original.contains("firmware_id"));
    // Gorsk exports two layers of 96 keys each.
    ASSERT_EQ(original["layers"].size(), 2u);
    EXPECT_EQ(original["layers"][0]["keys"].size(), 96u);
    const json& macro = original["macros"][11];
    EXPECT_EQ(macro["length_byte"], 22);
    // The first stroke matches the first item, "Shift/L,A", as modifier 2 with code 4.
    EXPECT_EQ(macro["strokes"][0], (json{{"modifier", 2}, {"code", 4}}));
    EXPECT_EQ(macro["kind"], "action");
    EXPECT_EQ(original["macros"][4]["text"], "Hello\r\nworld");

    // A state without firmware exports null.
    EXPECT_TRUE(ExportUserData(EditorState{}, FeatureFlags{}).is_null());
}

TEST(UserDataImport, OnlyWhatTheFileGivesChanges) {
    EditorState s = Fresh("hesk-custom");
    const EditorState before = s;
    // A file with one key on layer 2 and one preset delay: the key map and RGB change, the macros
    // do not.
    const json part = {{"format", 1},
                       {"firmware_type", firmware::kYrkCustom},
                       {"layout_id", layout::kHeskCustom},
                       {"layers", {{{"layer", 2}, {"keys", {{{"position", 12}, {"code", 41}}}}}}},
                       {"rgb_presets", {{{"preset", 16}, {"delay", 99}}}}};
    const ImportResult r = ImportUserData(s, part, s.flags);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_TRUE(r.value.keymapChanged);
    EXPECT_FALSE(r.value.macrosChanged);
    EXPECT_TRUE(r.value.rgbChanged);
    // The expected key map is the old one with exactly the imported key changed.
    Keymap expected = before.keymap();
    expected[12][2] = 41;
    EXPECT_EQ(s.keymap(), expected);
    // Preset 16 is index 15 of ReadRgbPresets, and its neighbour keeps its old value.
    EXPECT_EQ(ReadRgbPresets(s.image())[15].delay, 99);
    EXPECT_EQ(ReadRgbPresets(s.image())[14], ReadRgbPresets(before.image())[14]);
    EXPECT_TRUE(s.keymapDirty());
    EXPECT_FALSE(s.macroDirty());
    EXPECT_TRUE(s.rgbDirty());

    // Layer 7 keeps no 0xFF, as reading a key map does.
    const json temporary = {
        {"format", 1},
        {"firmware_type", firmware::kYrkCustom},
        {"layout_id", layout::kHeskCustom},
        {"layers", {{{"layer", 7}, {"keys", {{{"position", 0}, {"code", 255}}}}}}}};
    // Code 255 on layer 7 is stored as 0.
    ASSERT_TRUE(ImportUserData(s, temporary, s.flags).ok());
    EXPECT_EQ(s.keymap()[0][7], 0);
}

// Each bad field refuses the whole file, names that field and changes nothing.
TEST(UserDataImport, RefusesTheWholeFileAtTheFirstBadField) {
    // One refusal case: the template to export from, a change that spoils one field, and the field
    // path the error must name.
    struct Case {
        const char* source;  // the file's template
        std::function<void(json&)> spoil;
        const char* field;
    };
    const char* kCustom = "tessit-custom";
    // Duplicates are named at the later entry. Giving keys[4] position 5 is reported at keys[5],
    // which also holds position 5. The same holds for layers[3].layer = 2 and for copying
    // layers[1] over layers[2].
    const Case cases[] = {
        {kCustom, [](json& j) { j["format"] = 2; }, "format"},
        {kCustom, [](json& j) { j.erase("format"); }, "format"},
        {kCustom, [](json& j) { j["firmware_type"] = 4; }, "firmware_type"},
        {kCustom, [](json& j) { j["firmware"] = "Tessit v1.9a"; }, "firmware"},
        {kCustom, [](json& j) { j["layout_id"] = layout::kHeskCustom; }, "layout_id"},
        {kCustom, [](json& j) { j["firmware_id"] = "0202"; }, "firmware_id"},
        {kCustom, [](json& j) { j["layer"] = 1; }, "layer"},
        {kCustom, [](json& j) { j["stamp"]["bytes"] = "1F37"; }, "stamp.bytes"},
        {kCustom, [](json& j) { j["stamp"]["version"] = "9.9.9"; }, "stamp.version"},
        {kCustom, [](json& j) { j["layers"][3]["layer"] = 8; }, "layers[3].layer"},
        {kCustom, [](json& j) { j["layers"][3]["layer"] = 2; }, "layers[3].layer"},
        {kCustom, [](json& j) { j["layers"][3]["name"] = "Layer 3"; }, "layers[3].name"},
        {kCustom, [](json& j) { j["layers"][1]["keys"][4]["position"] = 108; },
         "layers[1].keys[4].position"},
        {kCustom, [](json& j) { j["layers"][1]["keys"][4]["position"] = 5; },
         "layers[1].keys[5].position"},
        {kCustom, [](json& j) { j["layers"][1]["keys"][4]["code"] = 256; },
         "layers[1].keys[4].code"},
        {kCustom, [](json& j) { j["layers"][1]["keys"][4]["code"] = 250; },  // no name
         "layers[1].keys[4].code"},
        {kCustom, [](json& j) { j["layers"][1]["keys"][4]["code"] = "4"; },
         "layers[1].keys[4].code"},
        {kCustom, [](json& j) { j["layers"][1]["keys"][4]["code"] = 4.5; },
         "layers[1].keys[4].code"},
        {kCustom, [](json& j) { j["layers"][1]["keys"][4]["name"] = "Esc"; },
         "layers[1].keys[4].name"},
        {kCustom, [](json& j) { j["layers"][1]["keys"][4].erase("code"); },
         "layers[1].keys[4].code"},
        {kCustom, [](json& j) { j["static_macros"][2]["delay"] = 256; }, "static_macros[2].delay"},
        {kCustom, [](json& j) { j["static_macros"][2]["loop"] = -1; }, "static_macros[2].loop"},
        {kCustom, [](json& j) { j["static_macros"][2]["index"] = 21; }, "static_macros[2].index"},
        {kCustom, [](json& j) { j["static_macros"][2]["index"] = 1; }, "static_macros[2].index"},
        {kCustom,
         [](json& j) {
             j["static_macros"][2] = {{"index", 3}, {"bytes", "04FF05"}};
         },
         "static_macros[2].bytes"},
        {kCustom,
         [](json& j) {
             j["static_macros"][2] = {{"index", 3}, {"bytes", "04"}};
         },
         "static_macros[2].bytes"},
        {kCustom,
         [](json& j) {
             j["static_macros"][2] = {{"index", 3}, {"bytes", "040"}};
         },
         "static_macros[2].bytes"},
        {kCustom,
         [](json& j) {
             // 10000 hex digits make 5000 bytes; this error names the static_macros array rather
             // than the entry.
             j["static_macros"][2] = {{"index", 3}, {"bytes", std::string(2 * 5000, '4')}};
         },
         "static_macros"},
        {kCustom, [](json& j) { j["static_macros"][1]["text"] = "changed"; },
         "static_macros[1].text"},
        {kCustom, [](json& j) { j["rgb_presets"][0]["code"] = "GG0000"; }, "rgb_presets[0].code"},
        {kCustom, [](json& j) { j["rgb_presets"][0]["code"] = "#FF0000"; }, "rgb_presets[0].code"},
        {kCustom, [](json& j) { j["rgb_presets"][15]["delay"] = 300; }, "rgb_presets[15].delay"},
        {kCustom, [](json& j) { j["macros"] = json::array(); }, "macros"},
        {"nubra", [](json& j) { j["static_macros"] = json::array(); }, "static_macros"},
        {"nubra", [](json& j) { j["rgb_presets"] = json::array(); }, "rgb_presets"},
        {"nubra", [](json& j) { j["layout_id"] = layout::kTessitCustom; }, "layout_id"},
        {"nubra", [](json& j) { j["layers"][2] = j["layers"][1]; }, "layers[2].layer"},
        {"nubra", [](json& j) { j["macros"][3]["slot"] = 13; }, "macros[3].slot"},
        {"nubra",
         [](json& j) {
             json strokes = json::array();
             // 120 strokes in one macro record are refused.
             for (int k = 0; k < 120; ++k) strokes.push_back({{"modifier", 0}, {"code", 4}});
             j["macros"][3]["strokes"] = strokes;
         },
         "macros[3].strokes"},
        {"nubra", [](json& j) { j["macros"][0]["strokes"][2]["modifier"] = 256; },
         "macros[0].strokes[2].modifier"},
        {"nubra", [](json& j) { j["macros"][0]["strokes"][2]["code"] = 200; },
         "macros[0].strokes[2].code"},
        {"nubra", [](json& j) { j["macros"][0]["items"] = json::array(); }, "macros[0].items"},
        {"nubra", [](json& j) { j["macros"][0]["length_byte"] = 256; }, "macros[0].length_byte"},
        // A length byte no macro record holds would make the image one the editor refuses.
        {"nubra", [](json& j) { j["macros"][0]["length_byte"] = 23; }, "macros[0].length_byte"},
        {"nubra", [](json& j) { j["macros"][0]["length_byte"] = 8; }, "macros[0].length_byte"},
    };
    // Each case spoils a fully edited export and imports it into a fresh copy of the same
    // template, so any partial write would show in the comparisons.
    for (const Case& c : cases) {
        EditorState source = Fresh(c.source);
        EditEverything(source);
        json data = ExportUserData(source, source.flags);
        c.spoil(data);
        EditorState target = Fresh(c.source);
        const EditorState before = target;
        const ImportResult r = ImportUserData(target, data, target.flags);
        EXPECT_EQ(r.status, ImportStatus::BadData) << c.field;
        EXPECT_EQ(r.value.field, c.field) << r.message;
        // rfind from position 0 matches only at 0, so the message must start with the field path
        // and a colon.
        EXPECT_EQ(r.message.rfind(std::string(c.field) + ": ", 0), 0u) << r.message;
        EXPECT_EQ(target.image(), before.image()) << c.field;
        EXPECT_EQ(target.keymap(), before.keymap()) << c.field;
        EXPECT_EQ(target.staticMacros(), before.staticMacros()) << c.field;
        EXPECT_FALSE(target.keymapDirty() || target.macroDirty() || target.rgbDirty()) << c.field;
    }
}

// Parse failures, including empty text and a number too large for a double, are NotJson. Valid
// JSON that is not an object is BadData. Neither of them names a field.
TEST(UserDataImport, RefusesTextThatIsNotAnExport) {
    EditorState s = Fresh("orvane");
    const EditorState before = s;
    const struct {
        const char* text;
        ImportStatus status;
    } cases[] = {{"", ImportStatus::NotJson},
                 {"{\"format\": 1,", ImportStatus::NotJson},
                 {"[1, 2]", ImportStatus::BadData},
                 {"42", ImportStatus::BadData},
                 {"{\"format\": 1e99999}", ImportStatus::NotJson}};
    for (const auto& [text, status] : cases) {
        const ImportResult r = ImportUserDataText(s, text, s.flags);
        EXPECT_EQ(r.status, status) << text;
        EXPECT_EQ(r.value.field, "") << text;
        EXPECT_EQ(s.image(), before.image());
        EXPECT_EQ(s.keymap(), before.keymap());
    }
    EXPECT_NE(ImportUserDataText(s, "{\"format\": 1,", s.flags).message.find("line 1"),
              std::string::npos);
    // Even a valid export is refused with NoFirmware when the state has no firmware.
    EditorState none;
    EXPECT_EQ(ImportUserDataText(none, ExportUserDataText(s, s.flags), s.flags).status,
              ImportStatus::NoFirmware);
}

TEST(UserDataDiff, NamesExactlyWhatDiffers) {
    const EditorState a = Fresh("wrell-custom");
    // Identical states give an empty object, not null.
    EXPECT_EQ(DiffUserData(a, a, a.flags), json::object());

    EditorState b = a;
    testing::SetKey(b, 20, 3, 41);
    const json one = DiffUserData(a, b, a.flags);
    // One changed key gives only a keys part, with one entry holding the layer, the position and
    // both sides.
    ASSERT_EQ(one.size(), 1u) << one.dump();
    ASSERT_EQ(one["keys"].size(), 1u);
    const json& key = one["keys"][0];
    EXPECT_EQ(key["layer"], 3);
    EXPECT_EQ(key["position"], 20);
    EXPECT_EQ(key["a"]["code"], a.keymap()[20][3]);
    EXPECT_EQ(key["b"], (json{{"code", 41}, {"name", "Esc"}}));

    EditEverything(b);
    const json all = DiffUserData(a, b, a.flags);
    for (const char* part : {"keys", "static_macros", "rgb_presets", "stamp"})
        EXPECT_TRUE(all.contains(part)) << part;
    EXPECT_FALSE(all.contains("firmware"));
    // EditEverything sets all 16 presets, so each one differs.
    EXPECT_EQ(all["rgb_presets"].size(), 16u);
    EXPECT_EQ(all["static_macros"].size(), 2u);  // the emptied and the new one

    const EditorState other = Fresh("gorsk");
    const json firmwares = DiffUserData(a, other, a.flags);
    EXPECT_EQ(firmwares["firmware"]["a"]["firmware"], "Yrk Custom");
    EXPECT_EQ(firmwares["firmware"]["b"]["firmware"], "Gorsk v1.7");
    bool beyondGorsk = false;  // Gorsk v1.7 has 96 positions and two layers
    // A key with no counterpart on side b shows b as null.
    for (const json& key : firmwares["keys"])
        if (key["layer"] == 0 && key["position"] == 96) beyondGorsk = key["b"].is_null();
    EXPECT_TRUE(beyondGorsk);
    // Gorsk has macro records, so a macros part appears beside firmware and keys.
    EXPECT_TRUE(firmwares.contains("macros"));

    EditorState g2 = other;
    EditEverything(g2);
    const json macros = DiffUserData(other, g2, other.flags);
    ASSERT_EQ(macros["macros"].size(), 2u);
    // Slot 4 shows as 5, because diff slots count from 1.
    EXPECT_EQ(macros["macros"][0]["slot"], 5);
    EXPECT_EQ(macros["macros"][0]["b"]["text"], "Hello\r\nworld");
}

}  // namespace
}  // namespace keyloom
