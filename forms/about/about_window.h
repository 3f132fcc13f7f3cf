#pragma once

#include <QDialog>

#include "core/version.h"

class QPushButton;

namespace keyloom {

// "frmAbout": the program's title with its version, author and contact lines, the terms and a
// warning. OK, Enter and Esc close it.
class AboutWindow : public QDialog {
    Q_OBJECT

  public:
    explicit AboutWindow(const ProgramVersion& version, QWidget* parent = nullptr);

    // Esc anywhere presses OK.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QPushButton* m_cmdOK = nullptr;
};

// Help > "&About": shows the window, modal, over the main window; it deletes itself when
// closed.
AboutWindow* ShowAboutWindow(QWidget* mainWindow, const ProgramVersion& version);

}  // namespace keyloom
