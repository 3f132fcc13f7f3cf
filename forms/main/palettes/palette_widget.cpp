#include "forms/main/palettes/palette_widget.h"

#include <QApplication>
#include <QPalette>

#include "forms/common/twips.h"

namespace keyloom {

namespace {

QColor BackOf(const PaletteItem& item) {
    if (item.backRgb < 0) return QApplication::palette().color(QPalette::Base);
    return QColor::fromRgb(static_cast<QRgb>(item.backRgb));
}

QColor TextOf(const PaletteItem& item) {
    if (item.text == PaletteText::White) return Qt::white;
    return QApplication::palette().color(QPalette::WindowText);
}

}  // namespace

PaletteWidget::PaletteWidget(const PaletteLayout& layout, QWidget* parent)
    : QFrame(parent), m_layout(layout) {
    setObjectName(QString::fromStdString(layout.picture));
    setFrameShape(QFrame::NoFrame);
    resize(TwipsToPixels(layout.width), TwipsToPixels(layout.height));

    const QString entryName = QString::fromStdString(layout.entryArray) + QLatin1Char('_');
    const QString headingName = QString::fromStdString(layout.headingArray) + QLatin1Char('_');
    for (const PaletteItem& item : layout.items) {
        const bool heading = item.code < 0;
        auto* label =
            new CellLabel(heading ? static_cast<int>(m_headings.size()) : item.code, this);
        label->setGeometry(TwipsRect(item.left, item.top, item.width, item.height));
        label->SetColours(BackOf(item), TextOf(item));
        if (heading) {
            label->setObjectName(headingName + QString::number(m_headings.size()));
            label->setText(QString::fromStdString(item.heading));
            m_headings.push_back(label);
            continue;
        }
        label->setObjectName(entryName + QString::number(item.code));
        label->setCursor(Qt::PointingHandCursor);
        label->setHidden(item.alwaysHidden);
        // Only a shown, enabled entry takes a click.
        connect(label, &CellLabel::clicked, this, [this, label](int code) {
            if (!label->isHidden() && label->isEnabled()) emit entryClicked(code);
        });
        m_entries[item.code] = label;
        m_entryList.push_back(label);
    }
}

void PaletteWidget::Apply(const PaletteStates& states) {
    for (CellLabel* label : m_entryList) {
        const PaletteEntryState& s = states[label->index()];
        if (label->isHidden() != s.hidden) label->setHidden(s.hidden);
        if (label->isEnabled() == s.disabled) label->setEnabled(!s.disabled);
        const int width = TwipsToPixels(s.width);
        if (label->width() != width) label->resize(width, label->height());
    }
}

}  // namespace keyloom
