#include "forms/main/sheets/sheet_painter.h"

#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>

#include "forms/common/fonts.h"

namespace keyloom {

void PaintSheet(QPainter& painter, const SheetDrawing& drawing, const QRectF& target) {
    if (drawing.width <= 0 || drawing.height <= 0) return;
    const qreal scale = std::min(target.width() / drawing.width, target.height() / drawing.height);
    const QPointF origin(target.left() + (target.width() - drawing.width * scale) / 2,
                         target.top());
    const auto at = [&](qreal x, qreal y) { return origin + QPointF(x * scale, y * scale); };

    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(QRectF(at(0, 0), QSizeF(drawing.width * scale, drawing.height * scale)),
                     Qt::white);
    painter.setBrush(Qt::white);
    for (const SheetBox& b : drawing.boxes) {
        QPen pen(Qt::black, std::max<qreal>(b.stroke * scale, 0.5));
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.drawRect(QRectF(at(b.left, b.top), QSizeF(b.width * scale, b.height * scale)));
    }
    painter.setPen(Qt::black);
    QFont font = KoreanFont(QStringLiteral("굴림"), 9);
    for (const SheetText& t : drawing.texts) {
        font.setPixelSize(std::max(1, static_cast<int>(t.size * scale + 0.5)));
        font.setBold(t.bold);
        painter.setFont(font);
        const QString text = QString::fromStdString(t.text);
        QPointF baseline = at(t.x, t.baseline);
        if (t.centred)
            baseline.rx() -= QFontMetricsF(font, painter.device()).horizontalAdvance(text) / 2;
        painter.drawText(baseline, text);
    }
    painter.restore();
}

}  // namespace keyloom
