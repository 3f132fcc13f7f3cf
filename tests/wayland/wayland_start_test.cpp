// The program on a Wayland desktop (tests/wayland/run.sh starts a headless Weston): as a
// Wayland client, and as an X client of XWayland. It starts, makes a new file, and opens both
// testers and a macro editor; each of them says in its note line what the key source sees.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <cstdlib>
#include <memory>

#include "core/catalogue/catalogue.h"
#include "forms/fake_dialogs.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "forms/main/tool_commands.h"
#include "forms/shared/cell_label.h"
#include "platform/system_key_source.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;

// The line every capture window shows on this desktop; "" when the test does not run on one.
QString ExpectedLine() {
    const QString platform = QGuiApplication::platformName();
    if (platform.startsWith(QLatin1String("wayland")))
        return QStringLiteral(
            "※ 이 창에 포커스가 있는 동안 누른 키만 보입니다. "
            "(Wayland에서는 다른 프로그램에서 누른 키를 볼 수 없습니다.)");
    if (platform == QLatin1String("xcb") && !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral(
            "※ XWayland: X 프로그램에서 누른 키만 보입니다. Wayland "
            "프로그램에서 누른 키는 보이지 않습니다.");
    return {};
}

class WaylandStartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!ExpectedLine().isEmpty()) return;
        if (std::getenv("KEYLOOM_REQUIRE_WAYLAND")) FAIL() << "not on a Wayland desktop";
        GTEST_SKIP() << "needs a Wayland desktop (tests/wayland/run.sh starts one)";
    }
    void Trigger(MainWindow& window, const char* name) {
        QAction* a = window.action(QString::fromUtf8(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    static QString Note(QWidget* window) {
        auto* note = window->findChild<QLabel*>(QStringLiteral("lblCaptureNote"));
        return note && note->isVisible() ? note->text() : QStringLiteral("(no note line)");
    }
    static void Close(QWidget* window) {
        QPointer<QWidget> guard(window);
        window->close();
        delete guard.data();
    }
};

TEST_F(WaylandStartTest, TheCaptureWindowsSayWhatTheKeySourceSees) {
    MainState state;
    FakeDialogs dialogs;
    MainWindow window(state, dialogs, CreateMainViews);
    window.statusTimer()->stop();
    ToolServices services;
    services.keySource = [] { return CreateSystemKeySource(); };
    AttachToolCommands(window, std::move(services));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Trigger(window, ChoiceByKey("tessit-custom")->newMenuControl.c_str());
    window.RefreshStatus();
    ASSERT_EQ(state.firmwareType(), firmware::kYrkCustom);

    dialogs.Answer(DialogAnswer::Yes);
    Trigger(window, "mnuKeyTester");
    QWidget* tester = window.findChild<QWidget*>(QStringLiteral("frmScanCode"));
    ASSERT_NE(tester, nullptr);
    EXPECT_TRUE(QTest::qWaitForWindowExposed(tester));
    // The key tester adds whether it could lock the keyboard (not on Wayland).
    EXPECT_TRUE(Note(tester).startsWith(ExpectedLine())) << Note(tester).toStdString();
    Close(tester);

    Trigger(window, "mnuDebounceTester");
    QWidget* debounce = window.findChild<QWidget*>(QStringLiteral("frmDebounce"));
    ASSERT_NE(debounce, nullptr);
    EXPECT_EQ(Note(debounce).toStdString(), ExpectedLine().toStdString());
    Close(debounce);

    Trigger(window, "mnuStaticMacroEditor");
    QWidget* editor = window.findChild<QWidget*>(QStringLiteral("frmYrkCustomMacro"));
    ASSERT_NE(editor, nullptr);
    auto* start = editor->findChild<QPushButton*>(QStringLiteral("cmdRecStart"));
    ASSERT_NE(start, nullptr);
    start->click();
    EXPECT_EQ(Note(editor).toStdString(), ExpectedLine().toStdString());
    editor->findChild<QPushButton*>(QStringLiteral("cmdRecEnd"))->click();
    Close(editor);
}

}  // namespace
}  // namespace keyloom
