/*
 * Builds the picture of one keyboard layout from a LayoutView: a grey frame sized in twips, with
 * one CellLabel per key at its twips rectangle, captioned with its legend. Clicks and right
 * releases on the labels come back out as this widget's own signals. Arrow keys pressed while the
 * frame has the focus are reported through arrowPressed; they are not moved between labels here.
 * The view is held by reference, so the LayoutView passed in must outlive the widget.
 */
#include "forms/main/views/layout_view_widget.h"

#include <QKeyEvent>
#include <QPalette>

#include "forms/common/twips.h"
#include "forms/main/views/key_grid.h"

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
    // Tab reaches the picture; the arrow keys move the selection in it.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QString::fromStdString(view.name));

    const QString arrayName = QString::fromStdString(view.labels);
    for (const LayoutKey& key : view.keys) {
        auto* label = new CellLabel(key.position, this);
        label->setObjectName(arrayName + QLatin1Char('_') + QString::number(key.position));
        label->setGeometry(TwipsRect(key.left, key.top, key.width, key.height));
        label->setText(QString::fromStdString(key.legend));  // designed caption
        connect(label, &CellLabel::clicked, this, &LayoutViewWidget::keyClicked);
        connect(label, &CellLabel::rightReleased, this, &LayoutViewWidget::keyRightReleased);
        // When two keys share a position, the later one replaces the earlier in the lookup table,
        // but both stay in the list.
        m_labels[key.position] = label;
        m_list.push_back(label);
    }
}

void LayoutViewWidget::keyPressEvent(QKeyEvent* event) {
    // Keypad arrows count because KeypadModifier is masked off. With Shift, Ctrl or Alt held, the
    // key goes on to QFrame.
    if (IsArrowKey(event->key()) && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        emit arrowPressed(event->key());
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void LayoutViewWidget::focusInEvent(QFocusEvent* event) {
    QFrame::focusInEvent(event);
    // The base handler runs first, so the labels that report focusMark repaint after the focus has
    // changed.
    for (CellLabel* label : m_list)
        if (label->focusMark()) label->update();
}

void LayoutViewWidget::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    for (CellLabel* label : m_list)
        if (label->focusMark()) label->update();
}

}  // namespace keyloom
