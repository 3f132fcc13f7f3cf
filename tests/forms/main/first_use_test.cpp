// What a new user meets first in the main window: the hint of the empty window, captions that
// fit their controls and keyboard-only use.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QFontMetrics>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

#include "forms/common/form_look.h"
#include "forms/keyboard_focus.h"
#include "forms/main/undo/edit_window.h"
#include "support/document_moments.h"
#include "support/image_builder.h"

namespace keyloom::testing {
namespace {

bool HintShown(const EditWindow& w) {
    const auto* hint = w.window->findChild<QLabel*>(QStringLiteral("lblEmptyHint"));
    return hint && hint->isVisible();
}

TEST(FirstUse, TheEmptyWindowSaysWhereToStartUntilAFirmwareIsLoaded) {
    EditWindow w;
    ASSERT_TRUE(HintShown(w));
    const QString hint = w.window->findChild<QLabel*>(QStringLiteral("lblEmptyHint"))->text();
    EXPECT_TRUE(hint.contains(QStringLiteral("File > New")) &&
                hint.contains(QStringLiteral("File > Open")))
        << hint.toStdString();

    w.New("tessit-custom");
    EXPECT_FALSE(HintShown(w));
    // A file that is not recognised leaves no firmware: the hint is back.
    testing::SetFirmwareType(w.state, firmware::kNone);
    w.window->RefreshStatus();
    EXPECT_TRUE(HintShown(w));
}

TEST(FirstUse, LayerStripCaptionsKeepClearOfTheirEdges) {
    EditWindow w;
    w.New("tessit-custom");
    for (const char* name : {"cmdLayerSwap", "cmdLayerClear", "cmdLayerCopy"}) {
        const auto* button = w.Child<QAbstractButton>(QString::fromUtf8(name));
        ASSERT_NE(button, nullptr);
        const int text = QFontMetrics(button->font()).horizontalAdvance(button->text());
        EXPECT_GE(button->width() - text, 2 * 6) << name << ": at least 6 px each side";
    }
    const auto* all = w.Child<QAbstractButton>(QStringLiteral("chkApplyAllLayer"));
    EXPECT_LE(all->sizeHint().width(), all->width());
}

// Tab reaches the key picture, the arrows move the selection there; Tab goes on to the
// palette, where the arrows move over the entries and Space or Enter assigns.
TEST(FirstUse, KeysAreAssignedWithTheKeyboardAlone) {
    EditWindow w;
    w.New("tessit-custom");
    testing::EditKeymap(w.state, [](Keymap& keymap) {
        for (auto& layers : keymap) layers[0] = 0;
    });
    w.window->views().RefreshSourceView();
    ASSERT_EQ(w.state.selectedPosition, 0);  // Esc
    w.window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w.window.get()));
    w.window->parts().cmdLayerCopy->setFocus();

    ASSERT_TRUE(TabReaches(w.window.get(), QStringLiteral("picTessitCustom")));
    QWidget* view = w.window->focusWidget();
    QTest::keyClick(view, Qt::Key_Right);  // Esc to F1
    EXPECT_EQ(w.state.selectedPosition, 6);
    QTest::keyClick(view, Qt::Key_Down);  // F1 to 2 in the row below
    const int two = w.state.selectedPosition;
    EXPECT_GT(w.Child<QWidget>(QStringLiteral("lblMatrix_TessitCustom_%1").arg(two))->y(),
              w.Child<QWidget>(QStringLiteral("lblMatrix_TessitCustom_6"))->y());

    QTest::keyClick(view, Qt::Key_Tab);
    QWidget* palette = w.window->focusWidget();
    ASSERT_EQ(palette->objectName(), "picYrkKeys");
    QTest::keyClick(palette, Qt::Key_Down);   // Esc (the first entry) to ` below it
    QTest::keyClick(palette, Qt::Key_Right);  // ` to 1
    QTest::keyClick(palette, Qt::Key_Space);
    EXPECT_EQ(w.state.keymap()[static_cast<size_t>(two)][0], 30);  // "1"
    EXPECT_NE(w.state.selectedPosition, two) << "the selection moved on";
    const int next = w.state.selectedPosition;
    QTest::keyClick(palette, Qt::Key_Right);  // 1 to 2
    QTest::keyClick(palette, Qt::Key_Return);
    EXPECT_EQ(w.state.keymap()[static_cast<size_t>(next)][0], 31);  // "2"
    EXPECT_EQ(w.UndoCaption().left(5), QStringLiteral("배정 취소"));
}

TEST(FirstUse, MenusAndCommandsHaveTheirKeys) {
    EditWindow w;
    // Every menu of the bar has its own access letter; Tools keeps Alt+T.
    QSet<QString> letters;
    for (QAction* entry : w.window->menuBar()->actions()) {
        const QKeySequence mnemonic = QKeySequence::mnemonic(entry->text());
        if (mnemonic.isEmpty()) continue;
        EXPECT_FALSE(letters.contains(mnemonic.toString())) << entry->text().toStdString();
        letters.insert(mnemonic.toString());
    }
    EXPECT_EQ(QKeySequence::mnemonic(w.Action("mnuTools")->text()),
              QKeySequence(Qt::ALT | Qt::Key_T));

    const struct {
        const char* entry;
        QKeySequence keys;
    } shortcuts[] = {{"mnuOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
                     {"mnuSave", QKeySequence(Qt::CTRL | Qt::Key_S)},
                     {"mnuExit", QKeySequence(Qt::CTRL | Qt::Key_Q)},
                     {"actNewMenu", QKeySequence(Qt::CTRL | Qt::Key_N)}};
    for (const auto& s : shortcuts) {
        auto* entry = w.window->findChild<QAction*>(QString::fromUtf8(s.entry));
        ASSERT_NE(entry, nullptr) << s.entry;
        EXPECT_EQ(entry->shortcut(), s.keys) << s.entry;
    }
    // Ctrl+N opens File > New.
    w.window->findChild<QAction*>(QStringLiteral("actNewMenu"))->trigger();
    QMenu* fresh = w.window->menu(QStringLiteral("mnuNew"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return fresh->isVisible(); }));
    fresh->close();
}

// A screen lower than the window with a Yrk Custom view and palette (716 pixels and the title
// bar): the window keeps to the screen and its client area scrolls to the end; with no firmware
// it has its own height and nothing scrolls. It cannot be maximised.
TEST(FirstUse, TheWindowFitsALowScreenAndScrolls) {
    EditWindow w;
    const auto* area = w.Child<QScrollArea>(QStringLiteral("scrMain"));
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_EQ(w.window->height(), w.window->NaturalHeight());
    EXPECT_FALSE(w.window->windowFlags() & Qt::WindowMaximizeButtonHint);

    w.New("tessit-custom");
    for (const int room : {768 - 40, 600}) {  // 1366 x 768 less a panel, and lower
        w.window->FitToRoom(room);
        EXPECT_LE(w.window->frameGeometry().height(), room);
    }
    EXPECT_LT(w.window->height(), w.window->NaturalHeight());
    ASSERT_TRUE(QTest::qWaitFor([&] { return area->verticalScrollBar()->isVisible(); }));
    // The whole client area is reachable, the "File : " box at its end included.
    EXPECT_EQ(area->widget()->height() + w.window->menuBar()->height(), w.window->NaturalHeight());
    EXPECT_GT(area->verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(area->viewport()->width(), area->widget()->width()) << "nothing cut at the side";
}

// Placed low while it has no firmware, the window stays on the screen when File > New makes it
// higher: it moves up rather than growing past the screen's bottom edge.
TEST(FirstUse, TheWindowGrowingWithNewStaysOnTheScreen) {
    EditWindow w;
    const QRect free = w.window->screen()->availableGeometry();
    w.window->move(free.left() + 10, free.bottom() - w.window->frameGeometry().height() - 5);
    w.New("tessit-custom");
    EXPECT_TRUE(QTest::qWaitFor([&] { return free.contains(w.window->frameGeometry()); }))
        << "window " << w.window->frameGeometry().top() << ".." << w.window->frameGeometry().bottom()
        << ", screen " << free.top() << ".." << free.bottom();
    EXPECT_EQ(w.window->frameGeometry().left(), free.left() + 10) << "only moved up";
}

// A file named on the command line opens right after the window was centred and shown at its
// empty height, before the window system has settled it: it moves up all the same.
TEST(FirstUse, TheWindowOpenedWithAFileAtStartStaysOnTheScreen) {
    EditWindow w(false);
    w.folder.Write("o.hex", ImageText(TemplateOf("orvane-custom")));
    CentreOnScreen(w.window.get(), nullptr);
    w.window->show();
    QTimer::singleShot(0, w.window.get(),
                       [&] { w.fileCommands->OpenNamed(QStringLiteral("o.hex")); });
    const QRect free = w.window->screen()->availableGeometry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.state.firmwareType() != firmware::kNone; }));
    EXPECT_TRUE(QTest::qWaitFor([&] { return free.contains(w.window->frameGeometry()); }))
        << "window " << w.window->frameGeometry().top() << ".." << w.window->frameGeometry().bottom()
        << ", screen " << free.top() << ".." << free.bottom();
}

}  // namespace
}  // namespace keyloom::testing
