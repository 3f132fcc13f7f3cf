#include "forms/macroeditor/indicator_label.h"

#include <QMouseEvent>

#include "core/capture/capture_consumer.h"
#include "forms/common/form_look.h"

namespace keyloom {

IndicatorLabel::IndicatorLabel(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setAccessibleName(caption);
    setAlignment(Qt::AlignCenter);
    setAutoFillBackground(true);
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    setOn(false);
}

void IndicatorLabel::setOn(bool on) {
    m_on = on;
    QPalette p = palette();
    p.setColor(QPalette::Window,
               ColourOfBgr(on ? capturecolour::kIndicatorOn : capturecolour::kIndicatorOff));
    p.setColor(QPalette::WindowText, Qt::black);
    setPalette(p);
}

void IndicatorLabel::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        emit clicked();
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

}  // namespace keyloom
