#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/dialog_service.h"

namespace keyloom {

// The program's dialog service: modal QMessageBox over a parent window.
class MessageBoxDialogs final : public DialogService {
  public:
    explicit MessageBoxDialogs(QWidget* parent = nullptr) : m_parent(parent) {}
    void SetParent(QWidget* parent) { m_parent = parent; }

    DialogAnswer Show(const QString& text, const QString& title, DialogIcon icon,
                      DialogButtons buttons, DialogAnswer defaultButton) override;

  private:
    QPointer<QWidget> m_parent;
};

}  // namespace keyloom
