#include "platform/qt/message_box_dialogs.h"

#include <QMessageBox>

namespace keyloom {

namespace {

QMessageBox::StandardButton ToButton(DialogAnswer answer) {
    switch (answer) {
        case DialogAnswer::Ok:
            return QMessageBox::Ok;
        case DialogAnswer::Cancel:
            return QMessageBox::Cancel;
        case DialogAnswer::Yes:
            return QMessageBox::Yes;
        case DialogAnswer::No:
            return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

QMessageBox::Icon ToIcon(DialogIcon icon) {
    switch (icon) {
        case DialogIcon::None:
            return QMessageBox::NoIcon;
        case DialogIcon::Information:
            return QMessageBox::Information;
        case DialogIcon::Exclamation:
            return QMessageBox::Warning;
        case DialogIcon::Critical:
            return QMessageBox::Critical;
        case DialogIcon::Question:
            return QMessageBox::Question;
    }
    return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons ToButtons(DialogButtons buttons) {
    switch (buttons) {
        case DialogButtons::Ok:
            return QMessageBox::Ok;
        case DialogButtons::OkCancel:
            return QMessageBox::Ok | QMessageBox::Cancel;
        case DialogButtons::YesNo:
            return QMessageBox::Yes | QMessageBox::No;
        case DialogButtons::YesNoCancel:
            return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
    }
    return QMessageBox::Ok;
}

}  // namespace

DialogAnswer MessageBoxDialogs::Show(const QString& text, const QString& title, DialogIcon icon,
                                     DialogButtons buttons, DialogAnswer defaultButton) {
    QMessageBox box(ToIcon(icon), title, text, ToButtons(buttons), m_parent);
    box.setDefaultButton(ToButton(defaultButton));
    switch (box.exec()) {
        case QMessageBox::Ok:
            return DialogAnswer::Ok;
        case QMessageBox::Yes:
            return DialogAnswer::Yes;
        case QMessageBox::No:
            return DialogAnswer::No;
        default:
            return buttons == DialogButtons::Ok ? DialogAnswer::Ok : DialogAnswer::Cancel;
    }
}

}  // namespace keyloom
