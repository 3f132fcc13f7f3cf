#include "forms/shared/cell_label.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

namespace keyloom {

CellLabel::CellLabel(int index, QWidget* parent)
    : QLabel(parent), m_index(index), m_back(0xE0, 0xE0, 0xE0), m_text(Qt::black) {
    setProperty("index", index);
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    // paintEvent covers every pixel: nothing behind the label needs painting first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CellLabel::SetColours(const QColor& back, const QColor& text) {
    if (back == m_back && text == m_text) return;
    m_back = back;
    m_text = text;
    update();
}

void CellLabel::SetFocusMark(bool marked) {
    if (marked == m_focusMark) return;
    m_focusMark = marked;
    update();
}

void CellLabel::SetCaption(const QString& caption) {
    if (text() != caption) setText(caption);
    if (toolTip() != caption) setToolTip(caption);
}

void CellLabel::SetMarked(bool marked) {
    if (marked == m_marked) return;
    m_marked = marked;
    setAccessibleDescription(marked ? tr("비교한 파일과 다른 키") : QString());
    update();
}

QRect CellLabel::CaptionArea() const {
    const int inset = 1 + kCaptionMargin;  // the border, then the margin
    return rect().adjusted(inset, inset, -inset, -inset);
}

QFont CellLabel::CaptionFont() const {
    const QString caption = text();
    if (caption == m_fittedText && size() == m_fittedSize && font() == m_fittedFrom)
        return m_fitted;
    m_fittedText = caption;
    m_fittedSize = size();
    m_fittedFrom = font();
    QFont f = font();
    const QRect area = CaptionArea();
    // Most captions are a short word that fits on one line.
    const QFontMetrics metrics(f);
    if (metrics.height() <= area.height() && metrics.horizontalAdvance(caption) <= area.width() &&
        !caption.contains(QLatin1Char('\n'))) {
        m_fitted = f;
        return f;
    }
    const auto fits = [&](const QFont& font) {
        return area.contains(QFontMetrics(font).boundingRect(area, kCaptionFlags, caption));
    };
    // From the largest size down, in half points, until the wrapped caption fits.
    qreal points = f.pointSizeF();
    while (points > kSmallestPointSize && !fits(f)) {
        points = std::max(kSmallestPointSize, points - 0.5);
        f.setPointSizeF(points);
    }
    m_fitted = f;
    return f;
}

void CellLabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, m_back);
    p.setPen(QColor(0, 0, 0));
    p.drawRect(r.adjusted(0, 0, -1, -1));
    if (m_marked) {
        // Blue on the grey keys, and wide enough to see on the selected key too.
        QPen mark(QColor(0x00, 0x60, 0xFF), kMarkWidth);
        mark.setJoinStyle(Qt::MiterJoin);
        p.setPen(mark);
        const int half = kMarkWidth / 2;
        p.drawRect(r.adjusted(1 + half, 1 + half, -2 - half + (kMarkWidth % 2 ? 0 : 1),
                              -2 - half + (kMarkWidth % 2 ? 0 : 1)));
    }
    if (m_focusMark && parentWidget() && parentWidget()->hasFocus()) {
        p.setPen(QColor(0, 0, 0));
        // Black then white inside the border: seen on every back colour.
        p.drawRect(r.adjusted(1, 1, -2, -2));
        p.setPen(Qt::white);
        p.drawRect(r.adjusted(2, 2, -3, -3));
    }
    const QString caption = text();
    if (caption.isEmpty()) return;
    p.setFont(CaptionFont());
    const QRect inner = CaptionArea();
    const int flags = kCaptionFlags;
    if (isEnabled()) {
        p.setPen(m_text);
        p.drawText(inner, flags, caption);
        return;
    }
    // Disabled: etched text, as the system draws a disabled label.
    p.setPen(m_back.lighter(160));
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
        if (wasDown && inside) emit clicked(m_index);
    } else if (event->button() == Qt::RightButton && inside) {
        emit rightReleased(m_index);
    }
    event->accept();
}

}  // namespace keyloom
