#include "forms/shared/key_board.h"

#include <initializer_list>

namespace keyloom {

namespace {

constexpr int kUnitTwips = 480;
constexpr int kKeyHeightTwips = 375;
constexpr int kRowLeftTwips = 120;
constexpr int kGap = -1;

// A key or, with vk kGap, an empty space; widths in quarter units.
struct Entry {
    const char* legend;
    int vk;
    int quarters = 4;
};

struct Row {
    int top;
    std::initializer_list<Entry> entries;
};

Entry Gap(int quarters) {
    return {"", kGap, quarters};
}

const Row kRows[] = {
    {120,
     {{"Esc", 27},  Gap(4),       {"F1", 112},  {"F2", 113},       {"F3", 114},     {"F4", 115},
      Gap(2),       {"F5", 116},  {"F6", 117},  {"F7", 118},       {"F8", 119},     Gap(2),
      {"F9", 120},  {"F10", 121}, {"F11", 122}, {"F12", 123},      Gap(1),          {"P/S", 44},
      {"S/L", 145}, {"P/B", 19},  Gap(1),       {"Hangle", 21, 5}, {"Hanja", 25, 5}}},
    {600, {{"~", 192}, {"1", 49},     {"2", 50},   {"3", 51},   {"4", 52},    {"5", 53},
           {"6", 54},  {"7", 55},     {"8", 56},   {"9", 57},   {"0", 48},    {"-", 189},
           {"=", 187}, {"B/S", 8, 8}, Gap(1),      {"Ins", 45}, {"Home", 36}, {"PgUp", 33},
           Gap(1),     {"Num", 144},  {"P/", 111}, {"P*", 106}, {"P-", 109}}},
    {960, {{"Tab", 9, 6}, {"Q", 81},      {"W", 87},   {"E", 69},   {"R", 82},   {"T", 84},
           {"Y", 89},     {"U", 85},      {"I", 73},   {"O", 79},   {"P", 80},   {"[", 219},
           {"]", 221},    {"\\", 220, 6}, Gap(1),      {"Del", 46}, {"End", 35}, {"PgDn", 34},
           Gap(1),        {"P7", 103},    {"P8", 104}, {"P9", 105}, {"P+", 107}}},
    {1320,
     {{"Caps", 20, 7},
      {"A", 65},
      {"S", 83},
      {"D", 68},
      {"F", 70},
      {"G", 71},
      {"H", 72},
      {"J", 74},
      {"K", 75},
      {"L", 76},
      {";", 186},
      {"'", 222},
      {"Enter", 13, 9},
      Gap(14),
      {"P4", 100},
      {"P5", 101},
      {"P6", 102}}},
    {1680,
     {{"Shift/L", 160, 9},
      {"Z", 90},
      {"X", 88},
      {"C", 67},
      {"V", 86},
      {"B", 66},
      {"N", 78},
      {"M", 77},
      {",", 188},
      {".", 190},
      {"/", 191},
      {"Shift/R", 161, 11},
      Gap(5),
      {"↑", 38},
      Gap(5),
      {"P1", 97},
      {"P2", 98},
      {"P3", 99},
      {"PE", 108}}},
    {2040,
     {{"Ctrl/L", 162, 5},
      {"Gui/L", 91, 5},
      {"Alt/L", 164, 5},
      {"Space bar", 32, 25},
      {"Alt/R", 165, 5},
      {"Gui/R", 92, 5},
      {"Apps", 93, 5},
      {"Ctrl/R", 163, 5},
      Gap(1),
      {"←", 37},
      {"↓", 40},
      {"→", 39},
      Gap(1),
      {"P0", 96, 8},
      {"P.", 110}}},
    {2520,
     {{"Next Track", 176, 5}, {"Prev Track", 177, 5},  {"Stop", 178},           {"Play", 179},
      {"Mute", 173},          {"Vol Up", 175},         {"Vol Down", 174},       Gap(1),
      {"Media", 181, 5},      {"Calc", 183, 5},        {"MyCom", 182, 5},       Gap(1),
      {"Sleep", 95, 5},       {"Wake", 255},           {"Email", 180, 5},       Gap(1),
      {"WWW Search", 170, 5}, {"WWW Home", 172},       {"WWW Back", 166},       {"WWW Fwd", 167},
      {"WWW Stop", 169},      {"WWW Refresh", 168, 6}, {"WWW Favorite", 171, 7}}},
};

std::vector<KeyBoardKey> Build() {
    std::vector<KeyBoardKey> keys;
    for (const Row& row : kRows) {
        int left = kRowLeftTwips;
        for (const Entry& e : row.entries) {
            const int width = e.quarters * kUnitTwips / 4;
            if (e.vk != kGap)
                keys.push_back({e.legend, e.vk, QRect(left, row.top, width + 15, kKeyHeightTwips)});
            left += width;
        }
    }
    return keys;
}

}  // namespace

const std::vector<KeyBoardKey>& TesterKeyBoard() {
    static const std::vector<KeyBoardKey> keys = Build();
    return keys;
}

}  // namespace keyloom
