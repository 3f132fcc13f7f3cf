#pragma once

#include <QLineEdit>

namespace keyloom {

// A one-line box that selects its whole text when it takes the focus and when a mouse button
// is released over it, so that a typed value replaces the old one.
class SelectAllLineEdit : public QLineEdit {
  public:
    using QLineEdit::QLineEdit;

  protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        selectAll();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QLineEdit::mouseReleaseEvent(event);
        selectAll();
    }
};

}  // namespace keyloom
