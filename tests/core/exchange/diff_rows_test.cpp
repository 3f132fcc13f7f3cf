/*
 * Checks that DifferenceRows flattens the JSON difference from DiffUserData into rows, each
 * carrying a part, a layer and item number, and text for each side. Three pairs are built from
 * fresh templates. The first is a custom state with one key, one static macro and one RGB byte
 * changed. The second is an original firmware with one macro record rewritten. The third is two
 * different layouts, whose first row is the firmware. Identical states give no rows.
 */
#include "core/exchange/diff_rows.h"

#include <gtest/gtest.h>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/exchange/user_data_json.h"
#include "core/exchange/user_data_model.h"
#include "core/rgb/rgb_presets.h"
#include "core/staticmacros/static_macro_store.h"
#include "support/document_moments.h"
#include "support/image_builder.h"

namespace keyloom {
namespace {

using Part = DifferenceRow::Part;
using testing::Fresh;

// Every part of the difference becomes rows, in the difference's order, with both sides named.
TEST(DifferenceRows, FlattenEveryPartOfTheDifference) {
    EditorState a = Fresh("wrell-custom");
    EditorState b = a;
    testing::SetKey(b, 3, 1, 41);
    testing::EditImage(b, [](FirmwareImage& image) {
        StaticMacroStore store;
        ReadStaticMacrosByMarker(image, store);
        store.entries[4] = StaticMacro{{4, 5}, 7, 1};  // "ab", looping
        ASSERT_EQ(WriteStaticMacros(image, store).status, StaticWriteStatus::Written);
        image.WriteImageByte(kRgbRedAddress + 2, 0x12);
    });
    const std::vector<DifferenceRow> rows = DifferenceRows(DiffUserData(a, b, a.flags));
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].part, Part::Key);
    EXPECT_EQ(rows[0].layer, 1);
    EXPECT_EQ(rows[0].item, 3);
    EXPECT_EQ(rows[0].b, "Esc");
    // Static macro entries[4] shows as item 5, so macro items count from 1.
    EXPECT_EQ(rows[1].part, Part::StaticMacro);
    EXPECT_EQ(rows[1].item, 5);
    EXPECT_NE(rows[1].b.find("delay 7, loop"), std::string::npos) << rows[1].b;
    // The byte at kRgbRedAddress + 2 shows as preset 3.
    EXPECT_EQ(rows[2].part, Part::RgbPreset);
    EXPECT_EQ(rows[2].item, 3);
    EXPECT_NE(rows[2].a, rows[2].b);
    // Only key differences are counted, so three rows still give a count of 1.
    EXPECT_EQ(DifferingKeyCount(DiffUserData(a, b, a.flags)), 1);

    // Original firmwares differ in their macro records; another layout shows as the firmware.
    EditorState orvane = Fresh("orvane");
    EditorState changed = orvane;
    // Record slot 2 is read, changed and written back; it shows as item 3.
    MacroRecordData macro = ReadMacroRecord(changed.image(), changed.firmwareType(), 2);
    macro.lengthByte = 1;
    macro.pairs = {{0, 4}};
    testing::EditImage(changed, [&](FirmwareImage& image) {
        ASSERT_TRUE(WriteMacroRecord(image, changed.firmwareType(), 2, macro));
    });
    const auto macroRows = DifferenceRows(DiffUserData(orvane, changed, orvane.flags));
    ASSERT_EQ(macroRows.size(), 1u);
    EXPECT_EQ(macroRows[0].part, Part::Macro);
    EXPECT_EQ(macroRows[0].item, 3);

    const auto firmwareRows = DifferenceRows(DiffUserData(a, Fresh("hesk-custom"), a.flags));
    ASSERT_FALSE(firmwareRows.empty());
    EXPECT_EQ(firmwareRows[0].part, Part::Firmware);
    EXPECT_EQ(firmwareRows[0].a, "Yrk Custom, Wrell Custom");
    EXPECT_EQ(firmwareRows[0].b, "Yrk Custom, Hesk Custom");
    EXPECT_TRUE(DifferenceRows(DiffUserData(a, a, a.flags)).empty());
}

}  // namespace
}  // namespace keyloom
