#pragma once

#include <QFrame>
#include <array>
#include <functional>

#include "core/palettes/palette_table.h"
#include "forms/shared/cell_label.h"

namespace keyloom {

// One palette (picBHKeys or picYrkKeys): entries named <entry array>_<KeyCode>
// ("lblKeyCode_YrkCustom_232"), headings <entry array>_Label_<n> counted from 0.
class PaletteWidget : public QFrame {
    Q_OBJECT

  public:
    PaletteWidget(const PaletteLayout& layout, QWidget* parent);

    const PaletteLayout& layout() const { return m_layout; }
    CellLabel* Entry(int code) const { return code >= 0 && code < 256 ? m_entries[code] : nullptr; }
    const std::vector<CellLabel*>& entries() const { return m_entryList; }
    const std::vector<CellLabel*>& headings() const { return m_headings; }

    // Shows, hides, enables, disables and widens the entries as the states say.
    void Apply(const PaletteStates& states);
    // The entry the keyboard is on (-1: none yet); the arrow keys move it over the shown,
    // enabled entries, Space or Enter assigns it as a click would.
    int current() const { return m_current; }

  signals:
    void entryClicked(int code);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool Usable(const CellLabel* entry) const;
    void SetCurrent(CellLabel* entry);

    const PaletteLayout& m_layout;
    int m_current = -1;
    std::array<CellLabel*, 256> m_entries{};
    std::vector<CellLabel*> m_entryList;
    std::vector<CellLabel*> m_headings;
};

// A palette's look without its widgets: every entry and heading drawn in turn by one stand-in
// label, as the palette's own labels draw themselves (same font, sizes, colours and captions).
// Painting it once off the screen rasterises the glyphs of the palette at every size its
// captions are fitted to, without the 400 kB that a palette's thousand labels hold.
class PaletteRehearsal : public QWidget {
  public:
    // caption(code) is the caption of the entry of that KeyCode.
    PaletteRehearsal(const PaletteLayout& layout, const QFont& font,
                     std::function<QString(int)> caption);

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const PaletteLayout& m_layout;
    std::function<QString(int)> m_caption;
    CellLabel m_standIn;
};

}  // namespace keyloom
