/*
 * Saves PNG pictures of the macro editor and the static macro editor while each records an action
 * macro, and skips itself unless KEYLOOM_SCREENSHOT_DIR is set. Each editor is built in its own
 * block with its own EditorHarness, so the two harnesses never exist at once.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <cstdlib>

#include "forms/macro/macro_editor_window.h"
#include "forms/macroeditor/editor_harness.h"
#include "forms/staticmacro/static_macro_editor_window.h"

namespace keyloom::testing {
namespace {

// Not a check: with KEYLOOM_SCREENSHOT_DIR set, saves a picture of each macro editor while it
// records an action macro, for looking at.
TEST(MacroEditorScreenshots, SaveBothEditorsWhileRecording) {
    const char* dir = std::getenv("KEYLOOM_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set KEYLOOM_SCREENSHOT_DIR to save the pictures";
    // The folder is created first, so the grabs below can be saved into it.
    QDir().mkpath(QString::fromLocal8Bit(dir));
    constexpr int kShiftL = 160;
    constexpr int kCtrlL = 162;

    {
        EditorHarness h("tessit");
        auto w = h.Make<MacroEditorWindow>();
        ChooseIndex(w.get(), 3);
        Click(w.get(), "cmdLoad");
        ChooseType(w.get(), 1);
        // The loaded slot holds a default action macro, so Clear asks; Yes is preset so recording
        // starts on an empty list.
        h.dialogs.Answer(DialogAnswer::Yes);
        Click(w.get(), "cmdClearMacro");
        Click(w.get(), "cmdRecStart");
        h.keyboard.Down(kCtrlL);
        h.keyboard.Tap('C');
        h.keyboard.Up(kCtrlL);
        h.keyboard.Tap(13);
        h.keyboard.Down(kShiftL);
        h.keyboard.Tap('K');
        h.keyboard.Tap(112);  // F1, Shift still held
        // Refreshed by hand before grab() so the labels in the picture reflect the keys just
        // recorded.
        w->RefreshStatus();
        EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(dir) + "/macro-editor.png"));
    }
    {
        EditorHarness h("tessit-custom");
        auto w = h.Make<StaticMacroEditorWindow>();
        ChooseIndex(w.get(), 1);
        Click(w.get(), "cmdLoad");
        ChooseType(w.get(), 1);
        // An indicator is turned on before recording starts.
        Click(w.get(), "lblKeyDown_1");
        Click(w.get(), "cmdRecStart");
        h.keyboard.Tap('S');
        Click(w.get(), "cmdDelay_3");
        h.keyboard.Down(kShiftL);
        h.keyboard.Tap('A');
        h.keyboard.Up(kShiftL);
        // The interval and loop fields are set so the picture shows them filled in.
        Control<QLineEdit>(w.get(), "txtInterval")->setText("5");
        Control<QCheckBox>(w.get(), "chkLoopMacro")->setChecked(true);
        w->RefreshStatus();
        EXPECT_TRUE(w->grab().save(QString::fromLocal8Bit(dir) + "/static-macro-editor.png"));
    }
}

}  // namespace
}  // namespace keyloom::testing
