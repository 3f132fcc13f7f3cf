/*
 * Checks the built-in layout views and the key position order derived from them. Each view is
 * looked up by layout id through LayoutViewOf. Its keys must fill a bounding box equal to the
 * stated picture size and cover each position once, and its order must list exactly the shown
 * positions. LoadPositionOrder copies a view's order into a fixed PositionOrder table, which
 * NextPosition and IndexInOrder then read. ParseLayoutView turns the text form into a view and
 * reports the line of the first error.
 */
#include "core/layouts/layout_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "support/layout_ids.h"

namespace keyloom {
namespace {

// Expected facts for one layout, used as the parameter of LayoutViewTest.
struct ViewCase {
    LayoutId layoutId;
    const char* picture;
    int positions;
    int width;
    int height;
};

// Each layout with its picture box, the number of keys it shows and the box size.
const ViewCase kViews[] = {
    {layout::kGorsk, "picGorsk", 63, 7215, 1815},
    {layout::kTessit, "picTessit", 101, 9255, 2295},
    {layout::kNubra, "picNubra", 24, 1935, 2175},
    {layout::kOrvane, "picOrvane", 86, 8775, 2295},
    {layout::kTessitCustom, "picTessitCustom", 101, 9255, 2295},
    {layout::kHeskCustom, "picHeskCustom", 89, 8775, 2295},
    {layout::kBanthCirroCustom, "picBanthCirro", 63, 7215, 1815},
    {layout::kGorskCustom, "picBanthCirro", 63, 7215, 1815},
    {layout::kWrellCustom, "picWrellCustom", 84, 7695, 2175},
    {layout::kOrvaneCustom, "picOrvaneCustom", 86, 8775, 2295},
};

class LayoutViewTest : public ::testing::TestWithParam<ViewCase> {};

TEST_P(LayoutViewTest, PictureIsTheBoundingBoxAndOrderCoversEachKeyOnce) {
    const ViewCase& c = GetParam();
    const LayoutView* view = LayoutViewOf(c.layoutId);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->picture, c.picture);
    EXPECT_EQ(static_cast<int>(view->keys.size()), c.positions);

    // The furthest right and bottom key edges must equal the stated width and height, so the
    // picture is exactly the keys' bounding box, with no margin.
    int right = 0, bottom = 0;
    std::set<int> shown;
    for (const LayoutKey& k : view->keys) {
        EXPECT_GE(k.left, 0);
        EXPECT_GE(k.top, 0);
        right = std::max(right, k.left + k.width);
        bottom = std::max(bottom, k.top + k.height);
        // std::set::insert reports false for a duplicate, which catches a position drawn twice.
        EXPECT_TRUE(shown.insert(k.position).second) << "position " << k.position << " twice";
        EXPECT_LE(k.position, view->resetLast);
    }
    EXPECT_EQ(right, c.width);
    EXPECT_EQ(bottom, c.height);
    EXPECT_EQ(view->width, c.width);
    EXPECT_EQ(view->height, c.height);

    // Equal size and equal sets together mean the order lists each shown position exactly once and
    // nothing else.
    EXPECT_EQ(view->order.size(), shown.size());
    EXPECT_EQ(std::set<int>(view->order.begin(), view->order.end()), shown);
}

INSTANTIATE_TEST_SUITE_P(AllLayouts, LayoutViewTest, ::testing::ValuesIn(kViews));

TEST(LayoutTable, EveryEmbeddedViewParsesAndLayoutsWithoutViewHaveNone) {
    // Ten layouts have view cases, but two of them share a view, which leaves nine distinct views.
    EXPECT_EQ(BuiltinLayoutViews().size(), 9u);
    // Ids without a view give nullptr.
    for (int id : {0, 1, 4, 9, 16, 255}) EXPECT_EQ(LayoutViewOf(LayoutId{id}), nullptr) << id;
    EXPECT_EQ(LayoutViewOf(layout::kBanthCirroCustom), LayoutViewOf(layout::kGorskCustom));
}

TEST(LayoutTable, GeometryOfWideKeysGapsAndTheFunctionRowStep) {
    // Orvane: Esc, one unit of gap, F1; the second row 480 below the first, then 360 apart.
    const LayoutView* orvane = LayoutViewOf(layout::kOrvane);
    ASSERT_NE(orvane, nullptr);
    // F1 starts at 480 (Esc) + 480 (gap) = 960. Keys measure 15 more than their steps: 495 for one
    // unit of 480, and 375 for a row step of 360.
    const LayoutKey* f1 = orvane->KeyAt(17);
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->left, 960);
    EXPECT_EQ(f1->width, 495);
    EXPECT_EQ(f1->height, 375);
    EXPECT_EQ(orvane->KeyAt(4)->top, 480);
    // Key 3 sits one 360 step below key 4, at 480 + 360 = 840.
    EXPECT_EQ(orvane->KeyAt(3)->top, 840);
    const LayoutKey* space = orvane->KeyAt(30);
    EXPECT_EQ(space->width, 7 * 480 + 15);
    EXPECT_EQ(space->left, 720 + 480 + 720);  // Ctrl/L 1.5, Gui/L 1, Alt/L 1.5
    // 1920 = 480 + 4 × 360: the function row step, then four regular rows.
    EXPECT_EQ(space->top, 1920);
    // Gorsk has no separate function row: rows 360 apart from the top.
    EXPECT_EQ(LayoutViewOf(layout::kGorsk)->KeyAt(1)->top, 360);
    // Legends may be punctuation.
    EXPECT_EQ(orvane->KeyAt(49)->legend, ",");
    EXPECT_EQ(LayoutViewOf(layout::kTessit)->KeyAt(35)->legend, "Space bar");
}

TEST(LayoutTable, PositionOrderTableAndAutoAdvance) {
    PositionOrder table{};
    // Filled with 7 so that an untouched table can be told apart from a loaded one.
    table.fill(7);
    EXPECT_FALSE(LoadPositionOrder(LayoutId{9}, table));
    EXPECT_EQ(table[100], 7) << "a layout without a view leaves the table unchanged";

    ASSERT_TRUE(LoadPositionOrder(layout::kOrvane, table));  // Orvane: 86 positions
    // After loading, entries 0 to 85 hold the 86-position order from 5 to 96. Entry 86 repeats the
    // first position, and every entry after it up to 256 is 0.
    EXPECT_EQ(table[0], 5);
    EXPECT_EQ(table[85], 96);
    EXPECT_EQ(table[86], 5);
    for (int i = 87; i < 257; ++i) ASSERT_EQ(table[i], 0) << i;

    struct Step {
        LayoutId layoutId;
        int from, to;
    };
    // Each step reloads the table for its layout. Both the last position and a position missing
    // from the order go on to the first entry.
    const Step steps[] = {
        {layout::kOrvane, 96, 5},       // last of the order → first
        {layout::kOrvane, 200, 5},      // not in the order → first
        {layout::kOrvane, 5, 17},       // Esc → F1
        {layout::kOrvane, 0, 6},        // Ctrl/L lies inside the order, not at its start
        {layout::kNubra, 23, 0},        // Nubra last → first
        {layout::kGorsk, 82, 0},        // Gorsk
        {layout::kGorskCustom, 82, 0},  // Gorsk Custom shares the Gorsk order
        {layout::kHeskCustom, 0, 12},   // Hesk has no key at 6
        {layout::kWrellCustom, 89, 0},  // Wrell ends with Right
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(LoadPositionOrder(s.layoutId, table));
        EXPECT_EQ(NextPosition(table, s.from), s.to) << s.layoutId << ": " << s.from;
    }
    // A position found in no order gives -1.
    EXPECT_EQ(IndexInOrder(table, 1000), -1);
}

TEST(LayoutTable, ParserNamesTheBadLine) {
    struct Bad {
        const char* text;
        const char* line;
    };
    // Each text must fail at the named line. The errors are a key before any row, a width of 1.3,
    // the same key number twice, key number 300, a non-numeric size, and an unknown keyword.
    const Bad cases[] = {
        {"picture p\nlabels l\nsize 1 1\nkey 1 1 A\n", "line 4"},
        {"picture p\nlabels l\nsize 1 1\nrow\nkey 1 1.3 A\n", "line 5"},
        {"picture p\nlabels l\nsize 1 1\nrow\nkey 1 1 A\nkey 1 1 B\n", "line 6"},
        {"picture p\nlabels l\nsize 1 1\nrow\nkey 300 1 A\n", "line 5"},
        {"picture p\nlabels l\nsize x 1\n", "line 3"},
        {"picture p\nbogus\n", "line 2"},
    };
    for (const Bad& b : cases) {
        std::string error;
        EXPECT_FALSE(ParseLayoutView("t", b.text, &error)) << b.text;
        EXPECT_NE(error.find(b.line), std::string::npos) << error;
    }
    std::string error;
    // A row holding only a gap also fails. A key 2.25 wide followed by an order line parses, here
    // without an error string being passed.
    EXPECT_FALSE(ParseLayoutView("t", "picture p\nlabels l\nsize 1 1\nrow\ngap 1\n", &error));
    EXPECT_TRUE(
        ParseLayoutView("t", "picture p\nlabels l\nsize 1 1\nrow\nkey 3 2.25 Shift\norder 3\n"));
}

}  // namespace
}  // namespace keyloom
