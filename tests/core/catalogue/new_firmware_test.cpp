// The core steps of File > New, the Firmware Type menu and the custom Layout menu.
#include "core/catalogue/new_firmware.h"
#include "support/layout_ids.h"
#include "support/document_flags.h"

#include <gtest/gtest.h>

namespace keyloom {
namespace {

TEST(NewFirmware, SetsChoiceReadsKeymapAndClearsKeymapAndMacroFlags) {
    EditorState state;
    SetKeymapDirty(state, true);
    SetMacroDirty(state, true);
    SetRgbDirty(state, true);
    EXPECT_EQ(NewFirmware(state, *ChoiceByKey("hesk-custom")), KeymapReadStatus::Recognised);
    EXPECT_EQ(state.firmwareType(), firmware::kYrkCustom);
    EXPECT_EQ(state.layoutId(), layout::kHeskCustom);
    EXPECT_TRUE(state.keymapLoaded());
    EXPECT_FALSE(state.keymapDirty());
    EXPECT_FALSE(state.macroDirty());
    EXPECT_TRUE(state.rgbDirty());
    EXPECT_EQ(state.keymap()[0][0], 41);  // Esc
}

// Firmware Type > Tessit after New Nubra keeps the Nubra key map, which the next Save writes
// into the Tessit template.
TEST(ChangeFirmwareType, KeepsKeymapLayoutAndFlagsAndLoadsTheTemplate) {
    EditorState state;
    ASSERT_EQ(NewFirmware(state, *ChoiceByKey("nubra")), KeymapReadStatus::Recognised);
    SetKeymapDirty(state, true);
    const Keymap nubraKeys = state.keymap();

    // The window learns of the new type from the document's notice.
    bool firmwareNotice = false;
    state.Listen([&](DocumentChange change) {
        firmwareNotice = firmwareNotice || Touches(change, DocumentChange::Firmware);
    });
    ASSERT_TRUE(ChangeFirmwareType(state, firmware::kTessit));
    EXPECT_TRUE(firmwareNotice);
    EXPECT_EQ(state.firmwareType(), firmware::kTessit);
    EXPECT_EQ(state.layoutId(), layout::kNubra);
    EXPECT_EQ(state.keymap(), nubraKeys);
    EXPECT_TRUE(state.keymapDirty());
    EXPECT_EQ(state.image().LineCount(), 1317);

    ASSERT_EQ(state.WriteKeymapToImage(), KeymapWriteStatus::Written);
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 114; ++i)
            ASSERT_EQ(state.image().ReadByte(0x18B0 + 256 * j + i),
                      nubraKeys[static_cast<size_t>(i)][static_cast<size_t>(j)]);

    // Yrk Custom has no Firmware Type command; unknown types change nothing.
    const EditorState before = state;
    for (int type : {int{firmware::kYrkCustom}, int{firmware::kNone}, 1, 2, 8}) {
        EXPECT_FALSE(ChangeFirmwareType(state, static_cast<FirmwareType>(type))) << type;
        EXPECT_EQ(state.firmwareType(), before.firmwareType());
        EXPECT_EQ(state.image(), before.image());
    }
}

// Layout > Hesk Custom on a Tessit Custom image changes byte 0x57F1 and the line's checksum,
// nothing else.
TEST(ChangeCustomLayout, RewritesOnlyTheLayoutNumber) {
    EditorState state;
    ASSERT_EQ(NewFirmware(state, *ChoiceByKey("tessit-custom")), KeymapReadStatus::Recognised);
    const FirmwareImage before = state.image();
    ASSERT_TRUE(ChangeCustomLayout(state, layout::kHeskCustom));
    EXPECT_EQ(state.layoutId(), layout::kHeskCustom);
    EXPECT_EQ(state.image().Line(1407), ":1057F0000202FFFFFFFFFFFFFFFFFFFFFFFFFF01B1");
    for (int i = 0; i < kImageLineCapacity; ++i) {
        if (i == 1407) continue;
        ASSERT_EQ(state.image().Line(i), before.Line(i)) << i;
    }
    EXPECT_EQ(state.image().LineCount(), before.LineCount());

    ASSERT_TRUE(ChangeCustomLayout(state, layout::kWrellCustom));
    EXPECT_EQ(RecogniseImage(state.image(), state.flags).layoutId, layout::kWrellCustom);
}

// The ID byte belongs to Yrk Custom images only: on an original firmware (whose line 1407 may
// hold program code) and for layouts that are not custom, nothing changes.
TEST(ChangeCustomLayout, RefusesOtherImagesAndLayouts) {
    EditorState state;
    ASSERT_EQ(NewFirmware(state, *ChoiceByKey("orvane")), KeymapReadStatus::Recognised);
    const FirmwareImage orvane = state.image();
    EXPECT_FALSE(ChangeCustomLayout(state, layout::kHeskCustom));
    EXPECT_EQ(state.layoutId(), layout::kOrvane);
    EXPECT_EQ(state.image(), orvane);

    ASSERT_EQ(NewFirmware(state, *ChoiceByKey("wrell-custom")), KeymapReadStatus::Recognised);
    const FirmwareImage wrell = state.image();
    for (int id : {int{layout::kTessit}, int{layout::kNone}, 9, 16}) {
        EXPECT_FALSE(ChangeCustomLayout(state, LayoutId{id})) << id;
        EXPECT_EQ(state.layoutId(), layout::kWrellCustom);
        EXPECT_EQ(state.image(), wrell);
    }
}

}  // namespace
}  // namespace keyloom
