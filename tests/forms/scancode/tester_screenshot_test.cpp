#include <gtest/gtest.h>

#include <QDir>
#include <QTest>
#include <cstdlib>

#include "forms/debounce/debounce_tester_window.h"
#include "forms/fake_dialogs.h"
#include "forms/scancode/key_tester_window.h"
#include "support/fake_key_source.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;
using testing::FakeKeyboard;

// Not a check: with KEYLOOM_SCREENSHOT_DIR set, saves a picture of each tester after a few
// keys, for looking at.
TEST(TesterScreenshots, SaveBothTestersAfterAFewKeys) {
    const char* dir = std::getenv("KEYLOOM_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set KEYLOOM_SCREENSHOT_DIR to save the pictures";
    QDir().mkpath(QString::fromLocal8Bit(dir));
    FakeKeyboard keyboard;
    KeyCaptureContext context;
    context.makeSource = keyboard.Factory();
    FakeDialogs dialogs;

    dialogs.Answer(DialogAnswer::Yes);
    KeyTesterWindow* tester = OpenKeyTester(context, dialogs, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(tester));
    for (int vk : {72, 69, 76, 76, 79}) keyboard.Tap(vk);  // H E L L O
    keyboard.Tap(13, keyflag::kExtended);                  // keypad Enter
    keyboard.Down(160);                                    // Shift/L held
    keyboard.Down(32);                                     // Space held
    EXPECT_TRUE(tester->grab().save(QString::fromLocal8Bit(dir) + "/key-tester.png"));
    delete tester;

    DebounceTesterWindow* debounce = OpenDebounceTester(context, dialogs, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(debounce));
    const std::pair<int, int> presses[] = {{70, 1}, {68, 2}, {83, 3}, {65, 5}};  // F D S A
    for (auto [vk, times] : presses)
        for (int i = 0; i < times; ++i) keyboard.Tap(vk);
    EXPECT_TRUE(debounce->grab().save(QString::fromLocal8Bit(dir) + "/debounce-tester.png"));
    delete debounce;
}

}  // namespace
}  // namespace keyloom
