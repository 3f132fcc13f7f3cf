/*
 * Drives the main window's keyboard view, palette and layer controls through ViewsHarness and
 * checks the edit state after each action: key codes per layer, selected position, current layer
 * and the dirty flag. Most tests build a fresh harness and Open a firmware and layout, then click
 * keys and palette entries, use the layer lists, or call the views object directly. The dialog
 * double takes queued answers before a click and records each dialog that is shown. Other checks
 * cover pixel-level matches between the palette and its rehearsal, caption fitting, key colours
 * and their contrast, and the slice-by-slice preparation that runs through the event loop.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <cmath>

#include "forms/common/fonts.h"
#include "forms/main/views_harness.h"
#include "support/document_moments.h"
#include "support/layout_ids.h"

namespace keyloom::testing {
namespace {

// Back colours the RedMarks and Redraw tests expect for the selected key and for any other key.
const QColor kSelected(0x40, 0x40, 0x40);
const QColor kNormal(0xE0, 0xE0, 0xE0);
// The "differs from layer 0" mark: dark red on a normal key, light red on the selected one.
const QColor kMarked(0xB0, 0, 0);
// For example, 0xFF,0x99,0x99 text on the 0x40 grey has a luminance of about 0.46 against 0.051,
// giving (0.51 / 0.10) ≈ 5.1:1. kMarked on kNormal gives about 5.6:1.
const QColor kMarkedSelected(0xFF, 0x99, 0x99);

// Contrast ratio of two colours as readability guidelines define it (1:1 to 21:1).
double Contrast(const QColor& a, const QColor& b) {
    // Converts each sRGB channel from 0..1 to linear light, then weighs red, green and blue by how
    // bright each one looks.
    const auto luminance = [](const QColor& c) {
        const auto channel = [](double v) {
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.redF()) + 0.7152 * channel(c.greenF()) +
               0.0722 * channel(c.blueF());
    };
    // The 0.05 added to each side keeps pure black from dividing by zero and caps the ratio at
    // 1.05 / 0.05 = 21. Dividing the larger by the smaller makes the argument order irrelevant.
    const double x = luminance(a) + 0.05;
    const double y = luminance(b) + 0.05;
    return x > y ? x / y : y / x;
}

// Also used with the right button, which clears a key in most views.
void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, button, Qt::NoModifier, w->rect().center());
}

struct Choice {
    FirmwareType firmwareType;
    LayoutId layoutId;
};

// Every firmware and layout of File > New.
const Choice kChoices[] = {{firmware::kOrvane, layout::kOrvane},
                           {firmware::kGorsk, layout::kGorsk},
                           {firmware::kTessit, layout::kTessit},
                           {firmware::kNubra, layout::kNubra},
                           {firmware::kYrkCustom, layout::kTessitCustom},
                           {firmware::kYrkCustom, layout::kHeskCustom},
                           {firmware::kYrkCustom, layout::kBanthCirroCustom},
                           {firmware::kYrkCustom, layout::kGorskCustom},
                           {firmware::kYrkCustom, layout::kWrellCustom},
                           {firmware::kYrkCustom, layout::kOrvaneCustom}};

// Carries no state of its own. It exists only to run one test per File > New choice.
class FillKeyboard : public ::testing::TestWithParam<Choice> {};

// Clicking the first key and then palette entries in a row fills the keyboard in the order of
// its layout, and the click after the last position lands on the first again.
TEST_P(FillKeyboard, PaletteClicksFollowTheOrderAndWrap) {
    ViewsHarness h;
    h.Open(GetParam().firmwareType, GetParam().layoutId);
    // The positions in the order the selection walks after each palette assignment. order[0] is
    // the first key.
    const std::vector<int>& order = h.Layout().order;
    Click(h.Key(order[0]));
    EXPECT_EQ(h.views->FindSelectedPosition(), order[0]);

    // Nineteen codes are reused through k % 19 when a layout has more positions than that. The
    // loop makes n + 1 clicks: click k writes order[k] and moves on, and click n wraps back to
    // order[0]. For example, with n = 20, order[0] ends up holding letters[1] = 5.
    const int letters[] = {4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22};
    const int n = static_cast<int>(order.size());
    for (int k = 0; k <= n; ++k) Click(h.Entry(letters[k % 19]));

    // Starts at 1 because order[0] was overwritten by the wrapping click. Each caption and tooltip
    // must show the name of the code just stored.
    for (int k = 1; k < n; ++k) {
        const int p = order[k];
        ASSERT_EQ(h.state.keymap()[p][0], letters[k % 19]) << "position " << p << ", click " << k;
        const QString name = QString::fromStdString(h.views->KeyNames()[letters[k % 19]]);
        ASSERT_EQ(h.Key(p)->text(), name);
        ASSERT_EQ(h.Key(p)->toolTip(), name);
    }
    EXPECT_EQ(h.state.keymap()[order[0]][0], letters[n % 19])
        << "the last click wraps to the first";
    // Layer 1 must keep the value these tests expect Open to leave, 4 + position % 26: a palette
    // click writes only the current layer.
    EXPECT_EQ(h.state.keymap()[order[0]][1], 4 + order[0] % 26) << "other layers untouched";
    // After the wrap, the selection has moved on once more, to the second position.
    EXPECT_EQ(h.views->FindSelectedPosition(), order[1]);
    EXPECT_TRUE(h.state.keymapDirty());
}

INSTANTIATE_TEST_SUITE_P(AllChoices, FillKeyboard, ::testing::ValuesIn(kChoices));

TEST(MainViews, YrkCustomSelectionOutsideTheOrderContinuesAtTheFirst) {
    ViewsHarness h;
    // Hesk Custom has no key at position 6, so the selection sits on a position that the order
    // does not contain.
    h.Open(firmware::kYrkCustom, layout::kHeskCustom);  // Hesk Custom: no key at position 6
    h.state.selectedPosition = 6;
    testing::SetKey(h.state, 6, 0, 99);
    // Assigning there stores 0 instead of the entry's code. With no next position in the order,
    // the selection restarts at position 0.
    Click(h.Entry(20));
    EXPECT_EQ(h.state.keymap()[6][0], 0) << "a position without a label stores 0";
    EXPECT_EQ(h.state.selectedPosition, 0);
    EXPECT_EQ(h.views->FindSelectedPosition(), 0);
    EXPECT_TRUE(h.state.keymapDirty());

    // Before any click the Yrk Custom palette assigns to SelectedPosition's start value 0.
    ViewsHarness fresh;
    fresh.Open(firmware::kYrkCustom, layout::kTessitCustom);
    Click(fresh.Entry(20));
    EXPECT_EQ(fresh.state.keymap()[0][0], 20);
    EXPECT_EQ(fresh.state.selectedPosition, 6);
}

// The painting ahead after start-up runs in slices through the event loop: a File > New given
// meanwhile builds its own view and palette, which the preparation then leaves alone; it ends by
// itself, with nothing of it left in the window, and File > New of another layout still works.
TEST(MainViews, PreparationAheadGivesWayToANewAndEnds) {
    ViewsHarness h;
    // Three layouts are more than one slice handles, so the preparation is still running when the
    // Open arrives.
    h.views->PrepareAhead({layout::kTessitCustom, layout::kHeskCustom, layout::kOrvane});
    EXPECT_TRUE(h.views->Preparing()) << "the first slice did all of it";
    h.Open(firmware::kYrkCustom, layout::kTessitCustom);
    // Waits for the remaining slices. Exactly one palette and one view may exist afterwards, which
    // shows the preparation neither rebuilt nor left behind what Open made.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !h.views->Preparing(); }));
    EXPECT_EQ(h.window.findChildren<PaletteWidget*>().size(), 1u);
    EXPECT_EQ(h.window.findChildren<LayoutViewWidget*>().size(), 1u);
    ASSERT_NE(h.Key(0), nullptr);
    EXPECT_TRUE(h.Key(0)->isVisible());
    // An original firmware needs the second palette kind, so after this Open there are two
    // palettes.
    h.Open(firmware::kOrvane, layout::kOrvane);
    EXPECT_EQ(h.window.findChildren<PaletteWidget*>().size(), 2u);
    ASSERT_NE(h.Key(0), nullptr);
    EXPECT_TRUE(h.Key(0)->isVisible());
    // Every layout asked for already has its view, so the call must finish at once without
    // starting a slice.
    h.views->PrepareAhead({layout::kOrvane});  // all built: nothing left to prepare
    EXPECT_FALSE(h.views->Preparing());
}

// What the preparation paints for a palette, its entries drawn by one stand-in label, is pixel
// for pixel what the palette's own labels draw: the same glyphs at the same fitted sizes.
TEST(MainViews, PaletteRehearsalDrawsWhatThePaletteDraws) {
    const QFont font = KoreanFont(QStringLiteral("돋움체"), 8);
    // A code that is not a multiple of 3 gets a short mixed caption. A multiple of 3 gets a long
    // one that has to wrap, so each palette is tested with both kinds of caption.
    const auto caption = [](int code) {
        return code % 3 ? QStringLiteral("한/영 %1").arg(code)
                        : QStringLiteral("Long caption %1 wrapped").arg(code);
    };
    for (const PaletteLayout* layout : {&YrkCustomPalette(), &OriginalPalette()}) {
        PaletteWidget palette(*layout, nullptr);
        // Headings and entries get the same font the rehearsal receives; otherwise the pixels
        // could differ on fonts alone.
        for (CellLabel* label : palette.headings()) label->setFont(font);
        for (CellLabel* label : palette.entries()) {
            label->setFont(font);
            label->setText(caption(label->index()));
        }
        // The rehearsal is built from the same layout, font and caption function. Sizes are
        // compared first because images of different sizes can never be equal.
        PaletteRehearsal rehearsal(*layout, font, caption);
        ASSERT_EQ(rehearsal.size(), palette.size());
        // Both images start fully transparent, and QImage's == compares them pixel by pixel, so
        // any glyph, size or placement that differs fails.
        QImage drawn(palette.size(), QImage::Format_ARGB32_Premultiplied);
        QImage rehearsed(palette.size(), QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        rehearsed.fill(Qt::transparent);
        palette.render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        rehearsal.render(&rehearsed, QPoint(), QRegion(), QWidget::DrawChildren);
        EXPECT_TRUE(drawn == rehearsed) << layout->picture;
        // Two blank renders would also compare equal. The palette must therefore paint more than a
        // quarter of its pixels.
        int painted = 0;
        for (int y = 0; y < drawn.height(); ++y)
            for (int x = 0; x < drawn.width(); ++x) painted += qAlpha(drawn.pixel(x, y)) != 0;
        EXPECT_GT(painted, drawn.width() * drawn.height() / 4)
            << "the palette drew next to nothing";
    }
}

// Every caption stays inside its key with a margin: a long name is wrapped and, where that is not
// enough ("Europe 1", "Europe 2"), drawn in a smaller font; a name that fits keeps 8 points.
TEST(MainViews, CaptionsStayInsideTheirKeys) {
    for (const Choice& c : kChoices) {
        ViewsHarness h;
        h.Open(c.firmwareType, c.layoutId);
        SCOPED_TRACE(::testing::Message() << "layout " << c.layoutId);
        // The Yrk Custom palette is used for Yrk Custom firmware and the other palette for
        // everything else. Entries, headings and the layout's key labels are all checked together.
        PaletteWidget* palette = h.views->Palette(c.firmwareType == firmware::kYrkCustom);
        std::vector<CellLabel*> labels = palette->entries();
        labels.insert(labels.end(), palette->headings().begin(), palette->headings().end());
        const auto& keys = h.views->ViewOfLayout(c.layoutId)->labels();
        labels.insert(labels.end(), keys.begin(), keys.end());
        for (const CellLabel* label : labels) {
            // Hidden labels and labels with only blank captions have nothing to fit and are
            // skipped.
            if (label->isHidden() || label->text().trimmed().isEmpty()) continue;
            const QRect area = label->CaptionArea();
            // The caption area must be the label's rectangle inset by 2 on each side. The text's
            // bounding box, measured with the label's own fitted font and flags, must lie inside
            // it.
            EXPECT_EQ(area, label->rect().adjusted(2, 2, -2, -2)) << "border and margin";
            const QRect text = QFontMetrics(label->CaptionFont())
                                   .boundingRect(area, CellLabel::kCaptionFlags, label->text());
            EXPECT_TRUE(area.contains(text)) << label->objectName().toStdString() << " \""
                                             << label->text().toStdString() << "\"";
        }
    }
    // Two long captions that must shrink below 8 points, one in each palette, while the short
    // caption of code 4 keeps the full 8.
    ViewsHarness h;
    h.Open(firmware::kOrvane, layout::kOrvane);
    EXPECT_EQ(h.Entry(100)->text(), "Europe 2");
    EXPECT_LT(h.Entry(100)->CaptionFont().pointSizeF(), 8);
    EXPECT_EQ(h.Entry(4)->CaptionFont().pointSizeF(), 8) << "A";
    h.Open(firmware::kYrkCustom, layout::kTessitCustom);
    EXPECT_EQ(h.Entry(50)->text(), "Europe 1");
    EXPECT_LT(h.Entry(50)->CaptionFont().pointSizeF(), 8);
}

// An original firmware starts with no selected key, so a palette click has nowhere to write. This
// differs from Yrk Custom, whose selection starts at position 0.
TEST(MainViews, OriginalPaletteWithoutSelectionChangesNothing) {
    ViewsHarness h;
    h.Open(firmware::kOrvane, layout::kOrvane);
    const Keymap before = h.state.keymap();
    Click(h.Entry(20));
    EXPECT_EQ(h.state.keymap(), before);
    EXPECT_FALSE(h.state.keymapDirty());
}

TEST(MainViews, ApplyToAllLayerWritesTheFamilysLayersButNeverTheTemporaryOne) {
    struct Case {
        Choice choice;
        bool all;
        int layer;
        std::vector<int> written;
    };
    // Each case lists the layers that must receive code 30; all others must keep 99. With
    // apply-to-all on, the Tessit row writes layers 0 and 1, while Yrk Custom writes 0..6 and
    // skips layer 7. With it off, only the current layer is written, layer 7 included.
    const Case cases[] = {
        {{firmware::kTessit, layout::kTessit}, true, 1, {0, 1}},
        {{firmware::kYrkCustom, layout::kTessitCustom}, true, 3, {0, 1, 2, 3, 4, 5, 6}},
        {{firmware::kYrkCustom, layout::kTessitCustom}, false, 3, {3}},
        {{firmware::kYrkCustom, layout::kTessitCustom}, false, 7, {7}},
        {{firmware::kTessit, layout::kTessit}, false, 1, {1}},
    };
    for (const Case& c : cases) {
        ViewsHarness h;
        h.Open(c.choice.firmwareType, c.choice.layoutId);
        h.parts.cboLayer->setCurrentIndex(c.layer);
        ASSERT_EQ(h.state.currentLayer, c.layer);
        h.parts.chkApplyAllLayer->setChecked(c.all);
        // Every layer is filled with 99 after the layer choice, so any layer the click writes
        // shows up as 30.
        testing::EditKeymap(h.state, [](Keymap& keymap) {
            for (auto& layers : keymap) layers.fill(99);
        });
        // The third position of the order is selected by clicking its key before the entry is
        // clicked.
        const int p = h.Layout().order[2];
        Click(h.Key(p));
        Click(h.Entry(30));
        for (int l = 0; l < kKeymapLayers; ++l) {
            // A layer counts as written when it appears once in the case's list.
            const bool written = std::count(c.written.begin(), c.written.end(), l) == 1;
            EXPECT_EQ(h.state.keymap()[p][l], written ? 30 : 99)
                << "layout " << c.choice.layoutId << " all " << c.all << " layer " << l;
        }
    }
}

TEST(MainViews, RedMarksFollowDifferencesFromLayerZero) {
    struct Case {
        Choice choice;
        int layer;  // layer that differs from layer 0
        bool red;
    };
    // A key turns red only when the changed layer is one the marking compares with layer 0: layers
    // 1, 3 and 6 for Yrk Custom and layer 1 for Tessit. Yrk Custom's layer 7 and Tessit's layer 2
    // never mark.
    const Case cases[] = {
        {{firmware::kYrkCustom, layout::kTessitCustom}, 1, true},
        {{firmware::kYrkCustom, layout::kTessitCustom}, 3, true},
        {{firmware::kYrkCustom, layout::kTessitCustom}, 6, true},
        {{firmware::kYrkCustom, layout::kTessitCustom}, 7, false},
        {{firmware::kTessit, layout::kTessit}, 1, true},
        {{firmware::kTessit, layout::kTessit}, 2, false},
    };
    for (const Case& c : cases) {
        ViewsHarness h;
        h.Open(c.choice.firmwareType, c.choice.layoutId);
        // p stays unselected while q is highlighted, so both colour pairs are checked with the
        // same difference.
        const int p = h.Layout().order[5];
        const int q = h.Layout().order[6];
        testing::SetKey(h.state, p, c.layer, 77);
        testing::SetKey(h.state, q, c.layer, 77);
        h.views->HighlightPosition(q);
        SCOPED_TRACE(::testing::Message()
                     << "layout " << c.choice.layoutId << " layer " << c.layer);
        EXPECT_EQ(h.Key(p)->textColour() == kMarked, c.red);
        EXPECT_EQ(h.Key(p)->backColour(), kNormal);
        // The selected key keeps its dark back colour and shows light red text when it differs.
        EXPECT_EQ(h.Key(q)->backColour(), kSelected);
        EXPECT_EQ(h.Key(q)->textColour() == kMarkedSelected, c.red);
        // Marked or not, selected or not, every key reads at 4.5:1 or better.
        for (const CellLabel* key : {h.Key(p), h.Key(q)})
            EXPECT_GE(Contrast(key->textColour(), key->backColour()), 4.5);
        // Once the layers agree again the next highlight restores the normal text colour.
        testing::SetKey(h.state, p, c.layer, h.state.keymap()[p][0]);
        h.views->HighlightPosition(q);
        EXPECT_NE(h.Key(p)->textColour(), kMarked);
    }
}

TEST(MainViews, HighlightOfAPositionWithoutKeySelectsNothing) {
    // In both layouts position 0 has a key and position 6 has none.
    for (LayoutId id : {layout::kHeskCustom, layout::kOrvaneCustom}) {
        ViewsHarness h;
        h.Open(firmware::kYrkCustom, id);
        h.views->HighlightPosition(0);
        ASSERT_EQ(h.views->FindSelectedPosition(), 0);
        // A position without a key clears the selection instead of keeping the old one:
        // FindSelectedPosition reports -1. A highlight of -1 gives the same result.
        h.views->HighlightPosition(6);
        EXPECT_EQ(h.views->FindSelectedPosition(), -1) << id;
        h.views->HighlightPosition(-1);
        EXPECT_EQ(h.views->FindSelectedPosition(), -1) << id;
    }
}

TEST(MainViews, RightButtonClearsTheKeyAndMarksTheKeymapChanged) {
    ViewsHarness h;
    h.Open(firmware::kYrkCustom, layout::kWrellCustom);
    // Apply-to-all is switched on to show that the right-button clear ignores it.
    h.parts.chkApplyAllLayer->setChecked(true);
    // Selects key 7 first, so the test can check that clearing another key leaves this selection
    // in place.
    Click(h.Key(7));
    // The right button clears the current layer's code at position 13 to 0. The caption becomes a
    // single space and the tooltip becomes empty.
    Click(h.Key(13), Qt::RightButton);
    EXPECT_EQ(h.Key(13)->text(), " ");
    EXPECT_EQ(h.Key(13)->toolTip(), "");
    EXPECT_EQ(h.state.keymap()[13][0], 0);
    EXPECT_EQ(h.state.keymap()[13][1], 4 + 13) << "only the current layer, even with apply-to-all";
    EXPECT_TRUE(h.state.keymapDirty());
    EXPECT_EQ(h.views->FindSelectedPosition(), 7) << "the selection stays";

    // The Nubra view has no right-button clear.
    ViewsHarness nubra;
    nubra.Open(firmware::kNubra, layout::kNubra);
    const QString caption = nubra.Key(9)->text();
    // A right click on the Nubra view must leave the caption, the stored code and the dirty flag
    // as they were.
    Click(nubra.Key(9), Qt::RightButton);
    EXPECT_EQ(nubra.Key(9)->text(), caption);
    EXPECT_EQ(nubra.state.keymap()[9][0], 4 + 9);
    EXPECT_FALSE(nubra.state.keymapDirty());
}

TEST(MainViews, RedrawShowsTheCurrentLayerAndNothingWithoutOne) {
    ViewsHarness h;
    h.Open(firmware::kYrkCustom, layout::kBanthCirroCustom);
    // Only layer 1 holds code 44 at position 34, so a caption showing its name proves that the
    // redraw reads the chosen layer.
    testing::SetKey(h.state, 34, 1, 44);
    Click(h.Key(34));
    // Changing the list's index updates state.currentLayer and redraws the view while the selected
    // key keeps its dark back colour.
    h.parts.cboLayer->setCurrentIndex(1);  // "Layer 2"
    EXPECT_EQ(h.state.currentLayer, 1);
    EXPECT_EQ(h.Key(34)->text(), "Space bar");
    EXPECT_EQ(h.Key(34)->backColour(), kSelected) << "the redraw keeps the selection";
    // Gorsk Custom shares the view: its captions come from the same redraw.
    EXPECT_EQ(h.views->ViewOfLayout(layout::kGorskCustom),
              h.views->ViewOfLayout(layout::kBanthCirroCustom));

    // A current layer of -1 means no layer: the refresh must blank every caption of the view.
    h.state.currentLayer = -1;
    h.views->RefreshSourceView();
    for (CellLabel* label : h.views->ViewOfLayout(layout::kBanthCirroCustom)->labels())
        ASSERT_TRUE(label->text().isEmpty()) << label->objectName().toStdString();
}

TEST(MainViews, PaletteEntriesPerFirmwareAndLayout) {
    struct Case {
        Choice choice;
        std::vector<int> usable;
        std::vector<int> unusable;  // hidden or disabled
    };
    // Which palette codes are usable depends on both the firmware and the layout: the four Yrk
    // Custom layouts differ among themselves, and so do the three original firmwares.
    const Case cases[] = {
        {{firmware::kYrkCustom, layout::kWrellCustom},
         {232, 233, 244, 210, 216, 180, 199},
         {175, 179, 217, 219}},
        {{firmware::kYrkCustom, layout::kTessitCustom},
         {210, 214, 234},
         {232, 233, 244, 215, 216, 175, 217}},
        {{firmware::kYrkCustom, layout::kOrvaneCustom},
         {180, 240, 242},
         {210, 216, 232, 237, 241, 244}},
        {{firmware::kYrkCustom, layout::kGorskCustom},
         {212, 234},
         {210, 211, 213, 214, 215, 216, 232}},
        {{firmware::kYrkCustom, layout::kBanthCirroCustom}, {210, 211, 212, 214}, {213, 215, 216}},
        {{firmware::kGorsk, layout::kGorsk}, {162, 150, 232}, {163, 171}},
        {{firmware::kTessit, layout::kTessit}, {162, 166}, {167, 171}},
        {{firmware::kNubra, layout::kNubra}, {162, 164}, {165, 171}},
    };
    for (const Case& c : cases) {
        ViewsHarness h;
        h.Open(c.choice.firmwareType, c.choice.layoutId);
        SCOPED_TRACE(::testing::Message() << "layout " << c.choice.layoutId);
        for (int code : c.usable)
            EXPECT_TRUE(h.Entry(code)->isVisible() && h.Entry(code)->isEnabled()) << code;
        for (int code : c.unusable)
            EXPECT_FALSE(h.Entry(code)->isVisible() && h.Entry(code)->isEnabled()) << code;
        // A disabled or hidden entry cannot be clicked.
        Click(h.Key(h.Layout().order[0]));
        const Keymap before = h.state.keymap();
        Click(h.Entry(c.unusable.front()));
        EXPECT_EQ(h.state.keymap(), before);
    }
    ViewsHarness gorsk;
    gorsk.Open(firmware::kGorsk, layout::kGorsk);
    // The Gorsk table gives entry 162 a wider cell and its own caption. The expected bottoms of
    // the palette and view are given in twips.
    EXPECT_EQ(gorsk.Entry(162)->width(), TwipsToPixels(990));
    EXPECT_EQ(gorsk.Entry(162)->text(), "On/Off");
    EXPECT_EQ(gorsk.views->VisiblePaletteBottom(), 240 + 4335);
    EXPECT_EQ(gorsk.views->VisibleViewBottom(), 1200 + 1815);
    // The same harness is reopened on Tessit, and entry 162 takes that table's width and caption.
    gorsk.Open(
        firmware::kTessit,
        layout::kTessit);  // the Tessit table names 162 differently and it is one entry wide again
    EXPECT_EQ(gorsk.Entry(162)->width(), TwipsToPixels(495));
    EXPECT_EQ(gorsk.Entry(162)->text(), " LED 1");
}

TEST(MainViews, LayerListsAndTheirKeys) {
    ViewsHarness h;
    h.Open(firmware::kYrkCustom, layout::kTessitCustom);
    QComboBox* list = h.parts.cboLayer;
    // Yrk Custom has eight layers, with the temporary layer last. The target list has the same
    // count, and the source list starts at the first layer.
    ASSERT_EQ(list->count(), 8);
    EXPECT_EQ(list->itemText(7), "Layer Temporarily");
    EXPECT_EQ(h.parts.cboToLayer->count(), 8);
    EXPECT_EQ(list->currentText(), "Layer 1");
    EXPECT_EQ(h.state.currentLayer, 0);

    list->setFocus();
    // The list accepts no typed text: the letters, Backspace and End leave both the entry and the
    // current layer as they were.
    QTest::keyClicks(list, "Layer FN2");
    QTest::keyClick(list, Qt::Key_Backspace);
    QTest::keyClick(list, Qt::Key_End);
    EXPECT_EQ(list->currentText(), "Layer 1") << "typing changes nothing";
    EXPECT_EQ(h.state.currentLayer, 0);
    // Code 41 is put on layer 1 at position 0 before moving down, so the caption shows whether the
    // view followed the list.
    testing::SetKey(h.state, 0, 1, 41);
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(h.state.currentLayer, 1);
    EXPECT_EQ(h.Key(0)->text(), "Esc") << "the view is redrawn from the chosen layer";
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(h.state.currentLayer, 0);

    // The Layer menu chooses the layer of its name, as the list does.
    h.Find<QAction>("mnuLayerFn2")->trigger();
    EXPECT_EQ(h.state.currentLayer, 5);
    EXPECT_EQ(list->currentText(), "Layer FN2");

    // Reopening on an original firmware refills the list with its two layers and resets the
    // current layer to 0.
    h.Open(firmware::kOrvane, layout::kOrvane);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "Layer Normal");
    EXPECT_EQ(list->itemText(1), "Layer FN");
    EXPECT_EQ(h.state.currentLayer, 0);
    // Emptying the source list leaves the target list and the current layer unchanged.
    h.views->FillLayerList(firmware::kNone);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(h.parts.cboToLayer->count(), 2) << "the target list keeps its entries";
    EXPECT_EQ(h.state.currentLayer, 0);
}

TEST(MainViews, CopyLayer) {
    ViewsHarness h;
    h.Open(firmware::kYrkCustom, layout::kTessitCustom);
    // Layer 0 at each position p holds p, so the refused copy below can be compared with the
    // keymap afterwards.
    for (int p = 0; p < kKeymapPositions; ++p) testing::SetKey(h.state, p, 0, p);
    QPushButton* copy = h.Find<QPushButton>("cmdLayerCopy");

    // Source and target are equal, which gives a warning with the exclamation icon instead of the
    // question.
    Click(copy);  // both lists at "Layer 1"
    ASSERT_EQ(h.dialogs.shown.size(), 1u);
    EXPECT_EQ(h.dialogs.Last().text, "원본과 대상이 같습니다.");
    EXPECT_EQ(h.dialogs.Last().title, "레이어 복사");
    EXPECT_EQ(h.dialogs.Last().icon, DialogIcon::Exclamation);

    // Target index 4 is named "Layer FN1", as the question shows. The answer No must leave the
    // keymap untouched.
    h.parts.cboToLayer->setCurrentIndex(4);
    h.dialogs.Answer(DialogAnswer::No);
    const Keymap before = h.state.keymap();
    Click(copy);
    EXPECT_EQ(h.dialogs.Last().text,
              "Layer 1을(를) Layer FN1(으)로 복사합니다.\r\n진행하시겠습니까?");
    EXPECT_EQ(h.dialogs.Last().icon, DialogIcon::Information);
    EXPECT_EQ(h.dialogs.Last().buttons, DialogButtons::YesNo);
    EXPECT_EQ(h.dialogs.Last().defaultButton, DialogAnswer::No);
    EXPECT_EQ(h.state.keymap(), before);
    EXPECT_FALSE(h.state.keymapDirty());

    // Yes: all 256 positions are copied, the layouts' unused ones too.
    testing::EditKeymap(h.state, [](Keymap& keymap) {
        // Layer 4 gets 255 - p at every position, a pattern that layer 0 does not hold before the
        // copy.
        for (int p = 0; p < kKeymapPositions; ++p) keymap[p][4] = 255 - p;
    });
    h.parts.cboLayer->setCurrentIndex(4);  // "Layer FN1"
    h.parts.cboToLayer->setCurrentIndex(0);
    h.dialogs.Answer(DialogAnswer::Yes);
    Click(copy);
    for (int p = 0; p < kKeymapPositions; ++p) {
        ASSERT_EQ(h.state.keymap()[p][0], 255 - p) << p;
        ASSERT_EQ(h.state.keymap()[p][4], 255 - p) << p;
    }
    EXPECT_TRUE(h.state.keymapDirty());
    // Back on layer 0, position 0 now holds 255, the code the view names "Empty".
    h.parts.cboLayer->setCurrentIndex(0);
    EXPECT_EQ(h.Key(0)->text(), "Empty");  // code 255
    EXPECT_TRUE(h.dialogs.AllAnswered());
}

// A target typed into cboToLayer stays text: Enter does not add it to the list, so a name that
// matches no entry counts as the first layer.
TEST(MainViews, TypedCopyTargetIsNoNewEntry) {
    ViewsHarness h;
    // Layer 1 of the two-layer Orvane keymap holds p at each position and becomes the source.
    h.Open(firmware::kOrvane, layout::kOrvane);
    for (int p = 0; p < kKeymapPositions; ++p) testing::SetKey(h.state, p, 1, p);
    h.parts.cboLayer->setCurrentIndex(1);  // "Layer FN"
    QComboBox* target = h.parts.cboToLayer;
    target->setFocus();
    target->clearEditText();
    // The typed name is not an entry, Return leaves the list at two entries, and the text stays in
    // the edit field.
    QTest::keyClicks(target, "Layer 2");
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_EQ(target->count(), 2);
    EXPECT_EQ(target->currentText(), "Layer 2");

    h.dialogs.Answer(DialogAnswer::Yes);
    Click(h.Find<QPushButton>("cmdLayerCopy"));
    EXPECT_EQ(h.dialogs.Last().text,
              "Layer FN을(를) Layer 2(으)로 복사합니다.\r\n진행하시겠습니까?");
    // The unmatched name resolves to layer 0, which receives layer 1's codes. Layer 2 keeps its
    // starting value, so no layer was made from the typed name.
    for (int p = 0; p < kKeymapPositions; ++p) {
        ASSERT_EQ(h.state.keymap()[p][0], p) << p;
        ASSERT_EQ(h.state.keymap()[p][2], 4 + p % 26) << "layer 2 untouched, position " << p;
    }
}

TEST(MainViews, ReleasingApplyToAllMovesTheKeyboardToTheLayerList) {
    ViewsHarness h;
    h.Open(firmware::kYrkCustom, layout::kTessitCustom);
    // hasFocus is true only in the active window, so the window is activated and waited for before
    // any focus check.
    QApplication::setActiveWindow(&h.window);
    h.window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&h.window));
    // Ticking apply-to-all must hand the keyboard to the source layer list.
    Click(h.parts.chkApplyAllLayer);
    EXPECT_TRUE(h.parts.chkApplyAllLayer->isChecked());
    EXPECT_TRUE(h.parts.cboLayer->hasFocus());

    // The list swallows typing, but Tab and Shift+Tab still move the keyboard on: it is not
    // trapped there. Neither changes the layer.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_FALSE(h.parts.cboLayer->hasFocus()) << "Tab";
    h.parts.cboLayer->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_FALSE(h.parts.cboLayer->hasFocus()) << "Shift+Tab";
    EXPECT_EQ(h.parts.cboLayer->currentText(), "Layer 1");
    EXPECT_EQ(h.state.currentLayer, 0);
}

}  // namespace
}  // namespace keyloom::testing
