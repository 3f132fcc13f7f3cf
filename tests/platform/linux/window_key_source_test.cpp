#include "platform/linux/window_key_source.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <vector>

#include "platform/system_key_source.h"

namespace keyloom {
namespace {

// The fallback source sees the keys our windows receive, once each, with the keysym's key.
TEST(WindowKeySource, TakesTheKeysOfOurWindowsAndCanKeepThemFromTheWidgets) {
    QLineEdit edit;
    edit.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&edit));
    std::vector<KeyEvent> seen;
    bool swallow = false;
    WindowKeySource source("no RECORD");
    const KeySourceStatus status = source.Start([&](const KeyEvent& e) {
        seen.push_back(e);
        return swallow;
    });
    EXPECT_EQ(status.reach, KeyReach::FocusedWindow);
    EXPECT_EQ(status.problem, "no RECORD");

    // Events as the window system hands them to the window: native keysym KP_Enter, then 'x'.
    const auto deliver = [&](QEvent::Type type, int key, quint32 keysym, const QString& text) {
        QKeyEvent e(type, key, Qt::NoModifier, 0, keysym, 0, text);
        QCoreApplication::sendEvent(edit.windowHandle(), &e);
    };
    deliver(QEvent::KeyPress, Qt::Key_Enter, 0xff8d, "\r");
    deliver(QEvent::KeyRelease, Qt::Key_Enter, 0xff8d, "\r");
    deliver(QEvent::KeyPress, Qt::Key_X, 'x', "x");
    swallow = true;
    deliver(QEvent::KeyPress, Qt::Key_Y, 'y', "y");
    EXPECT_EQ(seen, (std::vector<KeyEvent>{{keymsg::kKeyDown, 13, 0x01},
                                           {keymsg::kKeyUp, 13, 0x81},
                                           {keymsg::kKeyDown, 88, 0},
                                           {keymsg::kKeyDown, 89, 0}}));
    EXPECT_EQ(edit.text(), "x");  // y was swallowed

    source.Stop();
    deliver(QEvent::KeyPress, Qt::Key_Z, 'z', "z");
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_EQ(edit.text(), "xz");
}

// Without X (a Wayland session; here the offscreen platform) the system source falls back to
// our windows and says why, and the keyboard cannot be locked.
TEST(SystemKeySource, WithoutXFallsBackToOurWindowsAndSaysWhy) {
    ASSERT_NE(QGuiApplication::platformName(), "xcb");
    QWidget window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto source = CreateSystemKeySource();
    const KeySourceStatus status = source->Start([](const KeyEvent&) { return false; });
    EXPECT_EQ(status.reach, KeyReach::FocusedWindow);
    EXPECT_EQ(status.problem, "X 디스플레이가 없는 화면입니다 (Wayland 세션 등).");
    const KeyGrabResult lock = source->GrabKeyboard(window.winId());
    EXPECT_FALSE(lock.grabbed);
    EXPECT_FALSE(lock.problem.empty());
    source->Stop();
    EXPECT_FALSE(source->running());
}

}  // namespace
}  // namespace keyloom
