#pragma once

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <deque>
#include <memory>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "forms/common/key_capture.h"
#include "forms/fake_dialogs.h"
#include "forms/main/command_host.h"
#include "forms/main/file_commands.h"
#include "forms/main/main_window.h"
#include "forms/main/tool_commands.h"
#include "support/fake_key_source.h"
#include "support/null_main_views.h"
#include "support/scripted_chooser.h"
#include "support/temp_folder.h"

namespace keyloom::testing {

// A main window with stand-in views over a firmware's fresh template, its host, the file
// commands over a temporary folder, the capture context with a fake keyboard, and the dialogs.
// Editors made with Make() are shown without a modal loop so that a test can drive them.
class EditorHarness {
  public:
    explicit EditorHarness(const char* firmwareKey) {
        state.programFolder = folder.path();
        main = std::make_unique<MainWindow>(
            state, dialogs, [](const MainWindowParts&, MainState& s, DialogService&) {
                return std::make_unique<NullMainViews>(s);
            });
        AttachFileCommands(*main, std::make_unique<ScriptedChooser>(chosenNames),
                           [] { return SaveMoment{2015, 3, 21, 14, 30, 5}; });
        ToolServices services;
        services.keySource = keyboard.Factory();
        AttachToolCommands(*main, std::move(services));
        host = MakeMainWindowHost(*main);
        capture.makeSource = keyboard.Factory();
        EXPECT_EQ(NewFirmware(state, *ChoiceByKey(firmwareKey)), KeymapReadStatus::Recognised);
        main->RefreshStatus();
        main->show();
    }

    template <typename Window>
    std::unique_ptr<Window> Make() {
        auto window = std::make_unique<Window>(*host, host->dialogs(), *host, capture);
        window->show();
        return window;
    }

    void TriggerMain(const char* name) {
        QAction* a = main->action(QString::fromUtf8(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }

    // Messages shown since the last call, and forgotten.
    std::vector<FakeDialogs::Shown> TakeShown() {
        std::vector<FakeDialogs::Shown> s;
        s.swap(dialogs.shown);
        return s;
    }

    TempFolder folder;
    MainState state;
    FakeDialogs dialogs;
    FakeKeyboard keyboard;
    std::deque<QString> chosenNames;
    std::unique_ptr<MainWindow> main;
    std::unique_ptr<CommandHost> host;
    KeyCaptureContext capture;
};

template <typename T = QWidget>
T* Control(QWidget* window, const char* name) {
    T* w = window->findChild<T*>(QString::fromUtf8(name));
    EXPECT_NE(w, nullptr) << name;
    return w;
}

// Clicks a button (or an indicator label) by name; it must be enabled.
inline void Click(QWidget* window, const char* name) {
    QWidget* w = Control(window, name);
    if (!w) return;
    EXPECT_TRUE(w->isEnabled()) << name;
    if (auto* b = qobject_cast<QAbstractButton*>(w))
        b->click();
    else
        QTest::mouseClick(w, Qt::LeftButton);
}

// Clicks Exit and waits until the window, opened from the menu, has deleted itself.
inline bool ExitAndWait(QWidget* window) {
    QPointer<QWidget> guard(window);
    Click(window, "cmdEndMacro");
    return QTest::qWaitFor([&] { return guard.isNull(); });
}

inline QString Text(QWidget* window, const char* name) {
    QWidget* w = Control(window, name);
    if (auto* l = qobject_cast<QLabel*>(w)) return l->text();
    if (auto* e = qobject_cast<QLineEdit*>(w)) return e->text();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w)) return p->toPlainText();
    if (auto* c = qobject_cast<QComboBox*>(w)) return c->currentText();
    return {};
}

inline QStringList Items(QWidget* window) {
    QStringList out;
    auto* list = Control<QListWidget>(window, "lstMacro");
    for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
    return out;
}

inline int Selected(QWidget* window) {
    return Control<QListWidget>(window, "lstMacro")->currentRow();
}

inline void Select(QWidget* window, int row) {
    Control<QListWidget>(window, "lstMacro")->setCurrentRow(row);
}

inline void ChooseIndex(QWidget* window, int index) {
    Control<QComboBox>(window, "cboMacroIndex")->setCurrentIndex(index);
}

inline void ChooseType(QWidget* window, int index) {
    Control<QComboBox>(window, "cboMacroType")->setCurrentIndex(index);
}

// Types into the text box as the user does.
inline void Type(QWidget* window, const QString& text) {
    auto* box = Control<QPlainTextEdit>(window, "txtMacro");
    box->setFocus();
    box->moveCursor(QTextCursor::End);
    box->insertPlainText(text);
}

// The indicator of bit value 1..128 is on (light green ground).
inline bool IndicatorOn(QWidget* window, int bit) {
    const QByteArray name = QStringLiteral("lblKeyDown_%1").arg(bit).toLatin1();
    auto* label = Control<QLabel>(window, name.constData());
    return label->palette().color(QPalette::Window) == QColor(0xC0, 0xFF, 0xC0);
}

inline QColor CapacityColour(QWidget* window) {
    return Control<QLabel>(window, "lblCapacity")->palette().color(QPalette::WindowText);
}

inline const QColor kLightGreen(0x80, 0xFF, 0x80);
inline const QColor kLightRed(0xFF, 0x80, 0x80);

}  // namespace keyloom::testing
