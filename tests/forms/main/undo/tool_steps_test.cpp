// The tool windows' changes of the document are undo steps of the main window: a macro Apply,
// the static macro editor's session (read on opening, written on closing), RGB Apply and a
// restore. Undo restores exactly the document before, redo the one after.

#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>

#include "core/restore/restore_text.h"
#include "forms/macro/macro_editor_window.h"
#include "forms/macroeditor/editor_harness.h"
#include "forms/main/undo/edit_window.h"
#include "forms/restore/restore_window.h"
#include "forms/rgb/rgb_window.h"
#include "forms/staticmacro/static_macro_editor_window.h"
#include "support/document_flags.h"
#include "support/document_moments.h"

namespace keyloom::testing {
namespace {

struct ToolStep {
    const char* name;
    const char* firmware;
    std::function<void(EditorHarness&)> step;
    const char* undoCaption;
};

const ToolStep kToolSteps[] = {
    {"macro editor Apply", "gorsk",
     [](EditorHarness& h) {
         auto w = h.Make<MacroEditorWindow>();
         ChooseIndex(w.get(), 5);
         Click(w.get(), "cmdLoad");
         ChooseType(w.get(), 0);  // a text macro
         Control<QPlainTextEdit>(w.get(), "txtMacro")->setPlainText("Hello");
         Click(w.get(), "cmdApply");
         EXPECT_EQ(h.main->history().stack().count(), 1) << "a step at Apply, window open";
         Click(w.get(), "cmdEndMacro");
     },
     "Apply 취소: Macro 6 (&U)"},
    {"static macro editor session", "hesk-custom",
     [](EditorHarness& h) {
         auto w = h.Make<StaticMacroEditorWindow>();
         ChooseIndex(w.get(), 2);
         Click(w.get(), "cmdLoad");
         Control<QPlainTextEdit>(w.get(), "txtMacro")->setPlainText("Hi there!");
         Click(w.get(), "cmdApply");
         EXPECT_EQ(h.main->history().stack().count(), 0) << "the store is written at closing";
         Click(w.get(), "cmdEndMacro");
     },
     "Static Macro Editor 취소 (&U)"},
    {"RGB Apply", "wrell-custom",
     [](EditorHarness& h) {
         RgbWindow* w = ShowRgbWindow(*h.host, h.host->dialogs(), *h.host, {}, h.host->window());
         ASSERT_NE(w, nullptr);
         Click(w, "cmdLoad");
         Control<QLineEdit>(w, "txtRGB_Code_3")->setText("123456");
         Control<QLineEdit>(w, "txtRGB_Delay_15")->setText("200");
         Click(w, "cmdApply");
         w->close();
     },
     "RGB Color Preset 취소 (&U)"},
    {"restore", "tessit-custom",
     [](EditorHarness& h) {
         // The keyboard's data: another key map and a static macro.
         FirmwareImage keyboard = h.state.image();
         StaticMacroStore store;
         store.entries[0] = {{151, 4, 151, 5}, 12, 1};
         WriteStaticMacros(keyboard, store);
         for (int k = 0; k < 0x100; ++k) keyboard.WriteImageByte(0x6C00 + k, 4 + k % 26);
         RestoreWindow* w =
             ShowRestoreWindow(*h.host, h.host->dialogs(), *h.host, *h.host, h.host->window());
         ASSERT_NE(w, nullptr);
         Control<QPlainTextEdit>(w, "txtData")
             ->setPlainText(QString::fromStdString(
                 keyboard.ReadImageBytes(kRestoreFirst, kRestoreLast - kRestoreFirst + 1)));
         h.dialogs.Answer(DialogAnswer::Yes);  // close the window afterwards
         Click(w, "cmdApply");
     },
     "Restore 취소 (&U)"},
};

class ToolSteps : public ::testing::TestWithParam<ToolStep> {};

TEST_P(ToolSteps, AreOneStepThatUndoAndRedoRestoreExactly) {
    const ToolStep& c = GetParam();
    EditorHarness h(c.firmware);
    h.main->statusTimer()->stop();
    SetMacroDirty(h.state, false);
    const DocumentState before = DocumentState::Of(*h.main, h.state);

    c.step(h);
    const DocumentState after = DocumentState::Of(*h.main, h.state);
    ASSERT_EQ(h.main->history().stack().count(), 1) << c.name;
    QAction* undo = h.main->action(QStringLiteral("mnuUndo"));
    EXPECT_EQ(undo->text(), QString::fromUtf8(c.undoCaption));
    EXPECT_FALSE(after.document.image() == before.document.image()) << c.name;

    undo->trigger();
    ExpectSameDocument(DocumentState::Of(*h.main, h.state), before, "undo");
    h.main->action(QStringLiteral("mnuRedo"))->trigger();
    ExpectSameDocument(DocumentState::Of(*h.main, h.state), after, "redo");
}

INSTANTIATE_TEST_SUITE_P(EveryTool, ToolSteps, ::testing::ValuesIn(kToolSteps),
                         [](const auto& info) {
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

// Opening an editor reads the store; closing it unchanged leaves nothing to undo.
TEST(ToolSteps, AnEditorClosedWithoutChangesIsNoStep) {
    EditorHarness h("orvane-custom");
    auto w = h.Make<StaticMacroEditorWindow>();
    Click(w.get(), "cmdEndMacro");
    EXPECT_EQ(h.main->history().stack().count(), 0);
}

}  // namespace
}  // namespace keyloom::testing
