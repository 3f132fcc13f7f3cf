#include "forms/fileselect/file_select_dialog.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include "forms/fake_dialogs.h"
#include "forms/fileselect/file_chooser.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;
using testing::TempFolder;

class FileSelectTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"b.hex", "A.HEX", "c.hex", "readme.txt"}) m_folder.Write(name, "");
    }
    std::unique_ptr<FileSelectDialog> Make(int mode, const QString& proposed = {}) {
        auto d = std::make_unique<FileSelectDialog>(mode, proposed, m_folder.path(), m_dialogs);
        return d;
    }
    template <typename T>
    static T* Child(QWidget& w, const char* name) {
        T* child = w.findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    static QStringList Items(QListWidget* list) {
        QStringList items;
        for (int i = 0; i < list->count(); ++i) items << list->item(i)->text();
        return items;
    }

    TempFolder m_folder;
    FakeDialogs m_dialogs;
};

TEST_F(FileSelectTest, ModesSetCaptionButtonAndNameBox) {
    auto open = Make(1, QStringLiteral("ignored.hex"));
    EXPECT_EQ(open->objectName(), "frmFileSelect");
    EXPECT_EQ(open->windowTitle(), "File Open");
    EXPECT_EQ(Child<QPushButton>(*open, "cmdRun")->text(), "&Open");
    EXPECT_EQ(Child<QPushButton>(*open, "cmdCancel")->text(), "&Cancel");
    EXPECT_TRUE(Child<QLineEdit>(*open, "txtSelectFile")->isReadOnly());
    EXPECT_EQ(Child<QLineEdit>(*open, "txtSelectFile")->text(), "");
    EXPECT_EQ(Items(Child<QListWidget>(*open, "lstFile")),
              (QStringList{"A.HEX", "b.hex", "c.hex"}));

    auto save = Make(2, QStringLiteral("Orvane_v0.9_20150321_143005.hex"));
    EXPECT_EQ(save->windowTitle(), "File Save");
    EXPECT_EQ(Child<QPushButton>(*save, "cmdRun")->text(), "&Save");
    EXPECT_FALSE(Child<QLineEdit>(*save, "txtSelectFile")->isReadOnly());
    EXPECT_EQ(Child<QLineEdit>(*save, "txtSelectFile")->text(), "Orvane_v0.9_20150321_143005.hex");
    EXPECT_EQ(Items(Child<QListWidget>(*save, "lstFile")).size(), 3);
    EXPECT_TRUE(m_dialogs.shown.empty());
}

TEST_F(FileSelectTest, ClickFillsTheBoxDoubleClickReturnsAtOnce) {
    auto d = Make(1);
    d->show();
    auto* list = Child<QListWidget>(*d, "lstFile");
    const QRect second = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(Child<QLineEdit>(*d, "txtSelectFile")->text(), "b.hex");
    EXPECT_TRUE(d->isVisible());

    const QRect third = list->visualItemRect(list->item(2));
    // A double click reaches a view as press, release, double-click press, release.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, third.center());
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, third.center());
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->result(), QDialog::Accepted);
    EXPECT_EQ(d->chosenFileName(), "c.hex");
}

TEST_F(FileSelectTest, EnterInTheBoxActsAsTheButtonAndReturnsTheTrimmedName) {
    auto d = Make(2, QStringLiteral("proposed.hex"));
    d->show();
    auto* box = Child<QLineEdit>(*d, "txtSelectFile");
    box->setText(QStringLiteral("  my keys  "));  // no extension is added
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->chosenFileName(), "my keys");
    EXPECT_TRUE(m_dialogs.shown.empty());
}

// A button that has the focus takes Enter and keypad Enter as it takes Space, in both modes.
TEST_F(FileSelectTest, EnterAndKeypadEnterPressTheFocusedButton) {
    const struct {
        int mode;
        const char* button;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        const char* chosen;
    } cases[] = {
        {2, "cmdRun", Qt::Key_Return, Qt::NoModifier, "proposed.hex"},
        {2, "cmdRun", Qt::Key_Enter, Qt::KeypadModifier, "proposed.hex"},
        {2, "cmdCancel", Qt::Key_Return, Qt::NoModifier, ""},
        {1, "cmdRun", Qt::Key_Enter, Qt::KeypadModifier, "b.hex"},
        {1, "cmdCancel", Qt::Key_Enter, Qt::KeypadModifier, ""},
    };
    for (const auto& c : cases) {
        auto d = Make(c.mode, QStringLiteral("proposed.hex"));
        d->show();
        d->OnFocusTick();
        if (c.mode == 1) Child<QListWidget>(*d, "lstFile")->setCurrentRow(1);
        auto* button = Child<QPushButton>(*d, c.button);
        button->setFocus();
        QTest::keyClick(button, c.key, c.modifiers);
        EXPECT_FALSE(d->isVisible()) << c.mode << c.button;
        EXPECT_EQ(d->chosenFileName(), c.chosen) << c.mode << c.button;
    }
    EXPECT_TRUE(m_dialogs.shown.empty());
}

TEST_F(FileSelectTest, EmptyNameCancelAndEscapeReturnNothing) {
    {
        auto d = Make(2, QStringLiteral("   "));
        d->show();
        Child<QPushButton>(*d, "cmdRun")->click();
        ASSERT_EQ(m_dialogs.shown.size(), 1u);
        EXPECT_EQ(m_dialogs.Last().text, "file not select");
        EXPECT_EQ(m_dialogs.Last().title, "Yrk Keyloom");
        EXPECT_EQ(d->chosenFileName(), "");
        EXPECT_FALSE(d->isVisible());
    }
    {
        auto d = Make(2, QStringLiteral("name.hex"));
        d->show();
        Child<QPushButton>(*d, "cmdCancel")->click();
        EXPECT_EQ(d->chosenFileName(), "");
        EXPECT_FALSE(d->isVisible());
    }
    {
        auto d = Make(2, QStringLiteral("name.hex"));
        d->show();
        QTest::keyClick(d.get(), Qt::Key_Escape);
        EXPECT_EQ(d->chosenFileName(), "");
        EXPECT_FALSE(d->isVisible());
    }
    EXPECT_EQ(m_dialogs.shown.size(), 1u);
}

TEST_F(FileSelectTest, UnknownModeSaysSoAndKeepsThePreviousName) {
    auto d = Make(3);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.Last().text, "type unknown");
    EXPECT_EQ(m_dialogs.Last().title, "Yrk Keyloom");
    EXPECT_EQ(d->Run(QStringLiteral("earlier.hex")), "earlier.hex");  // returns without showing
}

TEST_F(FileSelectTest, FocusTimerPlacesTheFocusOnce) {
    EXPECT_EQ(Make(1)->findChild<QTimer*>("tmrFocus")->interval(), 500);
    for (int mode : {1, 2}) {
        auto d = Make(mode);
        auto* elsewhere = Child<QPushButton>(*d, "cmdCancel");
        QWidget* target = mode == 1 ? static_cast<QWidget*>(Child<QListWidget>(*d, "lstFile"))
                                    : Child<QLineEdit>(*d, "txtSelectFile");
        elsewhere->setFocus();
        EXPECT_FALSE(d->focusPlaced());
        d->OnFocusTick();
        EXPECT_EQ(d->focusWidget(), target) << mode;
        EXPECT_TRUE(d->focusPlaced());
        elsewhere->setFocus();
        d->OnFocusTick();  // later ticks do nothing
        EXPECT_EQ(d->focusWidget(), elsewhere) << mode;
    }
}

// Save starts in the name box with the proposed name selected: a typed name (blanks and all)
// replaces it, and Enter saves under the typed name.
TEST_F(FileSelectTest, SaveStartsInTheNameBoxSoATypedNameReplacesTheProposal) {
    auto d = Make(2, QStringLiteral("Orvane_v0.9.hex"));
    d->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d.get()));
    auto* box = Child<QLineEdit>(*d, "txtSelectFile");
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->selectedText(), "Orvane_v0.9.hex");
    d->OnFocusTick();
    EXPECT_EQ(box->selectedText(), "Orvane_v0.9.hex");
    QTest::keyClicks(QApplication::focusWidget(), "my layout.hex");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(d->chosenFileName(), "my layout.hex");
}

TEST_F(FileSelectTest, UnreadableFolderGivesAnEmptyListAndAMessage) {
    FileSelectDialog d(1, {}, m_folder / "missing", m_dialogs);
    EXPECT_EQ(d.findChild<QListWidget*>("lstFile")->count(), 0);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.contains("missing"));
}

TEST_F(FileSelectTest, ChooserRunsTheWindowModally) {
    FileSelectChooser chooser(m_folder.path(), m_dialogs);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FileSelectDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->findChild<QListWidget*>("lstFile")->setCurrentRow(0);
        d->findChild<QPushButton*>("cmdRun")->click();
    });
    EXPECT_EQ(chooser.Choose(ChooserMode::Open), "A.HEX");
}

TEST_F(FileSelectTest, WindowStandsInTheMiddleOfTheScreenNotOfItsParent) {
    QWidget parent;
    parent.setGeometry(10, 10, 200, 150);
    parent.show();
    FileSelectChooser chooser(m_folder.path(), m_dialogs, &parent);
    QPoint centre;
    int titleBar = 0;
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<FileSelectDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        centre = d->geometry().center();
        titleBar = d->frameGeometry().height() - d->height();
        d->findChild<QPushButton*>("cmdCancel")->click();
    });
    chooser.Choose(ChooserMode::Save, QStringLiteral("x.hex"));
    const QPoint screenCentre = parent.screen()->availableGeometry().center();
    // The frame shifts the client area by up to its title bar (some 23 pixels on Windows).
    EXPECT_LE((centre - screenCentre).manhattanLength(), 10 + titleBar)
        << centre.x() << "," << centre.y();
}

TEST_F(FileSelectTest, OpenStartsWithNoNameUntilTheUserPicksOne) {
    // The list taking the focus must not pick a file by itself: confirming at once is
    // "file not select", and only a key press or click fills the box.
    FileSelectChooser chooser(m_folder.path(), m_dialogs);
    QString boxWhenShown = QStringLiteral("unset");
    QTimer::singleShot(0, [&] {
        auto* d = qobject_cast<FileSelectDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        d->OnFocusTick();
        boxWhenShown = d->findChild<QLineEdit*>("txtSelectFile")->text();
        d->findChild<QPushButton*>("cmdRun")->click();
    });
    EXPECT_EQ(chooser.Choose(ChooserMode::Open), "");
    EXPECT_EQ(boxWhenShown, "");
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.Last().text, "file not select");

    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<FileSelectDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(d, nullptr);
        auto* list = d->findChild<QListWidget*>("lstFile");
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);  // the first entry
        d->findChild<QPushButton*>("cmdRun")->click();
    });
    EXPECT_EQ(chooser.Choose(ChooserMode::Open), "A.HEX");
}

}  // namespace
}  // namespace keyloom
