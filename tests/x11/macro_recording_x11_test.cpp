/*
 * Runs the static macro editor over a new "tessit-custom" key map with a capture context whose
 * source comes from CreateSystemKeySource, starts recording, and types Shift+A through XTEST while
 * another X client holds the focus. The recorded list must show the keys, and the other client
 * must still receive every press, because recording notes keys without swallowing them.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "forms/common/key_capture.h"
#include "forms/fake_dialogs.h"
#include "forms/main/command_host.h"
#include "forms/main/main_window.h"
#include "forms/staticmacro/static_macro_editor_window.h"
#include "platform/system_key_source.h"
#include "x11/x_clients.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;
using testing::OtherClient;
using testing::XTestKeyboard;

constexpr KeySym kA = 0x61, kShiftL = 0xffe1;

// The static macro editor records keys typed into another program through the real source, and
// that program still receives them.
TEST(MacroRecordingX11, KeysTypedElsewhereAreRecordedAndStillDelivered) {
    // Without the xcb platform there is no X server to type into. The test is skipped, unless
    // KEYLOOM_REQUIRE_X11 is set, which turns the skip into a failure.
    if (QGuiApplication::platformName() != "xcb") {
        if (std::getenv("KEYLOOM_REQUIRE_X11")) FAIL() << "no X display";
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    }
    MainState state;
    FakeDialogs dialogs;
    MainWindow main(state, dialogs);
    ASSERT_EQ(NewFirmware(state, *ChoiceByKey("tessit-custom")), KeymapReadStatus::Recognised);
    const auto host = MakeMainWindowHost(main);
    KeyCaptureContext capture;
    capture.makeSource = [] { return CreateSystemKeySource(); };
    StaticMacroEditorWindow editor(*host, host->dialogs(), *host, capture);
    editor.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&editor));
    editor.findChild<QComboBox*>("cboMacroType")->setCurrentIndex(1);
    editor.findChild<QPushButton*>("cmdRecStart")->click();
    // Recording must be under way before any key is sent, or the list would stay empty.
    ASSERT_TRUE(editor.recording());

    XTestKeyboard keyboard;
    // OtherClient takes the input focus in its constructor, so the keys sent next go to it and not
    // to the editor.
    OtherClient other;
    keyboard.Press(kShiftL);
    keyboard.Tap(kA);
    keyboard.Release(kShiftL);
    auto* list = editor.findChild<QListWidget*>("lstMacro");
    // Four key events (Shift down, A down, A up, Shift up) become three lines: the A tap gives one
    // line, and Shift/L appears both when it is pressed and when it is released.
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->count() == 3; }));
    EXPECT_EQ(list->item(0)->text(), "Shift/L");
    EXPECT_EQ(list->item(1)->text(), "A");
    EXPECT_EQ(list->item(2)->text(), "Shift/L");
    // TakeKeyPresses counts only KeyPress events, so the two presses are Shift and A.
    EXPECT_EQ(other.TakeKeyPresses(), 2);  // never swallowed
    editor.findChild<QPushButton*>("cmdRecEnd")->click();
    // No dialog means that recording ended without a report of any problem.
    EXPECT_TRUE(dialogs.shown.empty());
}

}  // namespace
}  // namespace keyloom
