/*
 * Tests the Tools menu's two tester actions on a real MainWindow that uses FakeDialogs and a
 * FakeKeyboard key source. Testers are looked up as children of the main window by object name.
 * The tests check that the key tester opens only after Yes and swallows keys, that the debounce
 * tester opens without a question and passes keys on, and that opening either tester leaves the
 * main window's own key name table in use for palette clicks.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPointer>
#include <QTest>
#include <memory>

#include "core/catalogue/catalogue.h"
#include "forms/debounce/debounce_tester_window.h"
#include "forms/fake_dialogs.h"
#include "forms/main/main_window.h"
#include "forms/main/tool_commands.h"
#include "forms/scancode/key_tester_window.h"
#include "forms/shared/cell_label.h"
#include "support/fake_key_source.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;
using testing::FakeKeyboard;

// Tools > Key Tester and Debounce Tester, through the main window's menu.
class TesterMenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_window = std::make_unique<MainWindow>(m_state, m_dialogs);
        // With the timer stopped, status refreshes happen only where the test calls RefreshStatus.
        m_window->statusTimer()->stop();
        ToolServices services;
        services.keySource = m_keyboard.Factory();
        // Tool commands receive the fake key source factory, so both testers hear the fake
        // keyboard.
        AttachToolCommands(*m_window, std::move(services));
        m_window->RefreshStatus();
    }
    // A void helper, so it can ASSERT; it fails if the action is missing or disabled.
    void Trigger(const char* name) {
        QAction* a = m_window->action(QString::fromUtf8(name));
        ASSERT_NE(a, nullptr);
        ASSERT_TRUE(a->isEnabled());
        a->trigger();
    }
    // Returns null when no tester of that name is open under the main window.
    template <typename W>
    W* Opened(const char* name) {
        return m_window->findChild<W*>(QString::fromUtf8(name));
    }
    // Exit deletes the tester, so the QPointer guard is what the wait watches.
    void Exit(QWidget* tester) {
        QPointer<QWidget> guard(tester);
        QTest::mouseClick(tester->findChild<CellLabel*>("lblExit"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
    }

    MainState m_state;
    FakeDialogs m_dialogs;
    FakeKeyboard m_keyboard;
    std::unique_ptr<MainWindow> m_window;
};

TEST_F(TesterMenuTest, KeyTesterOpensOnlyAfterYes) {
    m_dialogs.Answer(DialogAnswer::No);
    Trigger("mnuKeyTester");
    EXPECT_EQ(Opened<KeyTesterWindow>("frmScanCode"), nullptr);
    // Declining makes no key source at all.
    EXPECT_EQ(m_keyboard.sourcesMade, 0);

    m_dialogs.Answer(DialogAnswer::Yes);
    Trigger("mnuKeyTester");
    auto* tester = Opened<KeyTesterWindow>("frmScanCode");
    ASSERT_NE(tester, nullptr);
    EXPECT_TRUE(tester->isVisible());
    // Application-modal, blocking the main window while it holds the keyboard.
    EXPECT_EQ(tester->windowModality(), Qt::ApplicationModal);
    EXPECT_TRUE(m_keyboard.Down(65));  // swallowed
    Exit(tester);
    EXPECT_FALSE(m_keyboard.running());
}

TEST_F(TesterMenuTest, DebounceTesterOpensWithoutAQuestion) {
    Trigger("mnuDebounceTester");
    auto* tester = Opened<DebounceTesterWindow>("frmDebounce");
    ASSERT_NE(tester, nullptr);
    EXPECT_TRUE(m_dialogs.shown.empty());
    // Down returns false: the debounce tester does not swallow keys.
    EXPECT_FALSE(m_keyboard.Down(65));  // passed on
    // The debounce tester's remembered key outlives the window.
    Exit(tester);
    Trigger("mnuDebounceTester");
    tester = Opened<DebounceTesterWindow>("frmDebounce");
    ASSERT_NE(tester, nullptr);
    m_keyboard.Down(65);
    // The key's state in the reopened window is checked right after its first press there, so the
    // colour depends on what was kept from the first window.
    EXPECT_EQ(tester->keyLabel(65)->backColour(), QColor(0, 255, 0));
    Exit(tester);
}

// The testers name keys from the capture table, which names some codes differently ("Ctrl/L" is
// 103 there). Opening and closing them leaves the main window's table alone: a palette click
// afterwards stores the firmware's own code.
TEST_F(TesterMenuTest, PaletteClickAfterTheTestersStoresTheFirmwaresCode) {
    // Switches the document to the Tessit Custom firmware, whose palette the clicks below use.
    m_window->action(QStringLiteral("mnuFileSetTessitCustom"))->trigger();
    m_window->RefreshStatus();
    const KeyNameTable firmware =
        FirmwareKeyNames(m_state.firmwareType(), m_state.layoutId(), m_state.flags);
    const KeyNameTable capture = LoadKeyNames(KeyTableVariant::Capture, m_state.flags, layout::kNone);
    const int code = KeyCodeOfName(firmware, "Ctrl/L");
    ASSERT_GE(code, 0);
    // The test only proves something if the two tables give Ctrl/L different codes.
    ASSERT_NE(KeyCodeOfName(capture, "Ctrl/L"), code);

    m_dialogs.Answer(DialogAnswer::Yes);
    Trigger("mnuKeyTester");
    Exit(Opened<KeyTesterWindow>("frmScanCode"));
    Trigger("mnuDebounceTester");
    Exit(Opened<DebounceTesterWindow>("frmDebounce"));

    // Clicking matrix position 20 and then the palette entry stores a code into keymap slot 20.
    auto* key = m_window->findChild<QWidget*>(QStringLiteral("lblMatrix_TessitCustom_20"));
    ASSERT_NE(key, nullptr);
    QTest::mouseClick(key, Qt::LeftButton);
    auto* entry =
        m_window->findChild<QWidget*>(QStringLiteral("lblKeyCode_YrkCustom_%1").arg(code));
    ASSERT_NE(entry, nullptr);
    QTest::mouseClick(entry, Qt::LeftButton);
    EXPECT_EQ(m_state.keymap()[20][0], code);
}

}  // namespace
}  // namespace keyloom
