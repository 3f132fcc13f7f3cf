#include "forms/main/views/layout_view_widget.h"

#include <QPalette>

#include "forms/common/twips.h"

namespace keyloom {

LayoutViewWidget::LayoutViewWidget(const LayoutView& view, QWidget* parent)
    : QFrame(parent), m_view(view) {
    setObjectName(QString::fromStdString(view.picture));
    setFrameShape(QFrame::NoFrame);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
    setPalette(pal);
    setAutoFillBackground(true);
    resize(TwipsToPixels(view.width), TwipsToPixels(view.height));

    const QString arrayName = QString::fromStdString(view.labels);
    for (const LayoutKey& key : view.keys) {
        auto* label = new CellLabel(key.position, this);
        label->setObjectName(arrayName + QLatin1Char('_') + QString::number(key.position));
        label->setGeometry(TwipsRect(key.left, key.top, key.width, key.height));
        label->setText(QString::fromStdString(key.legend));  // designed caption
        connect(label, &CellLabel::clicked, this, &LayoutViewWidget::keyClicked);
        connect(label, &CellLabel::rightReleased, this, &LayoutViewWidget::keyRightReleased);
        m_labels[key.position] = label;
        m_list.push_back(label);
    }
}

}  // namespace keyloom
