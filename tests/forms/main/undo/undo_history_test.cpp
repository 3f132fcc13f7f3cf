#include "forms/main/undo/undo_history.h"

#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <functional>

#include "core/exchange/user_data_json.h"
#include "core/rgb/rgb_presets.h"
#include "core/staticmacros/static_macro_store.h"
#include "forms/common/language.h"
#include "forms/main/command_host.h"
#include "forms/main/undo/edit_window.h"
#include "support/document_flags.h"
#include "support/document_moments.h"
#include "support/image_builder.h"

namespace keyloom::testing {
namespace {

struct StepCase {
    const char* name;
    const char* start;                         // File > New of this choice first
    std::function<void(EditWindow&)> prepare;  // state before the step (flags, files, lists)
    std::function<void(EditWindow&)> step;     // the change
    const char* undoCaption;                   // Edit menu entry afterwards
};

void Yes(EditWindow& w) {
    w.dialogs.Answer(DialogAnswer::Yes);
}

const StepCase kSteps[] = {
    {"palette assignment", "tessit-custom", nullptr,
     [](EditWindow& w) {
         w.Click("lblMatrix_TessitCustom_35");
         w.Click("lblKeyCode_YrkCustom_41");
     },
     "배정 취소: Layer 1, Space bar → Esc (&U)"},
    {"assignment to all layers", "wrell-custom",
     [](EditWindow& w) { w.window->parts().chkApplyAllLayer->setChecked(true); },
     [](EditWindow& w) {
         w.Click("lblMatrix_WrellCustom_20");
         w.Click("lblKeyCode_YrkCustom_58");
     },
     "배정 취소: 모든 레이어, E → F1 (&U)"},
    {"original palette", "orvane", [](EditWindow& w) { SetMacroDirty(w.state, true); },
     [](EditWindow& w) {
         w.Click("lblMatrix_Orvane_5");
         w.Click("lblKeyCode_BH_4");
     },
     "배정 취소: Layer Normal, Esc → A (&U)"},
    {"right-button clear", "hesk-custom", nullptr,
     [](EditWindow& w) { w.Click("lblMatrix_HeskCustom_13", Qt::RightButton); },
     "키 지우기 취소: Layer 1, 2 (&U)"},
    {"layer copy", "tessit-custom",
     [](EditWindow& w) {
         testing::SetKey(w.state, 3, 0, 41);
         w.window->parts().cboToLayer->setCurrentIndex(4);
     },
     [](EditWindow& w) {
         Yes(w);
         w.Click("cmdLayerCopy");
     },
     "Copy Layer 취소: Layer 1 → Layer FN1 (&U)"},
    {"layer swap", "gorsk", [](EditWindow& w) { w.window->parts().cboToLayer->setCurrentIndex(1); },
     [](EditWindow& w) { w.Click("cmdLayerSwap"); }, "Swap 취소: Layer Normal ↔ Layer FN (&U)"},
    {"layer clear", "banth-cirro-custom",
     [](EditWindow& w) { w.window->parts().cboLayer->setCurrentIndex(7); },
     [](EditWindow& w) {
         Yes(w);
         w.Click("cmdLayerClear");
     },
     "Clear 취소: Layer Temporarily (&U)"},
    {"Data Load", "tessit-custom",
     [](EditWindow& w) {
         // Another layout's file; unsaved key map changes that the question lets go.
         FirmwareImage file = TemplateOf("hesk-custom");
         file.WriteImageByte(0x6C00, 0x29);
         w.folder.Write("hesk.hex", ImageText(file));
         SetKeymapDirty(w.state, true);
     },
     [](EditWindow& w) {
         Yes(w);
         w.Choose(QStringLiteral("hesk.hex"));
         w.Trigger("mnuLoadKeymap");
     },
     "Data Load 취소 (&U)"},
    {"Firmware Type", "gorsk", [](EditWindow& w) { testing::SetKey(w.state, 7, 1, 58); },
     [](EditWindow& w) { w.Trigger("mnuAddressTessit"); }, "Firmware Type 취소: Tessit v1.9a (&U)"},
    {"Layout", "tessit-custom", nullptr, [](EditWindow& w) { w.Trigger("mnuLayoutHeskCustom"); },
     "Layout 취소: Hesk Custom (&U)"},
    {"a tool window's change through the host", "wrell-custom", nullptr,
     [](EditWindow& w) {
         const auto host = MakeMainWindowHost(*w.window);
         host->RecordDocumentChange(QStringLiteral("RGB Color Preset"), [&] {
             RgbBoxTexts codes, delays;
             for (auto& c : codes) c = QStringLiteral("123456").toStdString();
             // One character assigned, not "9": MinGW's GCC 12 takes that for an overlapping copy.
             for (auto& d : delays) d.assign(1, '9');
             host->state().ApplyRgbPresets(codes, delays);
         });
     },
     "RGB Color Preset 취소 (&U)"},
    {"import", "orvane-custom",
     [](EditWindow& w) {
         EditorState source = w.state;
         testing::SetKey(source, 0, 2, 41);
         testing::EditImage(source, [](FirmwareImage& image) {
             StaticMacroStore store;
             ReadStaticMacros(image, store);
             store.entries[3].data = {0x04, 0x05, 0x06};
             WriteStaticMacros(image, store);
         });
         w.folder.Write("keys.json", ExportUserDataText(source, source.flags));
     },
     [](EditWindow& w) {
         w.Choose(QStringLiteral("keys.json"));
         w.Trigger("mnuImport");
     },
     "Import 취소: keys.json (&U)"},
};

class UndoSteps : public ::testing::TestWithParam<StepCase> {};

// Each kind of change is one step; undo puts back exactly the document, flags, caption and file
// box of before, redo exactly those of after, and the window redraws for them.
TEST_P(UndoSteps, UndoAndRedoRestoreTheExactDocument) {
    const StepCase& c = GetParam();
    EditWindow w;
    w.New(c.start);
    if (c.prepare) c.prepare(w);
    w.window->RefreshStatus();
    const DocumentState before = DocumentState::Of(*w.window, w.state);
    EXPECT_FALSE(w.Action("mnuUndo")->isEnabled());

    c.step(w);
    w.window->RefreshStatus();
    const DocumentState after = DocumentState::Of(*w.window, w.state);
    ASSERT_EQ(w.history().stack().count(), 1) << c.name;
    EXPECT_EQ(w.UndoCaption(), QString::fromUtf8(c.undoCaption));
    EXPECT_TRUE(w.Action("mnuUndo")->isEnabled());
    EXPECT_FALSE(w.Action("mnuRedo")->isEnabled());
    EXPECT_TRUE(w.dialogs.AllAnswered());

    w.Trigger("mnuUndo");
    ExpectSameDocument(DocumentState::Of(*w.window, w.state), before, "undo");
    EXPECT_EQ(w.UndoCaption(), "&Undo");
    EXPECT_FALSE(w.Action("mnuUndo")->isEnabled());
    EXPECT_EQ(w.Action("mnuRedo")->text(),
              QString::fromUtf8(c.undoCaption)
                  .replace(QStringLiteral(" 취소"), QStringLiteral(" 다시 실행"))
                  .replace(QStringLiteral("(&U)"), QStringLiteral("(&R)")));
    // The menus follow the restored firmware.
    const FirmwareFacts* facts = FactsOfFirmware(w.state.firmwareType());
    EXPECT_TRUE(w.Action(facts->typeMenuEntry)->isChecked()) << c.name;

    w.Trigger("mnuRedo");
    ExpectSameDocument(DocumentState::Of(*w.window, w.state), after, "redo");
    EXPECT_TRUE(w.Action("mnuUndo")->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(EveryKind, UndoSteps, ::testing::ValuesIn(kSteps), [](const auto& info) {
    std::string name;
    for (const char* p = info.param.name; *p; ++p)
        name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
});

TEST(UndoHistory, TheViewShowsTheRestoredKeys) {
    EditWindow w;
    w.New("tessit-custom");
    auto* key = w.Child<QLabel>("lblMatrix_TessitCustom_35");
    const QString was = key->text();
    w.Click("lblMatrix_TessitCustom_35");
    w.Click("lblKeyCode_YrkCustom_41");
    EXPECT_EQ(key->text(), "Esc");
    w.Trigger("mnuUndo");
    EXPECT_EQ(key->text(), was);
    w.Trigger("mnuRedo");
    EXPECT_EQ(key->text(), "Esc");
}

// The entries name a step in the language in force, the steps made before a switch included.
TEST(UndoHistory, EntriesFollowTheLanguage) {
    EditWindow w;
    w.New("tessit-custom");
    w.Click("lblMatrix_TessitCustom_35");
    w.Click("lblKeyCode_YrkCustom_41");
    w.window->parts().cboToLayer->setCurrentIndex(1);
    w.Click("cmdLayerSwap");
    w.Trigger("mnuUndo");
    struct KoreanAgain {
        ~KoreanAgain() { ApplyLanguage(UiLanguage::Korean); }
    } koreanAgain;
    // The windows hear of the change through posted events.
    const auto shows = [&w](const char* undo, const char* redo) {
        return QTest::qWaitFor([&] {
            return w.UndoCaption() == QString::fromUtf8(undo) &&
                   w.Action("mnuRedo")->text() == QString::fromUtf8(redo);
        });
    };
    ApplyLanguage(UiLanguage::English);
    EXPECT_TRUE(shows("&Undo Assign: Layer 1, Space bar → Esc", "&Redo Swap: Layer 1 ↔ Layer 2"))
        << w.UndoCaption().toStdString() << " / " << w.Action("mnuRedo")->text().toStdString();
    ApplyLanguage(UiLanguage::Korean);
    EXPECT_TRUE(shows("배정 취소: Layer 1, Space bar → Esc (&U)",
                      "Swap 다시 실행: Layer 1 ↔ Layer 2 (&R)"));
}

TEST(UndoHistory, NewAndOpenClearItAndAChangeThatChangesNothingIsNoStep) {
    EditWindow w;
    w.New("nubra");
    w.Click("lblMatrix_Nubra_3");
    w.Click("lblKeyCode_BH_5");
    ASSERT_EQ(w.history().stack().count(), 1);
    Yes(w);  // the changed key map
    w.New("gorsk");
    EXPECT_EQ(w.history().stack().count(), 0);
    EXPECT_FALSE(w.Action("mnuUndo")->isEnabled());

    // Copying a layer onto an equal one, or cancelling, leaves nothing to undo.
    w.window->parts().cboToLayer->setCurrentIndex(1);
    w.dialogs.Answer(DialogAnswer::No);
    w.Click("cmdLayerCopy");
    EXPECT_EQ(w.history().stack().count(), 0);

    // Nor does a Data Load whose chooser is cancelled, though its question cleared KeymapDirty
    // on the way.
    w.New("hesk-custom");
    w.Click("lblMatrix_HeskCustom_3");
    w.Click("lblKeyCode_YrkCustom_5");
    Yes(w);
    w.Trigger("mnuLoadKeymap");
    EXPECT_TRUE(w.state.keymapDirty());
    EXPECT_EQ(w.history().stack().count(), 1);

    Yes(w);
    w.New("gorsk");
    w.Click("lblMatrix_GorskV2_3");
    w.Click("lblKeyCode_BH_5");
    w.folder.Write("o.hex", ImageText(TemplateOf("orvane")));
    Yes(w);
    w.Choose(QStringLiteral("o.hex"));
    w.Trigger("mnuOpen");
    EXPECT_EQ(w.state.firmwareType(), firmware::kOrvane);
    EXPECT_EQ(w.history().stack().count(), 0);
}

// Save keeps the history and marks the saved point: there the dirty flags are clear; on either
// side of it what changed since counts as unsaved.
TEST(UndoHistory, SaveMarksThePointWithoutUnsavedChanges) {
    EditWindow w;
    w.New("hesk-custom");
    w.Click("lblMatrix_HeskCustom_20");
    w.Click("lblKeyCode_YrkCustom_41");
    ASSERT_TRUE(w.state.keymapDirty());
    w.Choose(QStringLiteral("saved.hex"));
    w.Trigger("mnuSave");
    ASSERT_FALSE(w.state.keymapDirty());
    EXPECT_EQ(w.history().stack().count(), 1) << "Save keeps the history";

    w.Trigger("mnuUndo");
    EXPECT_TRUE(w.state.keymapDirty()) << "the key map differs from the saved file again";
    // What Save named stays: the file on disk is still the one saved.
    EXPECT_EQ(w.state.currentFileName(), "saved.hex");
    EXPECT_EQ(w.window->FileLocation(), "saved.hex");
    EXPECT_FALSE(w.state.macroDirty() || w.state.rgbDirty());
    w.Trigger("mnuRedo");
    EXPECT_FALSE(w.state.keymapDirty()) << "back at the saved point";

    // A change after the save, undone: clean again.
    const auto host = MakeMainWindowHost(*w.window);
    host->RecordDocumentChange(QStringLiteral("apply static macros"), [&] {
        w.state.WriteMacros([](FirmwareImage& image, StaticMacroStore&) {
            StaticMacroStore store;
            ReadStaticMacros(image, store);
            store.entries[5].data = {0x04, 0x05};
            return WriteStaticMacros(image, store).status == StaticWriteStatus::Written;
        });
    });
    EXPECT_TRUE(w.state.macroDirty());
    EXPECT_FALSE(w.state.keymapDirty());
    w.Trigger("mnuUndo");
    EXPECT_FALSE(w.state.macroDirty() || w.state.keymapDirty() || w.state.rgbDirty());
    // Two back: the key assignment before the save is unsaved, the macros are as saved.
    w.Trigger("mnuUndo");
    EXPECT_TRUE(w.state.keymapDirty());
    EXPECT_FALSE(w.state.macroDirty());

    // A new step here drops the saved point from the history: every state counts as changed
    // where any step changed it, so nothing unsaved is thrown away without the question.
    w.Click("lblMatrix_HeskCustom_21");
    w.Click("lblKeyCode_YrkCustom_42");
    EXPECT_EQ(w.history().stack().cleanIndex(), -1);
    w.Trigger("mnuUndo");
    EXPECT_TRUE(w.state.keymapDirty()) << "the fresh template is not what was saved";
    w.Trigger("mnuRedo");
    EXPECT_TRUE(w.state.keymapDirty());
}

TEST(UndoHistory, KeepsAtMostTwoHundredSmallSteps) {
    EditWindow w;
    w.New("tessit-custom");
    w.Click("lblMatrix_TessitCustom_0");
    for (int k = 0; k < 250; ++k)
        w.Click(QStringLiteral("lblKeyCode_YrkCustom_%1").arg(4 + k % 26));
    EXPECT_EQ(w.history().stack().count(), UndoHistory::kLimit);
    // A key assignment holds a few key map entries, no image lines.
    EXPECT_LT(w.history().Bytes(), std::size_t{UndoHistory::kLimit} * 1024);
    int undone = 0;
    while (w.Action("mnuUndo")->isEnabled()) {
        w.Trigger("mnuUndo");
        ++undone;
    }
    EXPECT_EQ(undone, UndoHistory::kLimit);
}

TEST(UndoHistory, CtrlZInTheLayerListUndoesTheDocument) {
    EditWindow w;
    w.New("tessit-custom");
    w.Click("lblMatrix_TessitCustom_35");
    w.Click("lblKeyCode_YrkCustom_41");
    QApplication::setActiveWindow(w.window.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    // The layer list takes the keyboard after "Apply to all layer"; its text part would take
    // Ctrl+Z for its own text.
    w.window->parts().cboLayer->setFocus();
    QWidget* text = QApplication::focusWidget();
    ASSERT_TRUE(text == w.window->parts().cboLayer ||
                text == w.window->parts().cboLayer->lineEdit());
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(w.state.keymap()[35][0], 41);
    QTest::keyClick(text, Qt::Key_Y, Qt::ControlModifier);
    EXPECT_EQ(w.state.keymap()[35][0], 41);
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(text, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(w.state.keymap()[35][0], 41);
}

}  // namespace
}  // namespace keyloom::testing
