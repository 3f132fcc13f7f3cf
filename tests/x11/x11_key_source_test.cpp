/*
 * Checks the Linux key sources on a real X server, with XTEST keys and a second client. The RECORD
 * source sees keys sent to another client as Windows-style message kind, virtual key and flags,
 * and passes them on. The key tester grabs the keyboard so that keys reach only it until it exits.
 * When another client already holds the keyboard, the tester opens unlocked and reports this. The
 * window fallback source still sees keys under the lock. A separate fixture, run on a server
 * without RECORD, checks that the system source falls back to focused-window reach and says why.
 */
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QListWidget>
#include <QPointer>
#include <QTest>
#include <cstdlib>
#include <vector>

#include "forms/fake_dialogs.h"
#include "forms/scancode/key_tester_window.h"
#include "forms/shared/cell_label.h"
#include "platform/linux/window_key_source.h"
#include "platform/linux/x11_record_key_source.h"
#include "platform/system_key_source.h"
#include "x11/x_clients.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;
using testing::OtherClient;
using testing::XTestKeyboard;

constexpr KeySym kA = 0x61, kShiftL = 0xffe1, kShiftR = 0xffe2, kReturn = 0xff0d, kKpEnter = 0xff8d,
                 kHangul = 0xff31;

// Each test in this fixture needs the xcb platform. Otherwise it is skipped, or failed where
// KEYLOOM_REQUIRE_X11 is set.
class X11Test : public ::testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() == "xcb") return;
        if (std::getenv("KEYLOOM_REQUIRE_X11")) FAIL() << "no X display";
        GTEST_SKIP() << "needs an X display (run under xvfb-run)";
    }
};

TEST_F(X11Test, RecordSeesKeysSentToAnotherClientWithTheirVirtualKeys) {
    XTestKeyboard keyboard;
    // When no keycode carries Hangul, Keycode borrows a spare one, and the keyboard's destructor
    // returns it to no keysym.
    keyboard.Keycode(kHangul);  // bound before the source reads the key map
    OtherClient other;
    std::vector<KeyEvent> seen;
    // The RECORD source itself, not the one that CreateSystemKeySource picks, so a missing
    // extension fails here and does not fall back.
    X11RecordKeySource source;
    const KeySourceStatus status = source.Start([&](const KeyEvent& e) {
        seen.push_back(e);
        return true;  // a recording source cannot swallow single keys: ignored
    });
    ASSERT_EQ(status.reach, KeyReach::SystemWide) << status.problem;

    keyboard.Tap(kA);
    keyboard.Press(kShiftL);
    keyboard.Tap(kA);
    keyboard.Release(kShiftL);
    keyboard.Tap(kReturn);
    keyboard.Tap(kKpEnter);
    keyboard.Tap(kHangul);
    keyboard.Tap(kShiftR);
    using namespace keymsg;
    // Seven taps give fourteen events, each press with flags 0 and each release with 0x80.
    const std::vector<KeyEvent> expected = {
        {kKeyDown, 65, 0},    {kKeyUp, 65, 0x80},   // a
        {kKeyDown, 160, 0},   {kKeyDown, 65, 0},    // Shift+A: the key is still A
        {kKeyUp, 65, 0x80},   {kKeyUp, 160, 0x80},  //
        {kKeyDown, 13, 0},    {kKeyUp, 13, 0x80},   // Return
        {kKeyDown, 13, 0x01}, {kKeyUp, 13, 0x81},   // KP_Enter: extended
        {kKeyDown, 21, 0},    {kKeyUp, 21, 0x80},   // Hangul
        {kKeyDown, 161, 0},   {kKeyUp, 161, 0x80},  // Shift_R
    };
    // Waiting only for the count lets the next EXPECT_EQ catch extra or reordered events as well
    // as wrong values.
    ASSERT_TRUE(QTest::qWaitFor([&] { return seen.size() >= expected.size(); }))
        << seen.size() << " events seen";
    EXPECT_EQ(seen, expected);
    // The keys went on to the focused client all the same.
    EXPECT_EQ(other.TakeKeyPresses(), 7);

    // After Stop, a further tap must add nothing, so the count stays at fourteen.
    source.Stop();
    keyboard.Tap(kA);
    QTest::qWait(50);
    EXPECT_EQ(seen.size(), expected.size());
}

TEST_F(X11Test, KeyTesterLocksTheKeyboardUntilExit) {
    XTestKeyboard keyboard;
    OtherClient other;
    KeyCaptureContext context;
    context.makeSource = [] { return CreateSystemKeySource(); };
    FakeDialogs dialogs;
    // Yes answers the question that OpenKeyTester asks before it locks the keyboard.
    dialogs.Answer(DialogAnswer::Yes);
    QPointer<KeyTesterWindow> tester = OpenKeyTester(context, dialogs, nullptr);
    ASSERT_TRUE(tester);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tester));
    // On failure the tester's note is printed, which carries its reason.
    ASSERT_TRUE(tester->keyboardLocked()) << tester->note().toStdString();
    EXPECT_EQ(tester->note(), "");

    // Focusing the other client shows that the grab, not the focus, routes the keys.
    other.Focus();  // even with the focus elsewhere, the keys come to the tester only
    keyboard.Tap(kA);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tester->keyList()->count() == 1; }));
    EXPECT_EQ(tester->keyList()->item(0)->text(), "A, 65");
    // The tester colours the label of key number 65 green once that key has been seen.
    EXPECT_EQ(tester->keyLabel(65)->backColour(), QColor(0, 255, 0));
    EXPECT_EQ(other.TakeKeyPresses(), 0);

    QTest::mouseClick(tester->findChild<CellLabel*>("lblExit"), Qt::LeftButton);
    // The QPointer becomes null when the window is deleted, which shows that exit closes the
    // tester and does not just hide it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return tester.isNull(); }));
    other.Focus();
    keyboard.Tap(kA);
    // One press arriving at the other client shows that the grab was released on exit.
    EXPECT_EQ(other.TakeKeyPresses(), 1);
    EXPECT_TRUE(dialogs.AllAnswered());
    EXPECT_EQ(dialogs.shown.size(), 1u);  // the question only: no report of a problem
}

TEST_F(X11Test, KeyTesterOpensUnlockedAndSaysSoWhenAnotherProgramHoldsTheKeyboard) {
    XTestKeyboard keyboard;
    OtherClient other;
    // The grab is taken before the tester opens, so its own grab attempt fails.
    other.GrabKeyboard();
    KeyCaptureContext context;
    context.makeSource = [] { return CreateSystemKeySource(); };
    FakeDialogs dialogs;
    dialogs.Answer(DialogAnswer::Yes);
    QPointer<KeyTesterWindow> tester = OpenKeyTester(context, dialogs, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tester));
    // Two dialogs appear: the opening question, then the report that the grab failed.
    ASSERT_TRUE(QTest::qWaitFor([&] { return dialogs.shown.size() == 2; }));
    EXPECT_TRUE(dialogs.Last().text.contains("다른 프로그램이 키보드를 잡고 있습니다."));
    EXPECT_FALSE(tester->keyboardLocked());
    EXPECT_TRUE(tester->note().contains("키보드를 잠그지 못해"));
    // The keys are still seen, and still reach the program that holds them.
    keyboard.Tap(kA);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tester->keyList()->count() == 1; }));
    EXPECT_EQ(other.TakeKeyPresses(), 1);
    // There is no exit click here, so the window is deleted directly through the guarded pointer.
    delete tester.data();
}

TEST_F(X11Test, FallbackSourceSeesTheTestersKeysUnderTheLock) {
    XTestKeyboard keyboard;
    OtherClient other;
    KeyCaptureContext context;
    // The fallback source is built directly with the problem text "no RECORD", which the report
    // dialog must show.
    context.makeSource = [] { return std::make_unique<WindowKeySource>("no RECORD"); };
    FakeDialogs dialogs;
    dialogs.Answer(DialogAnswer::Yes);
    QPointer<KeyTesterWindow> tester = OpenKeyTester(context, dialogs, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tester));
    // This check does not wait, so both dialogs must already have been shown by the time the
    // window is exposed.
    ASSERT_EQ(dialogs.shown.size(), 2u);  // the question, then the report
    EXPECT_TRUE(dialogs.Last().text.contains("no RECORD"));
    EXPECT_TRUE(tester->note().contains("이 창에 포커스가 있는 동안 누른 키만 보입니다."));
    ASSERT_TRUE(tester->keyboardLocked());

    other.Focus();  // the lock brings the keys to the tester all the same
    keyboard.Tap(kReturn);
    keyboard.Tap(kKpEnter);
    ASSERT_TRUE(QTest::qWaitFor([&] { return tester->keyList()->count() == 2; }));
    EXPECT_EQ(tester->keyList()->item(0)->text(), "Enter, 13");
    // Return and KP_Enter share virtual key 13. The extended flag on KP_Enter makes it key number
    // 108, shown as "PE", while Return stays "Enter, 13".
    EXPECT_EQ(tester->keyList()->item(1)->text(), "PE, 108");
    EXPECT_EQ(tester->keyLabel(108)->backColour(), QColor(0, 255, 0));
    EXPECT_EQ(other.TakeKeyPresses(), 0);
    // Deleting the tester must also release its lock, as the press reaching the other client
    // afterwards shows.
    delete tester.data();
    other.Focus();
    keyboard.Tap(kA);
    EXPECT_EQ(other.TakeKeyPresses(), 1);
}

// Run by scripts/test.sh on a server started without RECORD (KEYLOOM_X11_WITHOUT_RECORD set).
class X11WithoutRecordTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // KEYLOOM_X11_WITHOUT_RECORD turns both skips below into failures, so a wrongly started
        // server is not missed.
        const bool required = std::getenv("KEYLOOM_X11_WITHOUT_RECORD") != nullptr;
        if (QGuiApplication::platformName() != "xcb") {
            if (required) FAIL() << "no X display";
            GTEST_SKIP() << "needs an X display (run under xvfb-run)";
        }
        if (testing::ServerHasExtension("RECORD")) {
            if (required) FAIL() << "the X server has RECORD";
            GTEST_SKIP() << "needs an X server without RECORD (xvfb-run -s '-extension RECORD')";
        }
    }
};

TEST_F(X11WithoutRecordTest, SystemSourceFallsBackToOurWindowsAndSaysWhy) {
    auto source = CreateSystemKeySource();
    const KeySourceStatus status = source->Start([](const KeyEvent&) { return false; });
    // With no RECORD, the system source still starts but reaches only the program's own focused
    // window.
    EXPECT_EQ(status.reach, KeyReach::FocusedWindow);
    EXPECT_EQ(status.problem, "X 서버에 RECORD 확장이 없습니다.");
    // The source counts as running even though its reach is reduced.
    EXPECT_TRUE(source->running());
    source->Stop();
    EXPECT_FALSE(source->running());
}

}  // namespace
}  // namespace keyloom
