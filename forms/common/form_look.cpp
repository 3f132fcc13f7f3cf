#include "forms/common/form_look.h"

#include <QGuiApplication>
#include <QPalette>
#include <QPushButton>
#include <QScreen>
#include <QWidget>

#include "forms/common/fonts.h"

namespace keyloom {

QFont KoreanFontPoints(const QString& family, qreal points, bool bold) {
    QFont font = KoreanFont(family, static_cast<int>(points));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void SetColours(QWidget* widget, const QColor& back, const QColor& text) {
    QPalette pal = widget->palette();
    pal.setColor(QPalette::Window, back);
    if (text.isValid()) pal.setColor(QPalette::WindowText, text);
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void SetBoxColours(QWidget* box, const QColor& back, const QColor& text) {
    QPalette pal = box->palette();
    pal.setColor(QPalette::Base, back);
    pal.setColor(QPalette::Text, text);
    box->setPalette(pal);
}

void PaintButton(QPushButton* button, const QColor& back) {
    QPalette pal = button->palette();
    pal.setColor(QPalette::Button, back);
    pal.setColor(QPalette::ButtonText, Qt::black);
    button->setPalette(pal);
    button->setAutoFillBackground(true);
}

void CentreOnScreen(QWidget* window, const QWidget* reference) {
    QScreen* screen = reference ? reference->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    QRect frame = window->frameGeometry();
    frame.moveCenter(screen->availableGeometry().center());
    window->move(frame.topLeft());
}

}  // namespace keyloom
