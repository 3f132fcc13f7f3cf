#pragma once

#include <QFrame>
#include <array>

#include "core/layouts/layout_table.h"
#include "forms/main/views/cell_label.h"

namespace keyloom {

// The picture of one keyboard layout (picOrvane, ...): one CellLabel per shown position,
// named <label array>_<position> ("lblMatrix_TessitCustom_35"), at its place in twips.
class LayoutViewWidget : public QFrame {
    Q_OBJECT

  public:
    LayoutViewWidget(const LayoutView& view, QWidget* parent);

    const LayoutView& view() const { return m_view; }
    // The label of a position; nullptr where the view has none (or outside 0..255).
    CellLabel* Label(int position) const {
        return position >= 0 && position < 256 ? m_labels[position] : nullptr;
    }
    const std::vector<CellLabel*>& labels() const { return m_list; }

  signals:
    void keyClicked(int position);
    void keyRightReleased(int position);
    // An arrow key was pressed while the view has the focus (Qt::Key_Left, ...).
    void arrowPressed(int arrowKey);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    const LayoutView& m_view;
    std::array<CellLabel*, 256> m_labels{};
    std::vector<CellLabel*> m_list;
};

}  // namespace keyloom
