#include "forms/shared/key_board.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "core/keys/key_names.h"
#include "core/keys/vk_table.h"

namespace keyloom {
namespace {

TEST(TesterKeyBoard, HoldsTheKeysOnceEachWithTheCaptureTablesNames) {
    const auto& keys = TesterKeyBoard();
    ASSERT_EQ(keys.size(), 126u);
    const KeyNameTable names = LoadKeyNames(KeyTableVariant::Capture, FeatureFlags{}, layout::kNone);
    const VkTable vk = LoadVkTable(VkTableVariant::Capture);
    std::set<int> seen;
    for (const KeyBoardKey& key : keys) {
        EXPECT_TRUE(seen.insert(key.vk).second) << "twice: " << key.vk;
        // The caption a key gets when a tester opens is the legend it stands for.
        EXPECT_EQ(names[vk[key.vk]], key.legend) << key.vk;
    }
}

TEST(TesterKeyBoard, PlacesKeysByUnitsAndGaps) {
    const struct {
        int vk;
        double units;  // from the row's start
        int top, width;
    } cases[] = {
        {27, 0, 120, 495},        // Esc, first key
        {112, 2, 120, 495},       // F1 after a gap of one unit
        {21, 18.5, 120, 615},     // Hangle, 1.25 units
        {8, 13, 600, 975},        // B/S, 2 units
        {220, 13.5, 960, 735},    // backslash, 1.5 units
        {13, 12.75, 1320, 1095},  // Enter, 2.25 units
        {100, 18.5, 1320, 495},   // P4 after a gap of 3.5
        {38, 16.25, 1680, 495},   // up arrow
        {108, 21.5, 1680, 495},   // keypad Enter
        {32, 3.75, 2040, 3015},   // Space bar, 6.25 units
        {110, 20.5, 2040, 495},   // P., under P3
        {171, 22.25, 2520, 855},  // WWW Favorite, last of the media row
    };
    for (const auto& c : cases) {
        const auto& keys = TesterKeyBoard();
        const auto it = std::find_if(keys.begin(), keys.end(),
                                     [&](const KeyBoardKey& k) { return k.vk == c.vk; });
        ASSERT_NE(it, keys.end()) << c.vk;
        EXPECT_EQ(it->twips, QRect(static_cast<int>(120 + c.units * 480), c.top, c.width, 375))
            << c.vk;
    }
}

}  // namespace
}  // namespace keyloom
