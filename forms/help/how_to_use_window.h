#pragma once

#include <QDialog>

class QPlainTextEdit;

namespace keyloom {

// "frmHowToUse": the read-only guide to the main commands, beside the main window; Esc closes
// it. The only window that does not block the main window.
class HowToUseWindow : public QDialog {
    Q_OBJECT

  public:
    explicit HowToUseWindow(QWidget* parent = nullptr);
    ~HowToUseWindow() override;

    // Over the right side of mainWindow: right edges together, tops together, moved inside the
    // screen's free area where the main window stands near an edge.
    void PlaceOver(const QWidget* mainWindow);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    void Retranslate();

    QPlainTextEdit* m_txtHowToUse = nullptr;
};

// Help > "&How to use": shows the help window (the one already open, if any) without blocking
// the main window.
HowToUseWindow* ShowHowToUseWindow(QWidget* mainWindow);

}  // namespace keyloom
