/*
 * Checks the key name tables of each variant and the virtual-key tables. It covers exact name
 * lookup, the codes where variants name keys differently, and how flags and layout change the
 * names at codes 210 and 213. It also covers the character each code types with or without shift,
 * and the mapping back from a character to a code. Each test builds its tables once with
 * LoadKeyNames or LoadVkTable and then only reads them, by index or by lookup.
 */
#include <gtest/gtest.h>

#include "core/keys/key_names.h"
#include "core/keys/vk_table.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

// Layout and flags default to none, which gives the table that the variant alone decides.
KeyNameTable Load(KeyTableVariant v, LayoutId layoutId = layout::kNone, FeatureFlags flags = {}) {
    return LoadKeyNames(v, flags, layoutId);
}

TEST(KeyNames, LookupByExactName) {
    const auto yrk = Load(KeyTableVariant::YrkCustom);
    const auto tessit = Load(KeyTableVariant::TessitNubra);
    EXPECT_EQ(KeyCodeOfName(yrk, "Empty"), 255);
    // Lookup is exact: a name missing from a variant gives -1. The leading blank of " Mac 1" is
    // part of the name, and case matters, as "space bar" shows.
    EXPECT_EQ(KeyCodeOfName(yrk, "Europe 2"), -1);
    // The empty name finds code 1, even though code 255 of this table is also named "", as the
    // next test shows.
    EXPECT_EQ(KeyCodeOfName(tessit, ""), 1);
    EXPECT_EQ(KeyCodeOfName(tessit, " Mac 1"), 150);
    EXPECT_EQ(KeyCodeOfName(tessit, "Mac 1"), -1);
    EXPECT_EQ(KeyCodeOfName(tessit, "Europe 2"), 100);
    EXPECT_EQ(KeyCodeOfName(tessit, "→"), 79);
    EXPECT_EQ(KeyCodeOfName(yrk, "Space bar"), 44);
    EXPECT_EQ(KeyCodeOfName(yrk, "space bar"), -1);
}

TEST(KeyNames, VariantsDifferWhereTheyShould) {
    const auto capture = Load(KeyTableVariant::Capture);
    const auto tessit = Load(KeyTableVariant::TessitNubra);
    const auto gorsk = Load(KeyTableVariant::GorskOrvane);
    const auto yrk = Load(KeyTableVariant::YrkCustom);
    EXPECT_EQ(capture[53], "~");
    EXPECT_EQ(yrk[53], "`");
    EXPECT_EQ(capture[200], " Mac 0");
    EXPECT_EQ(capture[212], " Mac 12");
    EXPECT_EQ(capture[255], "Empty");
    EXPECT_EQ(tessit[255], "");
    EXPECT_EQ(tessit[162], " LED 1");
    EXPECT_EQ(gorsk[162], "On/Off");
    EXPECT_EQ(tessit[171], " LED 10");
    EXPECT_EQ(tessit[233], "FN Toggle");
    EXPECT_EQ(yrk[160], "DM01");
    EXPECT_EQ(yrk[199], "SM20");
    EXPECT_EQ(yrk[100], "");
    EXPECT_EQ(yrk[49], "\\");
}

TEST(KeyNames, LedNamesOfTheYrkTable) {
    FeatureFlags rgbOnly;
    rgbOnly.RgbBuild = true;
    rgbOnly.EnableWrellCustom = false;
    // Code 210 reads "R Mode" except for Tessit Custom with default flags. Code 213 reads "LED
    // Pad" except for Wrell Custom with default flags.
    const struct {
        FeatureFlags flags;
        LayoutId layoutId;
        const char* n210;
        const char* n213;
    } cases[] = {
        {FeatureFlags{}, layout::kWrellCustom, "R Mode", "LED Func"},
        {FeatureFlags{}, layout::kTessitCustom, "LED Func", "LED Pad"},
        {rgbOnly, layout::kTessitCustom, "R Mode", "LED Pad"},
        {rgbOnly, layout::kWrellCustom, "R Mode", "LED Pad"},
    };
    for (const auto& c : cases) {
        const auto t = LoadKeyNames(KeyTableVariant::YrkCustom, c.flags, c.layoutId);
        EXPECT_EQ(t[210], c.n210) << c.layoutId;
        EXPECT_EQ(t[213], c.n213) << c.layoutId;
    }
}

TEST(KeyChars, CharOfKeyCode) {
    const auto t = Load(KeyTableVariant::YrkCustom);
    const struct {
        bool shift;
        int code;
        const char* text;
    } cases[] = {{false, 4, "a"},       {true, 4, "A"},  {true, 31, "@"},  {false, 31, "2"},
                 {false, 40, ""},       {true, 50, ""},  {true, 52, "\""}, {false, 0, " "},
                 {true, 150, "Ctrl/L"}, {true, 56, "?"}, {true, 49, "|"}};
    for (const auto& c : cases) EXPECT_EQ(CharOfKeyCode(t, c.shift, c.code), c.text) << c.code;
}

TEST(KeyChars, KeyCodeOfCharRoundTripsEveryTypableCharacter) {
    const auto t = Load(KeyTableVariant::YrkCustom);
    EXPECT_EQ(KeyCodeOfChar(t, "0"), (ShiftedKey{false, 39}));
    EXPECT_EQ(KeyCodeOfChar(t, "?"), (ShiftedKey{true, 56}));
    // A character that no key types gives {false, 0}, both for a non-ASCII letter and for a tab.
    EXPECT_EQ(KeyCodeOfChar(t, "가"), (ShiftedKey{false, 0}));
    EXPECT_EQ(KeyCodeOfChar(t, "\t"), (ShiftedKey{false, 0}));
    EXPECT_EQ(KeyCodeOfChar(t, " "), (ShiftedKey{false, 44}));
    // Codes 4 to 56 are tried in both shift states. Names that are not a single character, such as
    // an empty text, cannot be typed and are skipped.
    for (int code = 4; code <= 56; ++code) {
        for (bool shift : {false, true}) {
            const std::string ch = CharOfKeyCode(t, shift, code);
            // Code 44 is skipped because " " is fixed above to map to the unshifted 44. A shifted
            // 44 that also gave one character could therefore not round-trip.
            if (ch.size() != 1 || code == 44) continue;
            EXPECT_EQ(KeyCodeOfChar(t, ch), (ShiftedKey{shift, code})) << ch;
        }
    }
}

TEST(VkTable, VariantsMapModifiersToTheirOwnTables) {
    const auto yrk = LoadVkTable(VkTableVariant::YrkCustom);
    const auto capture = LoadVkTable(VkTableVariant::Capture);
    // The two variants send virtual key 160 to different codes, and each of those codes is named
    // "Shift/L" in its own variant's table.
    EXPECT_EQ(capture[160], 104);
    EXPECT_EQ(Load(KeyTableVariant::Capture)[104], "Shift/L");
    EXPECT_EQ(yrk[160], 151);
    EXPECT_EQ(Load(KeyTableVariant::YrkCustom)[151], "Shift/L");
    // A code of 0 means the variant maps that virtual key to nothing. 173 is the only case where
    // both variants map the key, but to different codes.
    const struct {
        int vk, yrkCode, captureCode;
    } cases[] = {{65, 4, 4},    {48, 39, 39},  {13, 40, 40},   {96, 98, 98},    {111, 84, 84},
                 {192, 53, 53}, {222, 52, 52}, {21, 141, 141}, {173, 127, 128}, {95, 0, 114},
                 {255, 0, 115}, {166, 0, 119}, {172, 0, 118},  {183, 0, 132},   {7, 0, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(yrk[static_cast<size_t>(c.vk)], c.yrkCode) << c.vk;
        EXPECT_EQ(capture[static_cast<size_t>(c.vk)], c.captureCode) << c.vk;
    }
}

}  // namespace
}  // namespace keyloom
