#include "forms/debounce/debounce_tester_window.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPointer>
#include <QTest>

#include "forms/fake_dialogs.h"
#include "forms/main/views/cell_label.h"
#include "support/fake_key_source.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;
using testing::FakeKeyboard;

const QColor kWhite(255, 255, 255), kGreen(0, 255, 0), kYellow(255, 255, 0), kOrange(255, 128, 0),
    kRed(255, 0, 0);

class DebounceTesterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_context.makeSource = m_keyboard.Factory();
        m_keyboard.observe = [this] {
            return std::to_string(m_context.state.debounceTesterActive);
        };
        m_window = OpenDebounceTester(m_context, m_dialogs, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_window));
    }
    void TearDown() override { delete m_window.data(); }

    QColor Colour(int k) { return m_window->keyLabel(k)->backColour(); }
    void Click(const char* name) {
        QTest::mouseClick(m_window->findChild<CellLabel*>(name), Qt::LeftButton);
    }

    KeyCaptureContext m_context;
    FakeKeyboard m_keyboard;
    FakeDialogs m_dialogs;
    QPointer<DebounceTesterWindow> m_window;
};

TEST_F(DebounceTesterTest, OpensWhiteWithTheLegendAndNoQuestion) {
    EXPECT_TRUE(m_dialogs.shown.empty());
    EXPECT_EQ(m_window->objectName(), "frmDebounce");
    EXPECT_EQ(m_window->windowTitle(), "Debounce Tester");
    EXPECT_TRUE(m_context.state.debounceTesterActive);
    EXPECT_EQ(Colour(65), kWhite);
    const QColor legend[] = {kWhite, kGreen, kYellow, kOrange, kRed};
    for (int i = 0; i < 5; ++i) {
        const auto* mark = m_window->findChild<CellLabel*>(QStringLiteral("lblMark_%1").arg(i));
        ASSERT_NE(mark, nullptr) << i;
        EXPECT_EQ(mark->text(), QString::number(i));
        EXPECT_EQ(mark->backColour(), legend[i]) << i;
    }
    EXPECT_EQ(m_keyboard.log, (std::vector<std::string>{"start 1"}));
}

TEST_F(DebounceTesterTest, FivePressesClimbToRedAndAnotherKeyRestarts) {
    const QColor climb[] = {kGreen, kYellow, kOrange, kRed, kRed};
    for (const QColor& colour : climb) {
        EXPECT_FALSE(m_keyboard.Down(65));  // keys pass on
        m_keyboard.Up(65);
        EXPECT_EQ(Colour(65), colour);
    }
    EXPECT_EQ(m_window->keyList()->count(), 5);
    EXPECT_EQ(m_window->keyList()->currentItem()->text(), "A, 65");

    m_keyboard.Tap(66);
    m_keyboard.Tap(65);
    EXPECT_EQ(Colour(66), kGreen);
    EXPECT_EQ(Colour(65), kGreen);
}

TEST_F(DebounceTesterTest, ClearKeepsTheRememberedKey) {
    m_keyboard.Tap(65);
    m_keyboard.Tap(65);
    Click("lblClear");
    EXPECT_EQ(m_window->keyList()->count(), 0);
    EXPECT_EQ(Colour(65), kWhite);
    m_keyboard.Tap(65);  // white climbs one step
    EXPECT_EQ(Colour(65), kGreen);
}

// Exit, or from the keyboard Alt+F4 (Escape is a key under test and does not close it).
TEST_F(DebounceTesterTest, ExitRemovesTheSourceThenClearsTheFlag) {
    QTest::keyClick(m_window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_window && m_window->isVisible());
    Click("lblExit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window.isNull(); }));
    EXPECT_FALSE(m_context.state.debounceTesterActive);
    EXPECT_EQ(m_keyboard.log, (std::vector<std::string>{"start 1", "stop 1"}));
}

TEST_F(DebounceTesterTest, AltF4ClosesItAsExitDoes) {
    QTest::keyClick(m_window, Qt::Key_F4, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window.isNull(); }));
    EXPECT_FALSE(m_context.state.debounceTesterActive);
    EXPECT_EQ(m_keyboard.log, (std::vector<std::string>{"start 1", "stop 1"}));
}

}  // namespace
}  // namespace keyloom
