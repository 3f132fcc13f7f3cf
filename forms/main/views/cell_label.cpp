/*
 * Draws a key or palette cell itself instead of through QLabel: a background, a one-pixel black
 * border and centred, wrapped text, etched when disabled. It turns mouse presses and releases into
 * clicked and rightReleased signals that carry the cell's index.
 */
#include "forms/main/views/cell_label.h"

#include <QMouseEvent>
#include <QPainter>

namespace keyloom {

CellLabel::CellLabel(int index, QWidget* parent)
    : QLabel(parent), m_index(index), m_back(0xE0, 0xE0, 0xE0), m_text(Qt::black) {
    setProperty("index", index);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
}

void CellLabel::SetColours(const QColor& back, const QColor& text) {
    // Repaints only when a colour actually changes.
    if (back == m_back && text == m_text) return;
    m_back = back;
    m_text = text;
    update();
}

void CellLabel::SetCaption(const QString& caption) {
    if (text() != caption) setText(caption);
    if (toolTip() != caption) setToolTip(caption);
}

void CellLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_back);
    p.setPen(QColor(0, 0, 0));
    // Shrunk by one pixel so the right and bottom border lines fall inside the widget.
    p.drawRect(r.adjusted(0, 0, -1, -1));
    const QString caption = text();
    if (caption.isEmpty()) return;
    p.setFont(font());
    const QRect inner = r.adjusted(1, 1, -1, -1);
    const int flags = Qt::AlignCenter | Qt::TextWordWrap;
    if (isEnabled()) {
        p.setPen(m_text);
        p.drawText(inner, flags, caption);
        return;
    }
    // Disabled: etched text, as the system draws a disabled label.
    p.setPen(m_back.lighter(160));
    // A light copy is drawn one pixel down and right, then a dark copy over it.
    p.drawText(inner.translated(1, 1), flags, caption);
    p.setPen(m_back.darker(170));
    p.drawText(inner, flags, caption);
}

void CellLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) m_leftDown = true;
    event->accept();
}

void CellLabel::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        const bool wasDown = m_leftDown;
        m_leftDown = false;
        // A click needs both the press and the release of the left button over the label. Any left
        // release clears the flag.
        if (wasDown && inside) emit clicked(m_index);
    } else if (event->button() == Qt::RightButton && inside) {
        emit rightReleased(m_index);
    }
    event->accept();
}

}  // namespace keyloom
