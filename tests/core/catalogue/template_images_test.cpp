// The built-in templates as the program assembles them: shapes, quoted lines, recognition,
// default key maps and macros.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/load_template.h"
#include "core/catalogue/new_firmware.h"
#include "core/layouts/layout_table.h"
#include "core/macros/macro_records.h"
#include "core/staticmacros/static_macro_store.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

// Gives the key names for the state's firmware type, layout and flags, the same family used below
// to decode its maps and macros.
KeyNameTable KeyNamesOf(const EditorState& state) {
    return FirmwareKeyNames(state.firmwareType(), state.layoutId(), state.flags);
}

using testing::FilledRecord;

FeatureFlags Flags(bool rgb, bool clock16) {
    FeatureFlags f;
    f.RgbBuild = rgb;
    f.Clock16MHz = clock16;
    return f;
}

// Builds a File > New state for a catalogue key, by default with RGB off and a 16 MHz clock. A
// choice that is not recognised fails here, with its key named.
EditorState NewState(std::string_view key, bool rgb = false, bool clock16 = true) {
    EditorState state;
    state.flags = Flags(rgb, clock16);
    EXPECT_EQ(NewFirmware(state, *ChoiceByKey(key)), KeymapReadStatus::Recognised) << key;
    return state;
}

// A line counts as erased when it equals the full record for its index with every data byte set to
// 0xFF.
bool Erased(const FirmwareImage& image, int line) {
    return image.Line(line) == FilledRecord(line, 0xFF);
}

// Every choice in every edition: valid records, addresses without gaps, the catalogue's line
// count, the end record last, and recognised as what it was made for.
TEST(TemplateImages, EveryEditionIsAValidImageOfItsFirmware) {
    // Every choice is built with all four combinations of RGB and clock.
    for (const auto& choice : FirmwareChoices()) {
        for (const bool rgb : {false, true}) {
            for (const bool clock16 : {false, true}) {
                SCOPED_TRACE(choice.key + (rgb ? " rgb" : "") + (clock16 ? " 16MHz" : " 8MHz"));
                const EditorState state = NewState(choice.key, rgb, clock16);
                const FirmwareImage& image = state.image();
                EXPECT_EQ(state.firmwareType(), choice.firmwareType);
                EXPECT_EQ(state.layoutId(), choice.layoutId);
                ASSERT_EQ(image.LineCount(), choice.templateLineCount);
                const int last = image.LineCount() - 1;
                EXPECT_EQ(image.Line(last), kEndOfFileLine);
                int nextAddress = 0;
                for (int i = 0; i < last; ++i) {
                    const std::string& line = image.Line(i);
                    ASSERT_TRUE(IsValidRecord(line)) << "line " << i << ": " << line;
                    // In Intel HEX, characters 1–2 hold the byte count, 3–6 the address and 7–8
                    // the record type, which must be 00 (data) here.
                    ASSERT_EQ(line.substr(7, 2), "00") << "line " << i;
                    const int count = std::stoi(line.substr(1, 2), nullptr, 16);
                    const int address = std::stoi(line.substr(3, 4), nullptr, 16);
                    // Each record must start where the previous one ended, so the addresses have
                    // no gaps.
                    ASSERT_EQ(address, nextAddress) << "line " << i;
                    nextAddress += count;
                    if (count != 16) {
                        // only the originals' closing records are short, and only the last two
                        ASSERT_NE(choice.firmwareType, firmware::kYrkCustom) << "line " << i;
                        // Short records are allowed only at the end of an original firmware,
                        // within the last two data lines before the end record.
                        ASSERT_GE(i, last - 2) << "line " << i;
                    } else {
                        ASSERT_EQ(address, i * 16) << "line " << i;
                    }
                }
                // Lines from LineCount up to the capacity stay empty.
                for (int i = image.LineCount(); i < kImageLineCapacity; ++i)
                    ASSERT_TRUE(image.Line(i).empty()) << "line " << i;
            }
        }
    }
}

// One expected line, given by catalogue key, RGB build and line index.
struct QuotedLine {
    const char* key;
    bool rgb;
    int line;
    const char* text;
};

TEST(TemplateImages, QuotedLinesAreExact) {
    const QuotedLine cases[] = {
        {"orvane", false, 0, ":100000000C94280F0C94520F0C94520F0C94520F16"},
        {"orvane", false, 1648, ":02670000000097"},
        {"orvane", false, 1649, ":00000001FF"},
        {"gorsk", false, 1287, ":00000001FF"},
        {"tessit", false, 1316, ":00000001FF"},
        {"nubra", false, 1230, ":044CD800003801019E"},
        {"nubra", false, 1231, ":00000001FF"},
        {"tessit-custom", false, 1407, ":1057F0000201FFFFFFFFFFFFFFFFFFFFFFFFFF01B2"},
        {"wrell-custom", false, 1407, ":1057F0000206FFFFFFFFFFFFFFFFFFFFFFFFFF01AD"},
        {"orvane-custom", false, 1791, ":106FF000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFA1"},
        {"tessit-custom", true, 1788, ":106FC000FFFFFFFAFFC00000000000649ADCFFFF33"},
        {"tessit-custom", true, 1789, ":106FD00000649ACCEFFFFFFFCC64000000002000AB"},
        {"tessit-custom", true, 1790, ":106FE00000000000000000C8FFFFFFFFFFFFCF848C"},
        {"tessit-custom", true, 1791, ":106FF0000A0A0A0A0A0A0A0A0A0A0A0A0A0A0A0AF1"},
        {"wrell-custom", false, 1791, ":106FF0003232323232323232323232323232323271"},
        {"tessit-custom", false, 1792, ":00000001FF"},
    };
    // Each case is built at 16 MHz with its own RGB setting.
    for (const auto& c : cases) {
        const EditorState state = NewState(c.key, c.rgb);
        EXPECT_EQ(state.image().Line(c.line), c.text) << c.key << " line " << c.line;
    }
    // The Nubra image closes with an 8-byte record at 0x4CD0 before the 4-byte one.
    EXPECT_EQ(NewState("nubra").image().Line(1229).substr(0, 9), ":084CD000");
    // The base is erased flash from the first line on, wherever the code build stops.
    const auto& base = *TemplateSet::Builtin().Lines(templates::kCustomBase);
    EXPECT_EQ(base.front(), ":10000000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00");
    EXPECT_EQ(base[1791], ":106FF000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFA1");
    // Every overlay carries the same static macro table line.
    for (const auto& choice : FirmwareChoices())
        if (choice.firmwareType == firmware::kYrkCustom) {
            EXPECT_EQ(NewState(choice.key).image().Line(1408),
                      ":1058000058785938593959395939593959395939CB")
                << choice.key;
        }
}

// One code-build row: layout, clock and RGB go in; the expected template name and the last line
// index that template covers come out.
struct CodeBuild {
    LayoutId layoutId;
    bool clock16;
    bool rgb;
    std::string_view variant;
    int lastCodeLine;
};

// The code build is chosen by layout, clock and RGB, in that order; it covers lines
// 0..lastCodeLine and the erased base shows through up to the ID record.
TEST(TemplateImages, CodeBuildByLayoutClockAndRgb) {
    const CodeBuild cases[] = {
        {layout::kWrellCustom, true, false, templates::kCodeWrell16MHz, 1327},
        {layout::kWrellCustom, true, true, templates::kCodeWrell16MHz, 1327},
        {layout::kWrellCustom, false, true, templates::kCodeWrell8MHz, 1327},
        {layout::kTessitCustom, true, true, templates::kCode16MHzRgb, 1369},
        {layout::kHeskCustom, true, false, templates::kCode16MHz, 1216},
        {layout::kGorskCustom, false, true, templates::kCode8MHzRgb, 1369},
        {layout::kOrvaneCustom, false, false, templates::kCode8MHz, 1216},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.variant) + " layout " + std::to_string(c.layoutId));
        const FeatureFlags flags = Flags(c.rgb, c.clock16);
        EXPECT_EQ(CodeVariantTemplate(c.layoutId, flags), c.variant);
        FirmwareImage image;
        ASSERT_TRUE(LoadTemplate(image, firmware::kYrkCustom, c.layoutId, flags));
        const auto& code = *TemplateSet::Builtin().Lines(c.variant);
        // The loaded image copies the code template line by line up to lastCodeLine.
        for (int i = 0; i <= c.lastCodeLine; ++i) ASSERT_EQ(image.Line(i), code[i]) << i;
        // The last code line is not erased, so lastCodeLine marks where the build really ends, not
        // a point inside erased flash.
        EXPECT_FALSE(Erased(image, c.lastCodeLine));
        for (int i = c.lastCodeLine + 1; i < 1407; ++i) ASSERT_TRUE(Erased(image, i)) << i;
    }
    // The clock builds of one kind are different programs.
    EXPECT_NE(TemplateSet::Builtin().Lines(templates::kCode16MHz)->at(20),
              TemplateSet::Builtin().Lines(templates::kCode8MHz)->at(20));
}

TEST(TemplateImages, RgbPresetsFollowTheLayoutsRule) {
    const std::string presetLine = ":106FC000FFFFFFFAFFC00000000000649ADCFFFF33";
    for (const auto& choice : FirmwareChoices()) {
        if (choice.firmwareType != firmware::kYrkCustom) continue;
        for (const bool rgb : {false, true}) {
            const bool expected = choice.layoutId == layout::kWrellCustom ||
                                  (rgb && choice.layoutId != layout::kOrvaneCustom);
            const FirmwareImage image = NewState(choice.key, rgb).image();
            for (int line = 1788; line <= 1791; ++line)
                EXPECT_EQ(Erased(image, line), !expected) << choice.key << " rgb " << rgb;
            if (expected) {
                EXPECT_EQ(image.Line(1788), presetLine) << choice.key;
            }
            // The six lines before the presets stay erased in every case.
            for (int line = 1782; line <= 1787; ++line) EXPECT_TRUE(Erased(image, line));
        }
    }
}

TEST(TemplateImages, OriginalAfterCustomLeavesNothingBehindAndCustomKeepsTheTail) {
    FirmwareImage image;
    image.SetLine(1900, ":01190000AA3C");
    ASSERT_TRUE(LoadTemplate(image, firmware::kYrkCustom, layout::kTessitCustom, FeatureFlags{}));
    EXPECT_EQ(image.Line(1900), ":01190000AA3C");  // beyond the line count, never saved
    EXPECT_EQ(image.LineCount(), 1793);

    // Loading an original template empties every line from its count (1232) up to the capacity, so
    // nothing of the custom image remains. The bytes at 0x57F0 then read zero.
    ASSERT_TRUE(LoadTemplate(image, firmware::kNubra, layout::kNubra, FeatureFlags{}));
    EXPECT_EQ(image.LineCount(), 1232);
    for (int i = 1232; i < kImageLineCapacity; ++i) ASSERT_TRUE(image.Line(i).empty()) << i;
    EXPECT_EQ(image.ReadImageBytes(0x57F0, 2), "0000");

    // Nothing to load: the image stays as it was.
    const FirmwareImage before = image;
    // A Yrk Custom type with a non-custom layout, no firmware at all, and an unknown type number
    // are each refused, and the image is left unchanged.
    EXPECT_FALSE(LoadTemplate(image, firmware::kYrkCustom, layout::kNubra, FeatureFlags{}));
    EXPECT_FALSE(LoadTemplate(image, firmware::kNone, layout::kNone, FeatureFlags{}));
    EXPECT_FALSE(LoadTemplate(image, FirmwareType{2}, layout::kNone, FeatureFlags{}));
    EXPECT_EQ(image, before);
}

// Layer 0 carries, at each key of the layout's picture, a named key of the family's table: the
// legend's own code where the legend is a name. Positions without a key hold 0 in every layer.
TEST(TemplateImages, DefaultKeyMapsFollowThePictures) {
    for (const auto& choice : FirmwareChoices()) {
        SCOPED_TRACE(choice.key);
        const EditorState state = NewState(choice.key);
        const LayoutView* view = LayoutViewOf(choice.layoutId);
        ASSERT_NE(view, nullptr);
        // The region puts one byte per position per layer at base + stride × layer + position.
        // Layer 2, position 5 is at base + 2 × stride + 5.
        const KeymapRegion region = *RegionOf(choice.firmwareType);
        std::vector<bool> hasKey(static_cast<size_t>(region.positions), false);
        for (const LayoutKey& key : view->keys) {
            ASSERT_LT(key.position, region.positions);
            hasKey[static_cast<size_t>(key.position)] = true;
            const int code = state.keymap()[static_cast<size_t>(key.position)][0];
            EXPECT_NE(code, 0) << key.legend;
            EXPECT_FALSE(KeyNamesOf(state)[static_cast<size_t>(code)].empty()) << key.legend;
            // A negative result is skipped, so only legends that are key names must match their
            // code.
            const int named = KeyCodeOfName(KeyNamesOf(state), key.legend);
            if (named >= 0) {
                EXPECT_EQ(code, named) << key.legend;
            }
            // Keys of the picture carry a nonzero code in every layer, not only in layer 0.
            for (int j = 0; j < region.layers; ++j)
                EXPECT_NE(state.keymap()[static_cast<size_t>(key.position)][static_cast<size_t>(j)],
                          0)
                    << key.legend << " layer " << j;
        }
        // Positions outside the picture are read from the image directly and must hold 0 in every
        // layer.
        for (int p = 0; p < region.positions; ++p) {
            if (hasKey[static_cast<size_t>(p)]) continue;
            for (int j = 0; j < region.layers; ++j)
                EXPECT_EQ(state.image().ReadByte(region.base + region.stride * j + p), 0)
                    << "position " << p << " layer " << j;
        }
    }
}

// The FN layer gives the number row its F-keys.
TEST(TemplateImages, FnLayerHoldsFunctionKeys) {
    for (const char* key : {"gorsk", "tessit-custom", "wrell-custom"}) {
        const EditorState state = NewState(key);
        const LayoutView* view = LayoutViewOf(state.layoutId());
        for (const LayoutKey& k : view->keys)
            if (k.legend == "1") {
                // Layer 1 is the FN layer.
                EXPECT_EQ(state.keymap()[static_cast<size_t>(k.position)][1], 58) << key;  // F1
            }
    }
}

struct MacroLengths {
    const char* key;
    std::vector<int> lengths;  // slots 0..11
};

// The length bytes the original firmwares carry, with real macros behind them.
TEST(TemplateImages, OriginalMacroRecords) {
    const MacroLengths cases[] = {
        {"gorsk", {0x48, 0x50, 0x36, 0x18, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12}},
        {"tessit", {0x48, 0x50, 0x36, 0x18, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12}},
        {"orvane", {0x48, 0x4E, 0x36, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12, 0x12}},
        {"nubra", {0x4A, 0x50, 0x38, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        const EditorState state = NewState(c.key);
        // Slots are 512 bytes apart from the record base. The first two bytes of the base read
        // F00F, and each slot's length byte is its third byte.
        const int base = *MacroRecordBase(state.firmwareType());
        EXPECT_EQ(state.image().ReadImageBytes(base, 2), "F00F");
        for (int slot = 0; slot < 12; ++slot) {
            const int length = state.image().ReadByte(base + 512 * slot + 2);
            EXPECT_EQ(length, c.lengths[static_cast<size_t>(slot)]) << "slot " << slot;
            const auto read =
                ReadMacro(state.image(), state.firmwareType(), slot, KeyNamesOf(state));
            ASSERT_EQ(read.status, MacroStatus::Done);
            // Records of 16 bytes or less hold no strokes. Above that, each stroke takes two
            // bytes, so 0x48 (72) gives 28 items and 0x12 (18) gives one.
            const size_t strokes = length > 16 ? static_cast<size_t>(length - 16) / 2 : 0;
            EXPECT_EQ(read.value.macro.items.size(), strokes) << "slot " << slot;
            for (const auto& item : read.value.macro.items) EXPECT_NE(item, " ") << "slot " << slot;
        }
        const auto first = ReadMacro(state.image(), state.firmwareType(), 0, KeyNamesOf(state));
        EXPECT_EQ(first.value.macro.kind, MacroKind::Text);
        // rfind at position 0 returns 0 only when the text starts with the phrase.
        EXPECT_EQ(first.value.macro.text.rfind("Hello from your new keyboard", 0), 0u);
    }
}

// Static macros of every overlay: macro 0 fills 0x5878..0x5938, macro 19 starts at 0x5939 with
// Shift/L, and writing what was read back changes nothing.
TEST(TemplateImages, StaticMacrosOfTheOverlays) {
    for (const auto& choice : FirmwareChoices()) {
        if (choice.firmwareType != firmware::kYrkCustom) continue;
        SCOPED_TRACE(choice.key);
        const EditorState state = NewState(choice.key);
        EXPECT_EQ(state.image().ReadByte(0x57FF), 0x01);
        EXPECT_EQ(state.image().ReadByte(0x5939), 0x97);
        StaticMacroStore store;
        const auto read = ReadStaticMacros(state.image(), store);
        EXPECT_TRUE(read.value.dropped.empty());
        EXPECT_TRUE(read.value.clipped.empty());
        // Macro 0 covers 0x5878..0x5938 inclusive, which is 0xC1 or 193 bytes.
        EXPECT_EQ(store.entries[0].Length(), 0x5938 - 0x5878 + 1);
        // Macros 1 to 18 are empty, so macro 19 begins right after macro 0, at 0x5939.
        for (int i = 1; i < 19; ++i) EXPECT_EQ(store.entries[static_cast<size_t>(i)].Length(), 0);
        ASSERT_GT(store.entries[19].Length(), 1);
        // 151 is 0x97, the byte read at 0x5939 above.
        EXPECT_EQ(store.entries[19].data.front(), 151);
        const DecodedMacro first = DecodeStaticMacro(KeyNamesOf(state), store.entries[0].data);
        EXPECT_EQ(first.kind, MacroKind::Text);
        EXPECT_EQ(first.text.rfind("Thank you for selecting a keyboard", 0), 0u);

        // Writing the store back into a copy must reproduce the image exactly, so reading and
        // writing make a round trip.
        FirmwareImage rewritten = state.image();
        ASSERT_EQ(WriteStaticMacros(rewritten, store).status, StaticWriteStatus::Written);
        EXPECT_EQ(rewritten, state.image());
    }
}

}  // namespace
}  // namespace keyloom
