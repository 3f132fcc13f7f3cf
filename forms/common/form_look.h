#pragma once

#include <QColor>
#include <QFont>
#include <QString>
#include <cstdint>

class QPushButton;
class QWidget;

namespace keyloom {

// A colour given as a platform colour value 0xBBGGRR (blue in the high byte).
inline QColor ColourOfBgr(std::uint32_t bgr) {
    return QColor(static_cast<int>(bgr & 0xFF), static_cast<int>((bgr >> 8) & 0xFF),
                  static_cast<int>((bgr >> 16) & 0xFF));
}

// The system colours the windows name: window background (the text of the RGB headings, the
// rules) and the menu colour (text of the about boxes).
inline QColor SystemWindowColour() {
    return QColor(0xFF, 0xFF, 0xFF);
}
inline QColor SystemMenuColour() {
    return QColor(0xF0, 0xF0, 0xF0);
}

// A Korean font of a fractional point size ("굴림" 9.75).
QFont KoreanFontPoints(const QString& family, qreal points, bool bold = false);

// Paints a window, label or frame in its back colour and, when given, its text colour. The
// boxes inside a window keep their own colours.
void SetColours(QWidget* widget, const QColor& back, const QColor& text = QColor());

// The back and text colours of a text box.
void SetBoxColours(QWidget* box, const QColor& back, const QColor& text);

// A button of graphical style: it shows its back colour.
void PaintButton(QPushButton* button, const QColor& back);

// Places a window in the middle of the screen that shows reference (or the primary screen).
void CentreOnScreen(QWidget* window, const QWidget* reference);

}  // namespace keyloom
