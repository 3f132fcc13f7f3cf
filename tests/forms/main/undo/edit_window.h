#pragma once

// The main window with its real views, file and exchange commands over a temporary program
// folder: what the undo and exchange tests drive.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <deque>
#include <memory>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "forms/fake_dialogs.h"
#include "forms/main/exchange/exchange_commands.h"
#include "forms/main/file_commands.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "forms/main/undo/undo_history.h"
#include "support/document_moments.h"
#include "support/temp_folder.h"

namespace keyloom::testing {

// Answers a file chooser from a queue of names ("" when it runs dry: cancelled).
class QueueChooser final : public FileChooser {
  public:
    explicit QueueChooser(std::deque<QString>& names) : m_names(names) {}
    QString Choose(ChooserMode, const QString& proposed) override {
        lastProposed = proposed;
        if (m_names.empty()) return {};
        QString name = m_names.front();
        m_names.pop_front();
        return name;
    }
    QString lastProposed;

  private:
    std::deque<QString>& m_names;
};

// The whole of a document, for comparing states before and after undo and redo.
struct DocumentState {
    Document document;
    QString caption;
    QString fileLocation;

    static DocumentState Of(const MainWindow& window, const EditorState& state) {
        return {state, window.windowTitle(), window.FileLocation()};
    }
};

inline void ExpectSameDocument(const DocumentState& a, const DocumentState& b, const char* what) {
    const Document& x = a.document;
    const Document& y = b.document;
    EXPECT_TRUE(x.image() == y.image()) << what << ": image";
    EXPECT_TRUE(x.keymap() == y.keymap()) << what << ": key map";
    EXPECT_EQ(x.firmwareType(), y.firmwareType()) << what;
    EXPECT_EQ(x.layoutId(), y.layoutId()) << what;
    EXPECT_EQ(x.keymapLoaded(), y.keymapLoaded()) << what;
    EXPECT_EQ(x.keymapDirty(), y.keymapDirty()) << what << ": KeymapDirty";
    EXPECT_EQ(x.macroDirty(), y.macroDirty()) << what << ": MacroDirty";
    EXPECT_EQ(x.rgbDirty(), y.rgbDirty()) << what << ": RgbDirty";
    EXPECT_TRUE(x.staticMacros() == y.staticMacros()) << what << ": static macros";
    EXPECT_EQ(x.currentFileName(), y.currentFileName()) << what;
    EXPECT_EQ(x.firmwareVersionText(), y.firmwareVersionText()) << what;
    EXPECT_EQ(a.caption, b.caption) << what << ": caption";
    EXPECT_EQ(a.fileLocation, b.fileLocation) << what << ": file box";
}

struct EditWindow {
    TempFolder folder;
    MainState state;
    FakeDialogs dialogs;
    std::deque<QString> names;
    std::unique_ptr<MainWindow> window;
    QueueChooser* exchangeChooser = nullptr;
    FileCommands* fileCommands = nullptr;

    // shown = false leaves the showing to the test (as the program shows it after placing it).
    explicit EditWindow(bool shown = true) {
        state.programFolder = folder.path();
        window = std::make_unique<MainWindow>(state, dialogs, CreateMainViews);
        window->statusTimer()->stop();
        fileCommands = &AttachFileCommands(*window, std::make_unique<QueueChooser>(names));
        auto chooser = std::make_unique<QueueChooser>(names);
        exchangeChooser = chooser.get();
        AttachExchangeCommands(*window, std::move(chooser));
        if (!shown) return;
        window->show();
        window->RefreshStatus();
    }

    QAction* Action(const char* name) const {
        QAction* a = window->action(QString::fromUtf8(name));
        EXPECT_NE(a, nullptr) << name;
        return a;
    }
    // Triggers a menu entry as the user would, which only works while it is enabled.
    void Trigger(const char* name) {
        QAction* a = Action(name);
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
        window->RefreshStatus();
    }
    void New(const char* key) {
        Trigger(ChoiceByKey(key)->newMenuControl.c_str());
        dialogs.shown.clear();
    }
    void Choose(const QString& name) { names.push_back(name); }

    template <typename T>
    T* Child(const QString& name) const {
        T* child = window->findChild<T*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    void Click(const QString& name, Qt::MouseButton button = Qt::LeftButton) {
        QWidget* w = Child<QWidget>(name);
        if (w) QTest::mouseClick(w, button, Qt::NoModifier, w->rect().center());
    }
    UndoHistory& history() { return window->history(); }
    QString UndoCaption() { return Action("mnuUndo")->text(); }
};

}  // namespace keyloom::testing
