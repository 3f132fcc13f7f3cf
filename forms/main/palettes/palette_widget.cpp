/*
 * Builds one palette of key cells from a PaletteLayout and keeps a keyboard cursor over it, plus
 * PaletteRehearsal, which paints the same cells through one reused label. The constructor makes a
 * CellLabel per layout item: headings are numbered by order, and entries are stored by KeyCode in
 * the 256-slot m_entries and in order in m_entryList. Apply makes the entries follow the editor's
 * per-entry states. A click and Space/Enter both emit entryClicked, but only for shown, enabled
 * entries. The arrow keys move m_current over those same entries.
 */
#include "forms/main/palettes/palette_widget.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPalette>

#include "forms/common/twips.h"
#include "forms/main/views/key_grid.h"

namespace keyloom {

namespace {

QColor BackOf(const PaletteItem& item) {
    // A negative backRgb means the item has no colour of its own, so it takes the application's
    // Base colour.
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
    // Tab reaches the palette; the arrow keys move over its entries.
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Choose Keys"));

    const QString entryName = QString::fromStdString(layout.entryArray) + QLatin1Char('_');
    const QString headingName = QString::fromStdString(layout.headingArray) + QLatin1Char('_');
    for (const PaletteItem& item : layout.items) {
        // A negative code marks a heading, whose label index is its position among the headings,
        // starting at 0.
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
        // Entries the layout always hides are still built, so Apply can set their visibility from
        // the states later.
        label->setHidden(item.alwaysHidden);
        // Only a shown, enabled entry takes a click.
        connect(label, &CellLabel::clicked, this, [this, label](int code) {
            if (!Usable(label)) return;
            SetCurrent(label);  // the keyboard goes on from the entry clicked
            emit entryClicked(code);
        });
        // item.code indexes the 256-slot array without a check, so codes must lie in 0..255. A
        // repeated code replaces the earlier slot, but both labels stay in m_entryList.
        m_entries[item.code] = label;
        m_entryList.push_back(label);
    }
}

void PaletteWidget::Apply(const PaletteStates& states) {
    for (CellLabel* label : m_entryList) {
        // The states are looked up by each entry's KeyCode, which is its label index.
        const PaletteEntryState& s = states[label->index()];
        if (label->isHidden() != s.hidden) label->setHidden(s.hidden);
        // Enabled must be the opposite of disabled, so equal values mean the label is out of step
        // with its state.
        if (label->isEnabled() == s.disabled) label->setEnabled(!s.disabled);
        // The width comes in twips and is converted to pixels. The label is resized only when the
        // width changed, and its height is kept.
        const int width = TwipsToPixels(s.width);
        if (label->width() != width) label->resize(width, label->height());
    }
}

bool PaletteWidget::Usable(const CellLabel* entry) const {
    return entry && !entry->isHidden() && entry->isEnabled();
}

void PaletteWidget::SetCurrent(CellLabel* entry) {
    // The old entry's mark is cleared before the new one is set. A null entry leaves m_current at
    // -1 with no mark.
    if (CellLabel* old = Entry(m_current)) old->SetFocusMark(false);
    m_current = entry ? entry->index() : -1;
    if (entry) entry->SetFocusMark(true);
}

void PaletteWidget::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // Keypad arrows still count as plain keys; with any other modifier the key goes to QFrame.
    const bool plain = (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (plain && IsArrowKey(key)) {
        CellLabel* from = Entry(m_current);
        // With no usable current entry, an arrow only selects the top-left usable entry. It does
        // so through focusInEvent with a null event, so the base focus handler is skipped.
        if (!Usable(from)) {
            focusInEvent(nullptr);
        } else if (CellLabel* to = NeighbourKey(m_entryList, from, key,
                                                [this](const CellLabel* e) { return Usable(e); })) {
            // NeighbourKey searches only usable entries. When there is no neighbour in that
            // direction it returns null and the current entry stays put.
            SetCurrent(to);
        }
        // The arrow is accepted even when no move was possible, so it does not reach the parent.
        event->accept();
        return;
    }
    if (plain && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        // The current entry is emitted as a click would be, but without SetCurrent, since it is
        // already current.
        if (CellLabel* entry = Entry(m_current); Usable(entry)) emit entryClicked(m_current);
        event->accept();
        return;
    }
    QFrame::keyPressEvent(event);
}

void PaletteWidget::focusInEvent(QFocusEvent* event) {
    // A null event comes from keyPressEvent, not from a real change of focus.
    if (event) QFrame::focusInEvent(event);
    // The first time, or when the entry was hidden since: the top left entry.
    if (!Usable(Entry(m_current))) {
        CellLabel* first = nullptr;
        for (CellLabel* entry : m_entryList) {
            if (!Usable(entry)) continue;
            const QPoint p = entry->pos();
            // The smallest y wins, and ties go to the smallest x: entries at (40,10) and (5,10)
            // give (5,10). With no usable entry, first stays null and m_current becomes -1.
            if (!first || p.y() < first->y() || (p.y() == first->y() && p.x() < first->x()))
                first = entry;
        }
        SetCurrent(first);
    }
    // The current entry is repainted so it is drawn for the new focus state.
    if (CellLabel* entry = Entry(m_current)) entry->update();
}

void PaletteWidget::focusOutEvent(QFocusEvent* event) {
    QFrame::focusOutEvent(event);
    if (CellLabel* entry = Entry(m_current)) entry->update();
}

PaletteRehearsal::PaletteRehearsal(const PaletteLayout& layout, const QFont& font,
                                   std::function<QString(int)> caption)
    : m_layout(layout), m_caption(std::move(caption)), m_standIn(0, nullptr) {
    resize(TwipsToPixels(layout.width), TwipsToPixels(layout.height));
    m_standIn.setFont(font);
}

void PaletteRehearsal::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    for (const PaletteItem& item : m_layout.items) {
        // Always-hidden items are skipped, as the palette's own labels start hidden.
        if (item.alwaysHidden) continue;
        const QRect place = TwipsRect(item.left, item.top, item.width, item.height);
        // Only items inside the exposed region are drawn.
        if (!event->region().intersects(place)) continue;
        m_standIn.resize(place.size());
        m_standIn.SetColours(BackOf(item), TextOf(item));
        m_standIn.setText(item.code < 0 ? QString::fromStdString(item.heading)
                                        : m_caption(item.code));
        // The one label is resized, recoloured and recaptioned for each item before it renders at
        // that item's place.
        m_standIn.render(&painter, place.topLeft(), QRegion(), QWidget::DrawChildren);
    }
}

}  // namespace keyloom
