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
    // The keyboard's place in a picture of keys: drawn as a black and white frame while the
    // label's parent (the view or palette) has the focus.
    void SetFocusMark(bool marked);
    bool focusMark() const { return m_focusMark; }

    // Caption and tooltip at once; does nothing when both are already so.
    void SetCaption(const QString& caption);
    // The compare mark: a wide frame inside the border, and a description for screen readers.
    void SetMarked(bool marked);
    bool marked() const { return m_marked; }

    // Where the caption goes: inside the border, with a margin of kCaptionMargin pixels.
    QRect CaptionArea() const;
    // The font the caption is drawn in: the label's own, or a smaller one where the caption,
    // wrapped at word breaks, would not fit CaptionArea() otherwise (down to kSmallestPointSize).
    QFont CaptionFont() const;
    static constexpr int kCaptionFlags = Qt::AlignCenter | Qt::TextWordWrap;
    static constexpr int kCaptionMargin = 1;
    static constexpr qreal kSmallestPointSize = 5;
    static constexpr int kMarkWidth = 3;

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
    bool m_marked = false;
    bool m_focusMark = false;
    // CaptionFont() for the caption, size and font it was worked out for.
    mutable QFont m_fitted;
    mutable QString m_fittedText;
    mutable QSize m_fittedSize;
    mutable QFont m_fittedFrom;
};

}  // namespace keyloom
