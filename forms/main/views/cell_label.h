#pragma once

#include <QColor>
#include <QLabel>

namespace keyloom {

// A key of a layout view or an entry of a palette: a bordered label with its own back and
// text colours and centred, word-wrapped text. Its index (the Keymap position or the KeyCode)
// is also kept as the property "index".
class CellLabel : public QLabel {
    Q_OBJECT

  public:
    CellLabel(int index, QWidget* parent);

    int index() const { return m_index; }
    void SetColours(const QColor& back, const QColor& text);
    QColor backColour() const { return m_back; }
    QColor textColour() const { return m_text; }
    // Caption and tooltip at once; does nothing when both are already so.
    void SetCaption(const QString& caption);

  signals:
    // Left button pressed and released over the label.
    void clicked(int index);
    // Right button released over the label.
    void rightReleased(int index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    int m_index;
    QColor m_back;
    QColor m_text;
    bool m_leftDown = false;
};

}  // namespace keyloom
