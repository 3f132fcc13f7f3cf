#pragma once

// Keyboard-only use of a window: where Tab leads.

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>
#include <QWidget>

namespace keyloom::testing {

// Presses Tab from the window's focus (the window itself when nothing has it) until the control
// named name has the focus; false when it never comes, within one round of the window's
// controls. A text box that takes Tab as a character is left with Ctrl+Tab.
inline bool TabReaches(QWidget* window, const QString& name) {
    for (int presses = 0; presses <= 60; ++presses) {
        QWidget* focus = window->focusWidget() ? window->focusWidget() : window;
        if (focus->objectName() == name) return true;
        const auto* text = qobject_cast<QPlainTextEdit*>(focus);
        QTest::keyClick(focus, Qt::Key_Tab,
                        text && !text->tabChangesFocus() ? Qt::ControlModifier : Qt::NoModifier);
    }
    return false;
}

}  // namespace keyloom::testing
