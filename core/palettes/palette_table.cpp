/*
 * Builds the Original and Yrk Custom key palettes as flat lists of PaletteItem positioned in
 * twips, and sets per-code visibility for them. Build lays out a shared full-size keyboard block
 * row by row, then headed groups of entries, then entries placed on their own. Each palette is
 * built on its first use and kept in a function-local static. InitialPaletteStates turns a palette
 * into a table indexed by key code. PreparePaletteRules then hides, shows, enables or disables
 * codes in those tables for a firmware and layout, and it reports which palette to show and which
 * codes to recaption.
 */
#include "core/palettes/palette_table.h"

#include <initializer_list>
#include <span>

#include "core/catalogue/catalogue.h"

namespace keyloom {

namespace {

constexpr int kGap = -2;  // a block entry that only moves the next key right

// One key of the keyboard block: its code and width in quarter units, or a gap.
struct BlockKey {
    int code;
    // Four quarters make one 480-twip key unit.
    int quarters = 4;
    int rows = 1;  // 2 for the keypad's tall keys
};

struct BlockRow {
    // Row tops in twips: 0, then 480, then 360 per row, the same steps as kFunctionRowStepTwips
    // and kRowStepTwips.
    int top;
    std::initializer_list<BlockKey> keys;
};

// The full-size keyboard that opens both palettes, as the original firmwares number it.
// The Yrk Custom palette is the same with its own modifier codes (see YrkModifier).
const BlockRow kKeyboardBlock[] = {
    {0, {{41},      {kGap, 4}, {58}, {59},      {60},      {61},   {kGap, 2}, {62},
         {63},      {64},      {65}, {kGap, 2}, {66},      {67},   {68},      {69},
         {kGap, 1}, {70},      {71}, {72},      {kGap, 1}, {0, 16}}},
    {480, {{53}, {30},    {31},      {32}, {33}, {34}, {35},      {36}, {37}, {38}, {39}, {45},
           {46}, {42, 8}, {kGap, 1}, {73}, {74}, {75}, {kGap, 1}, {83}, {84}, {85}, {86}}},
    {840,
     {{43, 6}, {20},    {26},      {8},  {21}, {23}, {28},      {24}, {12}, {18}, {19},      {47},
      {48},    {49, 6}, {kGap, 1}, {76}, {77}, {78}, {kGap, 1}, {95}, {96}, {97}, {87, 4, 2}}},
    {1200,
     {{57, 7},
      {4},
      {22},
      {7},
      {9},
      {10},
      {11},
      {13},
      {14},
      {15},
      {51},
      {52},
      {40, 9},
      {kGap, 14},
      {92},
      {93},
      {94}}},
    {1560,
     {{225, 9},
      {29},
      {27},
      {6},
      {25},
      {5},
      {17},
      {16},
      {54},
      {55},
      {56},
      {229, 11},
      {kGap, 5},
      {82},
      {kGap, 5},
      {89},
      {90},
      {91},
      {88, 4, 2}}},
    {1920,
     {{224, 5},
      {227, 5},
      {226, 5},
      {44, 25},
      {230, 5},
      {231, 5},
      {101, 5},
      {228, 5},
      {kGap, 1},
      {80},
      {81},
      {79},
      {kGap, 1},
      {98, 8},
      {99}}},
};

// The Yrk Custom firmware numbers left Ctrl, Shift, Alt, Gui and right Ctrl, Shift, Alt, Gui
// 150..157 where the original firmwares use 224..231.
int YrkModifier(int code) {
    // For example, 225 becomes 151. Only the keyboard block goes through this mapping; the codes
    // in kYrkGroups are used as written.
    return code >= 224 && code <= 231 ? code - 74 : code;
}

// A group below the keyboard: a heading and a row of entries.
struct GroupEntry {
    int code;
    // 495 twips is one key unit plus the 15-twip border overlap.
    int width = 495;
};

struct Group {
    const char* heading;
    int top;
    int backRgb;
    PaletteText text;
    std::initializer_list<GroupEntry> entries;
};

// A single entry at a place of its own.
struct Placed {
    int code;
    int left;
    int top;
    int backRgb;
    PaletteText text;
    bool alwaysHidden;
};

// Each group is one heading plus a row of entries that starts at entriesLeft and moves right.
const Group kOriginalGroups[] = {
    {"Etc", 2520, 0x8080FF, PaletteText::White, {{232, 615}, {233, 1095}}},
    {"LED",
     3000,
     0xC0FFC0,
     PaletteText::WindowText,
     {{162}, {163}, {164}, {165}, {166}, {167}, {168}, {169}, {170}, {171}}},
    {"Macro",
     3480,
     0xFFC080,
     PaletteText::WindowText,
     {{150}, {151}, {152}, {153}, {154}, {155}, {156}, {157}, {158}, {159}, {160}, {161}}},
    {"MAC Only",
     3960,
     0xFFC0FF,
     PaletteText::WindowText,
     {{102, 735}, {105, 975}, {106, 1095}, {127, 855}, {128, 735}, {129, 855}}},
};

const Placed kOriginalPlaced[] = {
    {50, 6600, 2520, -1, PaletteText::WindowText, false},
    {100, 7080, 2520, -1, PaletteText::WindowText, false},
};

const Group kYrkGroups[] = {
    {"Etc",
     2400,
     0x8080FF,
     PaletteText::White,
     {{224}, {225}, {226}, {227}, {240}, {229}, {242, 735}, {243, 735}, {200, 735}}},
    {"D/Macro",
     2880,
     0x008000,
     PaletteText::White,
     {{160},
      {161},
      {162},
      {163},
      {164},
      {165},
      {166},
      {167},
      {168},
      {169},
      {170},
      {171},
      {172},
      {173},
      {174}}},
    {"S/Macro", 3360, 0x008080, PaletteText::White, {{180}, {181}, {182}, {183}, {184},
                                                     {185}, {186}, {187}, {188}, {189},
                                                     {190}, {191}, {192}, {193}, {194},
                                                     {195}, {196}, {197}, {198}, {199}}},
    {"Layer",
     3840,
     0x0000C0,
     PaletteText::White,
     {{220}, {221}, {222}, {223}, {230, 615}, {231, 615}}},
    {"MacroDelay",
     4320,
     0xC04000,
     PaletteText::White,
     {{144, 615}, {145, 615}, {146, 615}, {147, 615}, {148, 615}, {149, 615}}},
    {"LED",
     4800,
     0x808000,
     PaletteText::White,
     {{210},
      {211},
      {212},
      {213},
      {214},
      {215},
      {216},
      {235},
      {236},
      {232},
      {233},
      {241, 615},
      {244, 615},
      {234, 615},
      {237, 615}}},
    {"Mac Only",
     5280,
     0xC00000,
     PaletteText::White,
     {{102, 735}, {127, 735}, {128, 735}, {129, 735}}},
};

const Placed kYrkPlaced[] = {
    {103, 9120, 3840, 0x808080, PaletteText::White, false},
    {50, 9720, 3840, 0x808080, PaletteText::White, false},
    {255, 10320, 3840, 0x808080, PaletteText::White, false},
    // Dynamic macros 16..20 and LED codes 217..219 have a place but are never shown.
    {175, 8400, 4320, 0x008000, PaletteText::White, true},
    {176, 8880, 4320, 0x008000, PaletteText::White, true},
    {177, 9360, 4320, 0x008000, PaletteText::White, true},
    {178, 9840, 4320, 0x008000, PaletteText::White, true},
    {179, 10320, 4320, 0x008000, PaletteText::White, true},
    {217, 9360, 4680, 0x808000, PaletteText::White, true},
    {218, 9840, 4680, 0x808000, PaletteText::White, true},
    {219, 10320, 4680, 0x808000, PaletteText::White, true},
};

constexpr int kQuarterTwips = 120;  // a quarter of the 480-twip key unit
constexpr int kBorderOverlap = 15;  // neighbouring borders share one line

PaletteLayout Build(PaletteId id, int headingWidth, int entriesLeft, std::span<const Group> groups,
                    std::span<const Placed> placed) {
    PaletteLayout p;
    p.id = id;
    const bool yrk = id == PaletteId::YrkCustom;
    p.picture = yrk ? "picYrkKeys" : "picBHKeys";
    p.entryArray = yrk ? "lblKeyCode_YrkCustom" : "lblKeyCode_BH";
    p.headingArray = p.entryArray + "_Label";
    // Both palettes share this width; the Yrk one is taller because its groups reach down to 5280
    // instead of 3960.
    p.width = 10815;
    p.height = yrk ? 5655 : 4335;

    for (const BlockRow& row : kKeyboardBlock) {
        int x = 0;
        for (const BlockKey& k : row.keys) {
            // In the top row, 41 sits at 0 with width 495. The 4-quarter gap then moves x from 480
            // to 960, where 58 starts.
            const int span = k.quarters * kQuarterTwips;
            if (k.code != kGap) {
                PaletteItem item;
                // Only the Yrk palette renumbers the block's modifiers.
                item.code = yrk ? YrkModifier(k.code) : k.code;
                item.left = x;
                item.top = row.top;
                // Each key is 15 twips wider than its step, so neighbours share one border line.
                item.width = span + kBorderOverlap;
                // A tall keypad key (rows 2) is 375 + 360 = 735 twips high, reaching into the row
                // below.
                item.height = 375 + (k.rows - 1) * 360;
                p.items.push_back(item);
            }
            x += span;
        }
    }
    for (const Group& g : groups) {
        PaletteItem heading;
        // The heading is an item of its own that carries the group's row, colours and the given
        // width, but no code is set here.
        heading.heading = g.heading;
        heading.top = g.top;
        heading.width = headingWidth;
        heading.backRgb = g.backRgb;
        heading.text = g.text;
        p.items.push_back(heading);
        int x = entriesLeft;
        for (const GroupEntry& e : g.entries) {
            PaletteItem item;
            item.code = e.code;
            item.left = x;
            item.top = g.top;
            item.width = e.width;
            item.backRgb = g.backRgb;
            item.text = g.text;
            p.items.push_back(item);
            // In the Original Etc group, 232 starts at 1440 and 233 at 1440 + 615 - 15 = 2040.
            x += e.width - kBorderOverlap;
        }
    }
    // Placed entries keep PaletteItem's default width; alwaysHidden carries into
    // InitialPaletteStates.
    for (const Placed& e : placed) {
        PaletteItem item;
        item.code = e.code;
        item.left = e.left;
        item.top = e.top;
        item.backRgb = e.backRgb;
        item.text = e.text;
        item.alwaysHidden = e.alwaysHidden;
        p.items.push_back(item);
    }
    return p;
}

void SetHidden(PaletteStates& s, int first, int last, bool hidden) {
    // Codes the palette does not hold are skipped, so a range may span codes it lacks.
    for (int c = first; c <= last; ++c)
        if (s[c].present) s[c].hidden = hidden;
}

void SetDisabled(PaletteStates& s, std::initializer_list<int> codes, bool disabled) {
    for (int c : codes)
        if (s[c].present) s[c].disabled = disabled;
}

void SetDisabledRange(PaletteStates& s, int first, int last, bool disabled) {
    for (int c = first; c <= last; ++c)
        if (s[c].present) s[c].disabled = disabled;
}

}  // namespace

const PaletteItem* PaletteLayout::Entry(int code) const {
    // Linear search: the first item with the code wins, and the result is nullptr when none has
    // it.
    for (const auto& item : items)
        if (item.code == code) return &item;
    return nullptr;
}

const PaletteLayout& OriginalPalette() {
    // Built on the first call and kept for the rest of the program.
    static const PaletteLayout palette =
        Build(PaletteId::Original, 1335, 1440, kOriginalGroups, kOriginalPlaced);
    return palette;
}

const PaletteLayout& YrkCustomPalette() {
    static const PaletteLayout palette =
        Build(PaletteId::YrkCustom, 1095, 1200, kYrkGroups, kYrkPlaced);
    return palette;
}

const PaletteLayout& PaletteOf(PaletteId id) {
    // Any id other than YrkCustom gets the Original palette.
    return id == PaletteId::YrkCustom ? YrkCustomPalette() : OriginalPalette();
}

PaletteStates InitialPaletteStates(PaletteId id) {
    PaletteStates states{};
    for (const PaletteItem& item : PaletteOf(id).items) {
        // Items with a negative code hold no key and get no state.
        if (item.code < 0) continue;
        auto& s = states[item.code];
        s.present = true;
        // alwaysHidden entries start hidden; all others start shown and enabled, with their item's
        // width.
        s.hidden = item.alwaysHidden;
        s.width = item.width;
    }
    return states;
}

PaletteChoice PreparePaletteRules(FirmwareType firmwareType, LayoutId layoutId, const FeatureFlags& flags,
                                  PaletteStates& original, PaletteStates& yrk) {
    PaletteChoice choice;
    const FirmwareFacts* firmware = FactsOfFirmware(firmwareType);
    // Unknown firmware: a default choice comes back, and both state tables are left as they were.
    if (!firmware) return choice;
    choice.table = firmware->keyTable;
    if (firmware->original) {
        choice.shown = PaletteId::Original;
        const int ledKeys = firmware->paletteLedKeys;
        if (ledKeys == 0) {
            SetHidden(original, 163, 171, true);
            original[162].width = 990;  // takes the room of two entries
        } else {
            // With 3 LED keys, lastLed is 164, so 162..164 are shown and 165..171 hidden.
            const int lastLed = 161 + ledKeys;
            SetHidden(original, 162, lastLed, false);
            SetHidden(original, lastLed + 1, 171, true);
            // Back to one entry's width, so a 990 set earlier on the same states does not remain.
            original[162].width = 495;
        }
        choice.recaption = {162};
        return choice;
    }
    choice.shown = PaletteId::YrkCustom;
    // These ranges are enabled first, so the disables below, not an earlier call on the same
    // states, decide these codes.
    SetDisabledRange(yrk, 210, 219, false);
    SetDisabledRange(yrk, 232, 237, false);
    SetDisabled(yrk, {241, 244}, false);
    // 217..219 end up disabled and hidden for every Yrk firmware.
    SetDisabledRange(yrk, 217, 219, true);
    SetHidden(yrk, 217, 219, true);
    // The RGB keys: in RGB builds, and on keyboards that always have RGB light.
    if (!flags.RgbBuild && !AlwaysRgb(layoutId)) SetDisabled(yrk, {232, 233, 244}, true);
    // The layout's catalogue row can switch off more codes; a layout without a row adds none.
    if (const FirmwareChoice* row = ChoiceByLayout(layoutId))
        for (const int code : row->paletteOff) SetDisabled(yrk, {code}, true);
    // Both macro ranges are set on every call, like the ranges above.
    SetHidden(yrk, 175, 179, true);
    SetHidden(yrk, 180, 199, false);
    // The Yrk palette recaptions all ten LED codes 210..219, while the Original one recaptions
    // only 162.
    for (int c = 210; c <= 219; ++c) choice.recaption.push_back(c);
    return choice;
}

}  // namespace keyloom
