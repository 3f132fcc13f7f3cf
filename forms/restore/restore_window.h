#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;

namespace keyloom {

class DialogService;
class DocumentEditor;
class KeymapDisplay;
class StatusControl;

// "frmRestore": receives the block 0x5800..0x6FFF that a Yrk Custom keyboard types as
// hexadecimal text in its control mode, and on Apply writes it into the image and reads the
// key map and the static macros again. Under the info line it shows how many of the 12288
// digits have arrived.
class RestoreWindow : public QDialog {
    Q_OBJECT

  public:
    RestoreWindow(DocumentEditor& document, DialogService& dialogs, KeymapDisplay& display,
                  StatusControl& status, QWidget* parent = nullptr);

    // cmdApply.
    void Apply();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void UpdateProgress();
    // Selects, in the text box, the pair of characters that Apply found not to be hexadecimal.
    void SelectPair(int pair);

    DocumentEditor& m_document;
    DialogService& m_dialogs;
    KeymapDisplay& m_display;
    StatusControl& m_status;
    QLabel* m_lblInfo = nullptr;
    QPushButton* m_cmdApply = nullptr;
    QPushButton* m_cmdExit = nullptr;
    QLabel* m_lblDigits = nullptr;
    QProgressBar* m_prgDigits = nullptr;
    QPlainTextEdit* m_txtData = nullptr;
};

// File > "&Restore - Keymap and Macro": shows the window, modal, over parent (the main window);
// it deletes itself when closed.
RestoreWindow* ShowRestoreWindow(DocumentEditor& document, DialogService& dialogs,
                                 KeymapDisplay& display, StatusControl& status, QWidget* parent);

}  // namespace keyloom
