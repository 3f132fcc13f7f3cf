/*
 * Tests the key tester window that OpenKeyTester creates. The window asks a Yes/No question first;
 * on Yes it makes a key source from the FakeKeyboard factory, sets keyTesterActive and grabs the
 * keyboard, then paints key labels and logs lines as fake presses arrive. The fixture's observe
 * hook stamps each logged source call with the current active flag, so tests can check the order
 * in which the flag, start, grab, ungrab and stop happen. Other tests cover every way the window
 * can end, plus sources that cannot grab or that see only some keys.
 */
#include "forms/scancode/key_tester_window.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPointer>
#include <QTest>

#include "forms/fake_dialogs.h"
#include "forms/shared/cell_label.h"
#include "support/fake_key_source.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;
using testing::FakeKeyboard;

// Label colours: yellow while a key is down, green once it is released, kStart before any press or
// after Clear.
const QColor kYellow(255, 255, 0), kGreen(0, 255, 0), kStart(0xE0, 0xE0, 0xE0);

// Item texts in row order, for comparing the whole log at once.
QStringList Lines(const QListWidget* list) {
    QStringList lines;
    for (int i = 0; i < list->count(); ++i) lines << list->item(i)->text();
    return lines;
}

class KeyTesterTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_context.makeSource = m_keyboard.Factory();
        // Each logged keyboard call gets the flag appended as "0" or "1", giving entries like
        // "start 1".
        m_keyboard.observe = [this] { return std::to_string(m_context.state.keyTesterActive); };
    }
    // Deleting through the QPointer is a no-op when the window has already deleted itself.
    void TearDown() override { delete m_window.data(); }

    KeyTesterWindow* Open() {
        // Queues Yes for the opening question, so Open always gets a window.
        m_dialogs.Answer(DialogAnswer::Yes);
        m_window = OpenKeyTester(m_context, m_dialogs, nullptr);
        EXPECT_TRUE(m_window);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_window));
        return m_window;
    }
    QColor Colour(int k) { return m_window->keyLabel(k)->backColour(); }
    // The exit label makes the window delete itself, so the helper waits for the QPointer to
    // become null.
    void Exit() {
        QTest::mouseClick(m_window->findChild<CellLabel*>("lblExit"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return m_window.isNull(); }));
    }

    KeyCaptureContext m_context;
    FakeKeyboard m_keyboard;
    FakeDialogs m_dialogs;
    QPointer<KeyTesterWindow> m_window;
};

TEST_F(KeyTesterTest, AsksFirstAndDecliningOpensAndInstallsNothing) {
    m_dialogs.Answer(DialogAnswer::No);
    // Declining returns no window, makes no source and leaves the flag clear.
    EXPECT_EQ(OpenKeyTester(m_context, m_dialogs, nullptr), nullptr);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    const auto& q = m_dialogs.Last();
    EXPECT_EQ(q.title, "Key Tester");
    EXPECT_EQ(q.text,
              "키 테스터를 로드합니다.\r\n\r\n로드된 후에는 키입력이 잠기며, 테스트만 "
              "가능합니다.\r\n\r\n키 테스터를 닫으면 키 입력이 복원됩니다.");
    EXPECT_EQ(q.icon, DialogIcon::Question);
    EXPECT_EQ(q.buttons, DialogButtons::YesNo);
    // No is the default button, so a plain Enter on the question declines.
    EXPECT_EQ(q.defaultButton, DialogAnswer::No);
    EXPECT_EQ(m_keyboard.sourcesMade, 0);
    EXPECT_FALSE(m_context.state.keyTesterActive);
    for (const QWidget* w : QApplication::topLevelWidgets())
        EXPECT_NE(w->objectName(), "frmScanCode");
}

TEST_F(KeyTesterTest, OpensActiveAndLockedAndExitUndoesItInOrder) {
    Open();
    EXPECT_EQ(m_window->objectName(), "frmScanCode");
    EXPECT_EQ(m_window->windowTitle(), "Key Tester");
    EXPECT_TRUE(m_window->isModal());
    // At 15 twips per pixel, 12495 / 15 = 833 and 3015 / 15 = 201.
    EXPECT_EQ(m_window->size(), QSize(833, 201));  // 12495 x 3015 twips
    EXPECT_TRUE(m_context.state.keyTesterActive);
    EXPECT_TRUE(m_window->keyboardLocked());
    EXPECT_EQ(m_window->note(), "");
    EXPECT_EQ(Colour(65), kStart);
    // Key codes 108 and 255 have their own captions.
    EXPECT_EQ(m_window->keyLabel(108)->text(), "PE");
    EXPECT_EQ(m_window->keyLabel(255)->text(), "Wake");
    EXPECT_EQ(m_window->keyLabel(65)->geometry(), QRect(64, 88, 33, 25));

    Exit();
    EXPECT_FALSE(m_context.state.keyTesterActive);
    EXPECT_FALSE(m_keyboard.running());
    // The flag is set before the source starts and cleared before it stops.
    EXPECT_EQ(m_keyboard.log,
              (std::vector<std::string>{"start 1", "grab 1", "ungrab 0", "stop 0"}));
}

TEST_F(KeyTesterTest, PaintsDownYellowUpGreenLogsAndSwallows) {
    Open();
    // Down returns true when the window swallows the key.
    EXPECT_TRUE(m_keyboard.Down(65));
    EXPECT_EQ(Colour(65), kYellow);
    EXPECT_TRUE(m_keyboard.Up(65));
    EXPECT_EQ(Colour(65), kGreen);
    m_keyboard.Down(13, keyflag::kExtended);  // keypad Enter
    m_keyboard.Tap(13);                       // main Enter
    // The extended flag sends code 13 to label 108, while plain 13 paints label 13.
    EXPECT_EQ(Colour(108), kYellow);
    EXPECT_EQ(Colour(13), kGreen);
    m_keyboard.Down(7);  // a key without a label still logs
    const QListWidget* list = m_window->keyList();
    // One line per key down, not per release, so the press and release of 65 give one "A, 65"; an
    // unlabelled key logs a blank name.
    EXPECT_EQ(Lines(list), (QStringList{"A, 65", "PE, 108", "Enter, 13", " , 7"}));
    // The current row follows the newest line.
    EXPECT_EQ(list->currentRow(), 3);

    // Clear empties the log and returns every painted label to kStart.
    QTest::mouseClick(m_window->findChild<CellLabel*>("lblClear"), Qt::LeftButton);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(Colour(65), kStart);
    EXPECT_EQ(Colour(108), kStart);
}

TEST_F(KeyTesterTest, EscapeDoesNotCloseItAltF4AndTheWindowManagerDo) {
    Open();
    // Escape is sent, then events are flushed before checking that the window stayed open.
    QTest::keyClick(m_window, Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_TRUE(m_window);
    EXPECT_TRUE(m_window->isVisible());
    EXPECT_TRUE(m_context.state.keyTesterActive);

    // Alt+F4 reaches the window itself while it holds the keyboard.
    QTest::keyClick(m_window, Qt::Key_F4, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window.isNull(); }));
    EXPECT_FALSE(m_keyboard.grabbed);
    EXPECT_FALSE(m_context.state.keyTesterActive);

    // Where the window manager takes Alt+F4 first, it asks the window to close.
    Open();
    // The close event is marked spontaneous and left ignored before delivery, so acceptance shows
    // that the window itself accepted it and released the keyboard.
    QCloseEvent fromWindowManager;
    QSpontaneKeyEvent::setSpontaneous(&fromWindowManager);
    fromWindowManager.ignore();
    qApp->notify(m_window, &fromWindowManager);  // delivered as the window system does
    EXPECT_TRUE(fromWindowManager.isAccepted());
    EXPECT_FALSE(m_context.state.keyTesterActive);
    EXPECT_FALSE(m_keyboard.grabbed);
    // Leaves the second window's deletion to the close and to TearDown.
    m_window->close();
}

TEST_F(KeyTesterTest, AnyOtherEndReleasesTheKeyboard) {
    Open();
    m_window->close();  // the main window's Exit closes the other windows
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window.isNull(); }));
    EXPECT_FALSE(m_keyboard.grabbed);
    EXPECT_FALSE(m_keyboard.running());
    EXPECT_FALSE(m_context.state.keyTesterActive);

    Open();
    delete m_window.data();  // destroyed with its parent, or on the way out of an exception
    EXPECT_FALSE(m_keyboard.grabbed);
    EXPECT_FALSE(m_keyboard.running());
    EXPECT_FALSE(m_context.state.keyTesterActive);
}

TEST_F(KeyTesterTest, OpensUnlockedWhenTheKeyboardCannotBeLocked) {
    // A grab that fails with a reason should still open the window, unlocked, with a warning.
    m_keyboard.grabResult = {false, "다른 프로그램이 키보드를 잡고 있습니다."};
    Open();
    // The warning can come after Open returns, so the test waits for the second dialog.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_dialogs.shown.size() == 2; }));
    EXPECT_EQ(m_dialogs.Last().title, "Key Tester");
    EXPECT_EQ(m_dialogs.Last().icon, DialogIcon::Exclamation);
    EXPECT_TRUE(m_dialogs.Last().text.contains("다른 프로그램이 키보드를 잡고 있습니다."));
    EXPECT_FALSE(m_window->keyboardLocked());
    EXPECT_TRUE(m_window->note().contains("키보드를 잠그지 못해"));
    m_keyboard.Tap(65);
    // Without the lock, taps are still painted.
    EXPECT_EQ(Colour(65), kGreen);
}

TEST_F(KeyTesterTest, ASourceThatSeesOnlyOurWindowsIsReportedOnceAndShownEachTime) {
    // A source limited to the focused window is reported in a dialog the first time, and noted in
    // the window on every opening.
    m_keyboard.startStatus = {KeyReach::FocusedWindow, "X 서버에 RECORD 확장이 없습니다."};
    Open();
    ASSERT_EQ(m_dialogs.shown.size(), 2u);  // the question, then the report
    EXPECT_TRUE(m_dialogs.Last().text.contains("RECORD"));
    EXPECT_TRUE(m_window->note().contains("이 창에 포커스가 있는 동안 누른 키만 보입니다."));
    // The window is 20 pixels taller than 201 to make room for the note's line.
    EXPECT_EQ(m_window->height(), 221);  // the note's line below the keys
    Exit();

    Open();
    // Same context, second opening: the count rises by the question alone.
    EXPECT_EQ(m_dialogs.shown.size(), 3u);  // only the question
    EXPECT_TRUE(m_window->note().contains("이 창에 포커스가 있는 동안 누른 키만 보입니다."));
}

// On XWayland the source hears every X program, not the Wayland ones: the window says so in the
// same line, and the keys still work without a report.
TEST_F(KeyTesterTest, ASourceThatHearsOnlyXProgramsSaysSoInTheNoteLine) {
    // A system-wide source with a message gets no dialog; the message is shown in the note
    // prefixed with "※ ".
    m_keyboard.startStatus = {KeyReach::SystemWide, "XWayland: X 프로그램에서 누른 키만 보입니다."};
    Open();
    EXPECT_EQ(m_dialogs.shown.size(), 1u);  // only the question
    EXPECT_EQ(m_window->note(), "※ XWayland: X 프로그램에서 누른 키만 보입니다.");
    m_keyboard.Tap(65);
    EXPECT_EQ(Colour(65), kGreen);
}

}  // namespace
}  // namespace keyloom
