/*
 * Tests for the two palette layouts and the rules that pick which palette shows for a firmware and
 * layout. Geometry tests read each layout's item list directly. The caption test loads key-name
 * tables for every palette and table pairing and checks each name maps back to its code. The rule
 * tests run PreparePaletteRules on one shared pair of palette states, each firmware or layout
 * after every other one. They then read hidden, disabled and width flags straight from those
 * states.
 */
#include "core/palettes/palette_table.h"

#include <gtest/gtest.h>

#include <set>

#include "core/catalogue/catalogue.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

// Edges of an item: right and bottom are left plus width and top plus height, so they lie one past
// the last covered unit.
struct Rect {
    int l, t, r, b;
};

Rect RectOf(const PaletteItem& i) {
    return {i.left, i.top, i.left + i.width, i.top + i.height};
}

// For each palette, every item must fit the palette's width, non-negative codes must be unique,
// and no two visible items may overlap beyond a shared border.
TEST(PaletteTable, EntriesLieInsideTheBoxOnceEachAndDoNotOverlap) {
    for (const PaletteLayout* p : {&OriginalPalette(), &YrkCustomPalette()}) {
        SCOPED_TRACE(p->picture);
        std::set<int> codes;
        int bottom = 0;
        std::vector<Rect> shown;
        for (const PaletteItem& item : p->items) {
            const Rect r = RectOf(item);
            EXPECT_GE(r.l, 0);
            EXPECT_LE(r.r, p->width) << "code " << item.code << " " << item.heading;
            bottom = std::max(bottom, r.b);
            // Negative codes are exempt from the uniqueness check, so several entries may carry
            // them.
            if (item.code >= 0) {
                EXPECT_TRUE(codes.insert(item.code).second) << "code " << item.code << " twice";
            }
            // Always-hidden entries still count for the width and bottom checks but may sit under
            // visible ones.
            if (item.alwaysHidden) continue;
            // Neighbours may share their 15-twip border line, nothing more.
            for (const Rect& o : shown) {
                // Example: r.r of 1000 against o.l of 985 passes, since 985 <= 985; an o.l of 984
                // would fail.
                const bool apart =
                    r.r - 15 <= o.l || o.r - 15 <= r.l || r.b - 15 <= o.t || o.b - 15 <= r.t;
                EXPECT_TRUE(apart) << "code " << item.code << " at " << r.l << "," << r.t;
            }
            shown.push_back(r);
        }
        // The lowest item edge must equal the palette height exactly, so the height leaves no
        // unused strip.
        EXPECT_EQ(bottom, p->height);
    }
}

// Entries with top at most 1920 form the keyboard block; each must have a twin of the same
// position and width in the Yrk Custom palette.
TEST(PaletteTable, KeyboardBlockDiffersOnlyInTheModifierCodes) {
    const auto& o = OriginalPalette();
    const auto& y = YrkCustomPalette();
    int compared = 0;
    for (const PaletteItem& item : o.items) {
        if (item.code < 0 || item.top > 1920) continue;
        // Original codes 224..231 map to Yrk codes 150..157, for example 224 to 150 and 231 to
        // 157; all other codes are the same in both.
        const int yrkCode = item.code >= 224 && item.code <= 231 ? item.code - 74 : item.code;
        const PaletteItem* twin = y.Entry(yrkCode);
        ASSERT_NE(twin, nullptr) << item.code;
        EXPECT_EQ(twin->left, item.left);
        EXPECT_EQ(twin->top, item.top);
        EXPECT_EQ(twin->width, item.width);
        ++compared;
    }
    EXPECT_EQ(compared, 105);  // 104 keys of a full-size keyboard and the blank entry
    // Spot checks of sizes; Yrk codes 151 and 155 are the twins of original codes 225 and 229.
    EXPECT_EQ(o.Entry(0)->width, 1935);
    EXPECT_EQ(o.Entry(44)->width, 3015);
    EXPECT_EQ(o.Entry(87)->height, 735);
    EXPECT_EQ(y.Entry(151)->width, 1095);
    EXPECT_EQ(y.Entry(155)->width, 1335);
}

// An entry's caption is looked up again by name when it is clicked; that must give back the
// entry's own code in every table the palette is shown with.
TEST(PaletteTable, EveryCaptionNamesItsOwnEntry) {
    struct Case {
        PaletteId palette;
        KeyTableVariant table;
        LayoutId layoutId;
        bool rgb;
    };
    // Two fixed Original-palette cases, then every Yrk Custom firmware row's layout in both the
    // plain and the RGB build.
    std::vector<Case> cases = {
        {PaletteId::Original, KeyTableVariant::GorskOrvane, layout::kOrvane, false},
        {PaletteId::Original, KeyTableVariant::TessitNubra, layout::kTessit, false}};
    for (const FirmwareChoice& row : FirmwareChoices())
        if (row.firmwareType == firmware::kYrkCustom)
            for (bool rgb : {false, true})
                cases.push_back(
                    {PaletteId::YrkCustom, KeyTableVariant::YrkCustom, row.layoutId, rgb});
    for (const Case& c : cases) {
        FeatureFlags flags;
        flags.RgbBuild = c.rgb;
        const KeyNameTable names = LoadKeyNames(c.table, flags, c.layoutId);
        for (const PaletteItem& item : PaletteOf(c.palette).items) {
            if (item.code < 0 || item.alwaysHidden) continue;
            // The name table is indexed by key code.
            const std::string& name = names[item.code];
            EXPECT_FALSE(name.empty()) << "code " << item.code << " layout " << c.layoutId;
            // Looking the caption up by name must return this entry's code, not another code
            // sharing the name.
            EXPECT_EQ(KeyCodeOfName(names, name), item.code)
                << "'" << name << "' layout " << c.layoutId << " rgb " << c.rgb;
        }
    }
}

// Keeps both palettes' states across Run calls, so each run sees whatever the previous run left in
// them.
struct Prepared {
    PaletteStates original = InitialPaletteStates(PaletteId::Original);
    PaletteStates yrk = InitialPaletteStates(PaletteId::YrkCustom);
    PaletteChoice Run(FirmwareType firmwareType, LayoutId layoutId, bool rgb = false) {
        FeatureFlags flags;
        flags.RgbBuild = rgb;
        return PreparePaletteRules(firmwareType, layoutId, flags, original, yrk);
    }
    // An entry is usable only when it is neither hidden nor disabled.
    bool Usable(int code) const { return !yrk[code].hidden && !yrk[code].disabled; }
};

TEST(PaletteRules, OriginalFirmwaresShowTheirLedEntries) {
    struct Case {
        FirmwareType firmwareType;
        int lastLed;  // last LED entry shown, from 162
        int width162;
        KeyTableVariant table;
    };
    // LED entries start at 162; Tessit shows up to 166, Nubra up to 164, Gorsk and Orvane only
    // 162, which is also twice as wide there.
    const Case cases[] = {{firmware::kGorsk, 162, 990, KeyTableVariant::GorskOrvane},
                          {firmware::kOrvane, 162, 990, KeyTableVariant::GorskOrvane},
                          {firmware::kTessit, 166, 495, KeyTableVariant::TessitNubra},
                          {firmware::kNubra, 164, 495, KeyTableVariant::TessitNubra}};
    Prepared p;
    // Run every case after every other, so that nothing depends on the previous firmware.
    for (const Case& before : cases)
        for (const Case& c : cases) {
            // The result of this first run is ignored; it only sets up the state the second run
            // must overwrite.
            p.Run(before.firmwareType, layout::kNone);
            const PaletteChoice choice = p.Run(c.firmwareType, layout::kNone);
            EXPECT_EQ(choice.shown, PaletteId::Original);
            EXPECT_EQ(choice.table, c.table);
            // Example: for Nubra, lastLed is 164, so 162..164 must be shown and 165..171 hidden.
            for (int code = 162; code <= 171; ++code)
                EXPECT_EQ(p.original[code].hidden, code > c.lastLed)
                    << c.firmwareType << " after " << before.firmwareType << ": " << code;
            EXPECT_EQ(p.original[162].width, c.width162);
        }
    // Without a firmware no palette is chosen at all.
    EXPECT_FALSE(p.Run(firmware::kNone, layout::kNone).shown.has_value());
}

TEST(PaletteRules, YrkCustomEntriesByLayoutAndBuild) {
    // Disabled entries among 210..216, 232..237, 241, 244 for each layout in this build.
    struct Case {
        LayoutId layoutId;
        bool rgb;
        std::set<int> disabled;
    };
    const std::set<int> rgbOnly = {232, 233, 244};
    // The RGB build drops 232, 233 and 244 from the disabled set, as the Tessit and Orvane pairs
    // show; Wrell disables none.
    const Case cases[] = {
        {layout::kTessitCustom, false, {215, 216, 232, 233, 244}},
        {layout::kHeskCustom, false, {215, 216, 232, 233, 244}},
        {layout::kBanthCirroCustom, false, {213, 215, 216, 232, 233, 244}},
        {layout::kGorskCustom, false, {210, 211, 213, 214, 215, 216, 232, 233, 244}},
        {layout::kWrellCustom, false, {}},
        {layout::kOrvaneCustom,
         false,
         {210, 211, 212, 213, 214, 215, 216, 232, 233, 234, 235, 236, 237, 241, 244}},
        {layout::kTessitCustom, true, {215, 216}},
        {layout::kOrvaneCustom,
         true,
         {210, 211, 212, 213, 214, 215, 216, 232, 233, 234, 235, 236, 237, 241}},
    };
    Prepared p;
    for (const Case& before : cases)
        for (const Case& c : cases) {
            p.Run(firmware::kYrkCustom, before.layoutId, before.rgb);
            const PaletteChoice choice = p.Run(firmware::kYrkCustom, c.layoutId, c.rgb);
            EXPECT_EQ(choice.shown, PaletteId::YrkCustom);
            for (int code :
                 {210, 211, 212, 213, 214, 215, 216, 232, 233, 234, 235, 236, 237, 241, 244})
                EXPECT_EQ(p.yrk[code].disabled, c.disabled.count(code) == 1)
                    << "layout " << c.layoutId << " after " << before.layoutId << ": " << code;
            // These entries stay hidden for every layout and build.
            for (int code : {175, 176, 177, 178, 179, 217, 218, 219})
                EXPECT_TRUE(p.yrk[code].hidden);
            for (int code = 180; code <= 199; ++code) EXPECT_TRUE(p.Usable(code));
            // Each case asks for exactly ten entries to be recaptioned.
            EXPECT_EQ(choice.recaption.size(), 10u);
        }
}

}  // namespace
}  // namespace keyloom
