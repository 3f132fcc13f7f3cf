#pragma once

#include <QLabel>

namespace keyloom {

// A modifier indicator of the macro editors (lblKeyDown): a caption on a grey (off) or light
// green (on) ground that reports clicks.
class IndicatorLabel : public QLabel {
    Q_OBJECT

  public:
    IndicatorLabel(const QString& caption, QWidget* parent);

    bool on() const { return m_on; }
    void setOn(bool on);

  signals:
    void clicked();

  protected:
    void mousePressEvent(QMouseEvent* event) override;

  private:
    bool m_on = false;
};

}  // namespace keyloom
