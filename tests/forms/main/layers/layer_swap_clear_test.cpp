// "Swap" and "Clear" beside "Copy Layer", on each firmware family's layers.

#include <gtest/gtest.h>

#include <QTest>

#include "forms/main/views_harness.h"
#include "support/layout_ids.h"

namespace keyloom::testing {
namespace {

// Fails the calling test if the widget is missing, then presses and releases the left button at
// the widget's centre. A fatal assertion here returns only from this helper, so the caller goes
// on.
void Click(QWidget* w) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
}

// One parameter row: the firmware and layout to open, how many entries the layer list must show,
// and the last layer's name as Clear's question spells it.
struct Family {
    FirmwareType firmwareType;
    LayoutId layoutId;
    int layers;
    const char* lastName;  // the last layer's name
};

// Two original firmwares with two layers and Yrk Custom on two layouts with eight layers. Every
// row runs both parameterised tests below.
const Family kFamilies[] = {
    {firmware::kOrvane, layout::kOrvane, 2, "Layer FN"},  // original firmwares: two layers
    {firmware::kGorsk, layout::kGorsk, 2, "Layer FN"},
    {firmware::kYrkCustom, layout::kTessitCustom, 8, "Layer Temporarily"},  // Yrk Custom: eight
    {firmware::kYrkCustom, layout::kOrvaneCustom, 8, "Layer Temporarily"},
};

// Each test gets a harness that is already open on the row's family, with a keymap in which every
// layer can be told apart.
class SwapAndClear : public ::testing::TestWithParam<Family> {
  protected:
    void SetUp() override {
        h.Open(GetParam().firmwareType, GetParam().layoutId);
        // Layer l of position p holds a code of its own; layer 0 holds 0xFF somewhere.
        testing::EditKeymap(h.state, [](Keymap& keymap) {
            // With l below 8, 16 * l stays under 200, so the layers of one position never share a
            // code. For example, position 1 holds 5 on layer 0 before the override, and (1 + 32) %
            // 200 + 4 = 37 on layer 2. Every value lies in 4..203.
            for (int p = 0; p < kKeymapPositions; ++p)
                for (int l = 0; l < kKeymapLayers; ++l) keymap[p][l] = (p + 16 * l) % 200 + 4;
            // 0xFF is a code the pattern never makes, so the swap check shows that it travels to
            // the other layer untouched.
            keymap[1][0] = 0xFF;
        });
        // Redraws the view so that its captions show the edited keymap and not the one Open
        // produced.
        h.views->RefreshSourceView();
    }
    ViewsHarness h;
};

TEST_P(SwapAndClear, SwapExchangesTheTwoLayersAndRefusesOneLayerWithItself) {
    // 1 for the original firmwares and 7 for Yrk Custom, so the swap always involves the first and
    // the last layer.
    const int last = GetParam().layers - 1;
    ASSERT_EQ(h.parts.cboLayer->count(), GetParam().layers);
    QPushButton* swap = h.Find<QPushButton>("cmdLayerSwap");
    ASSERT_TRUE(swap->isEnabled());

    const Keymap before = h.state.keymap();
    // Source and target both still point at the first layer, so the only result may be the
    // refusing dialog: no edit and no dirty flag.
    Click(swap);  // both lists at the first layer
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.Last().text, "원본과 대상이 같습니다.");
    EXPECT_EQ(h.dialogs.Last().title, "레이어 바꾸기");
    EXPECT_EQ(h.state.keymap(), before);
    EXPECT_FALSE(h.state.keymapDirty());

    h.parts.cboToLayer->setCurrentIndex(last);
    Click(swap);
    EXPECT_EQ(h.dialogs.shown.size(), 1u) << "Swap asks nothing: it is undone by swapping again";
    // Layers 0 and last must be exchanged at every position. For the two-layer families the inner
    // loop over the layers between them runs zero times.
    for (int p = 0; p < kKeymapPositions; ++p) {
        ASSERT_EQ(h.state.keymap()[p][0], before[p][last]) << p;
        ASSERT_EQ(h.state.keymap()[p][last], before[p][0]) << p;  // 0xFF moves unchanged
        for (int l = 1; l < last; ++l) ASSERT_EQ(h.state.keymap()[p][l], before[p][l]);
    }
    EXPECT_TRUE(h.state.keymapDirty());
    // The view shows the current layer's new keys.
    EXPECT_EQ(h.Key(h.Layout().order[0])->text(),
              QString::fromStdString(h.views->KeyNames()[before[h.Layout().order[0]][last]]));

    // A second swap with the same lists must restore the exact starting keymap.
    Click(swap);
    EXPECT_EQ(h.state.keymap(), before) << "twice is no change";
}

TEST_P(SwapAndClear, ClearEmptiesTheSourceLayerAfterTheQuestion) {
    const int last = GetParam().layers - 1;
    QPushButton* clear = h.Find<QPushButton>("cmdLayerClear");
    // Clear acts only on the source layer. The target is set to a layer that must stay intact, to
    // show that it is ignored.
    h.parts.cboLayer->setCurrentIndex(last);
    h.parts.cboToLayer->setCurrentIndex(0);  // the target plays no part
    const Keymap before = h.state.keymap();

    // The answer is queued before the click. With No, the question must still appear with a Yes/No
    // choice and No as its default, and the keymap and dirty flag must stay as they were.
    h.dialogs.Answer(DialogAnswer::No);
    Click(clear);
    EXPECT_EQ(h.dialogs.Last().text, QString::fromUtf8(GetParam().lastName) +
                                         QStringLiteral("을(를) 비웁니다.\r\n진행하시겠습니까?"));
    EXPECT_EQ(h.dialogs.Last().title, "레이어 지우기");
    EXPECT_EQ(h.dialogs.Last().buttons, DialogButtons::YesNo);
    EXPECT_EQ(h.dialogs.Last().defaultButton, DialogAnswer::No);
    EXPECT_EQ(h.state.keymap(), before);
    EXPECT_FALSE(h.state.keymapDirty());

    h.dialogs.Answer(DialogAnswer::Yes);
    Click(clear);
    // Only the source layer becomes 0, at every position including those the layout does not use.
    // All other layers keep their values.
    for (int p = 0; p < kKeymapPositions; ++p) {
        ASSERT_EQ(h.state.keymap()[p][last], 0) << p;
        for (int l = 0; l < kKeymapLayers; ++l) {
            if (l != last) {
                ASSERT_EQ(h.state.keymap()[p][l], before[p][l]);
            }
        }
    }
    EXPECT_TRUE(h.state.keymapDirty());
    // The cleared layer is the current one, so the first key shows the single-space caption of
    // code 0.
    EXPECT_EQ(h.Key(h.Layout().order[0])->text(), " ");
    // Both queued answers must have been used, one for each Clear.
    EXPECT_TRUE(h.dialogs.AllAnswered());
}

INSTANTIATE_TEST_SUITE_P(Families, SwapAndClear, ::testing::ValuesIn(kFamilies));

// Not parameterised: this test checks how Swap and Clear follow cmdLayerCopy's enabled state and
// whether the layer list has entries.
TEST(SwapAndClear, OfferedOnlyWithALayerListAndWhileCopyLayerIs) {
    ViewsHarness h;
    QPushButton* swap = h.Find<QPushButton>("cmdLayerSwap");
    QPushButton* clear = h.Find<QPushButton>("cmdLayerClear");
    // A harness with nothing opened has no layer list, so both buttons start disabled.
    EXPECT_FALSE(swap->isEnabled());
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_EQ(swap->accessibleName(), "Swap");
    EXPECT_EQ(clear->accessibleName(), "Clear");
    h.Open(firmware::kYrkCustom, layout::kHeskCustom);
    EXPECT_TRUE(swap->isEnabled());
    EXPECT_TRUE(clear->isEnabled());
    // Disabling Copy Layer must disable both buttons, and enabling it again must enable them
    // again.
    h.parts.cmdLayerCopy->setEnabled(false);
    EXPECT_FALSE(swap->isEnabled());
    EXPECT_FALSE(clear->isEnabled());
    h.parts.cmdLayerCopy->setEnabled(true);
    EXPECT_TRUE(swap->isEnabled());
    // Copy stays enabled here, yet an empty layer list alone is enough to disable both buttons.
    h.views->FillLayerList(firmware::kNone);  // no firmware: the layer list empties
    EXPECT_FALSE(swap->isEnabled());
    EXPECT_FALSE(clear->isEnabled());
}

}  // namespace
}  // namespace keyloom::testing
