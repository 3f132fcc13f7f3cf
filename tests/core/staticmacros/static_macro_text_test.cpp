#include <gtest/gtest.h>

#include <vector>

#include "core/staticmacros/static_macro_store.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

using Bytes = std::vector<std::uint8_t>;

KeyNameTable Yrk() {
    return LoadKeyNames(KeyTableVariant::YrkCustom, FeatureFlags{}, layout::kTessitCustom);
}

TEST(StaticText, EncodesShiftPressAndReleaseAroundShiftedStrokes) {
    const auto table = Yrk();
    struct Case {
        const char* text;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"Hi!", {151, 11, 151, 12, 151, 30, 151}},
        {"ab", {4, 5}},
        {"A", {151, 4, 151}},
        {"AB c", {151, 4, 5, 151, 44, 6}},
        {"a\r\nb\nc\td", {4, 40, 5, 40, 6, 43, 7}},
        {"", {}},
    };
    for (const auto& c : cases) {
        const auto encoded = EncodeStaticText(table, c.text);
        EXPECT_EQ(encoded.bytes, c.bytes) << c.text;
        EXPECT_TRUE(encoded.unmapped.empty()) << c.text;
        EXPECT_EQ(StaticTextSize(table, c.text), static_cast<int>(c.bytes.size())) << c.text;
    }
}

TEST(StaticText, CharactersWithoutKeyAreReportedAndLeaveNoByte) {
    const auto table = Yrk();
    const auto encoded = EncodeStaticText(table, "a가B한");
    EXPECT_EQ(encoded.bytes, (Bytes{4, 151, 5, 151}));
    EXPECT_EQ(encoded.unmapped, (std::vector<std::string>{"가", "한"}));
    EXPECT_EQ(StaticTextSize(table, "a가B한"), 4);
    // The character itself leaves no byte, but it is typed without Shift: a held Shift is
    // released before it, and the capacity count includes that release and the new press.
    const auto between = EncodeStaticText(table, "A가B");
    EXPECT_EQ(between.bytes, (Bytes{151, 4, 151, 151, 5, 151}));
    EXPECT_EQ(StaticTextSize(table, "A가B"), 6);
}

TEST(StaticText, TypableTextRoundTripsThroughTheDecoder) {
    const auto table = Yrk();
    std::string text = "\t\r\n";
    for (char c = 0x20; c < 0x7F; ++c) text += c;
    const auto decoded = DecodeStaticMacro(table, EncodeStaticText(table, text).bytes);
    EXPECT_EQ(decoded.text, text);
    EXPECT_EQ(decoded.kind, MacroKind::Text);
}

TEST(StaticDecode, WaitsAndOtherModifiersMakeAnActionMacro) {
    const auto table = Yrk();
    const auto plain = DecodeStaticMacro(table, {151, 4, 151, 5});
    EXPECT_EQ(plain.text, "Ab");
    EXPECT_EQ(plain.items, (std::vector<std::string>{"Shift/L", "A", "Shift/L", "B"}));
    EXPECT_EQ(plain.kind, MacroKind::Text);

    const auto waited = DecodeStaticMacro(table, {151, 4, 144, 151, 5});
    EXPECT_EQ(waited.text, "Ab");
    EXPECT_EQ(waited.items, (std::vector<std::string>{"Shift/L", "A", "20ms", "Shift/L", "B"}));
    EXPECT_EQ(waited.kind, MacroKind::Action);

    for (int code : {41, 42, 57, 69, 83, 144, 149, 150, 152, 154, 156, 157})
        EXPECT_EQ(DecodeStaticMacro(table, {4, static_cast<std::uint8_t>(code)}).kind,
                  MacroKind::Action)
            << code;
    for (int code : {40, 43, 44, 56, 84, 151, 155, 180})
        EXPECT_EQ(DecodeStaticMacro(table, {4, static_cast<std::uint8_t>(code)}).kind,
                  MacroKind::Text)
            << code;
    // Right Shift toggles the shift state as left Shift does.
    EXPECT_EQ(DecodeStaticMacro(table, {155, 4, 155, 4}).text, "Aa");
}

TEST(StaticItems, EveryNamedCodeRoundTripsAndUnknownNamesAreReported) {
    const auto table = Yrk();
    Bytes all;
    for (int code = 0; code < 255; ++code)
        if (!table[static_cast<size_t>(code)].empty())
            all.push_back(static_cast<std::uint8_t>(code));
    const auto decoded = DecodeStaticMacro(table, all);
    ASSERT_EQ(decoded.items.size(), all.size());
    const auto encoded = EncodeStaticItems(table, decoded.items);
    EXPECT_EQ(encoded.bytes, all);
    EXPECT_TRUE(encoded.unknown.empty());

    // 0xFF ("Empty") is free space in the region and can never be stored.
    const auto bad = EncodeStaticItems(table, {"A", "Nope", "Empty", "", "Shift/L", "Europe 2"});
    EXPECT_EQ(bad.bytes, (Bytes{4, 151}));
    EXPECT_EQ(bad.unknown, (std::vector<int>{1, 2, 3, 5}));
}

// A list short or long finds each name's smallest code, as KeyCodeOfName does: a name that two
// codes carry, names no code carries, an empty item and "Empty".
TEST(StaticItems, ListsOfAnyLengthTakeTheSmallestCodeOfAName) {
    KeyNameTable table = Yrk();
    table[200] = "A";  // also code 4
    const std::vector<std::string> names = {"A", "Nope", "Empty", "", "Shift/L", "Z", "a", "F12"};
    for (const size_t length : {size_t{3}, names.size(), size_t{15}, size_t{16}, size_t{300}}) {
        std::vector<std::string> items;
        for (size_t i = 0; i < length; ++i) items.push_back(names[i * 5 % names.size()]);
        Bytes bytes;
        std::vector<int> unknown;
        for (size_t i = 0; i < items.size(); ++i) {
            const int code = items[i].empty() ? -1 : KeyCodeOfName(table, items[i]);
            if (code < 0 || code == 0xFF)
                unknown.push_back(static_cast<int>(i));
            else
                bytes.push_back(static_cast<std::uint8_t>(code));
        }
        const auto encoded = EncodeStaticItems(table, items);
        EXPECT_EQ(encoded.bytes, bytes) << length;
        EXPECT_EQ(encoded.unknown, unknown) << length;
    }
}

}  // namespace
}  // namespace keyloom
