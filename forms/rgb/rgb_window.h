#pragma once

#include <QDialog>
#include <array>

#include "core/rgb/rgb_presets.h"
#include "forms/rgb/color_chooser.h"

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

namespace keyloom {

class DialogService;
class DocumentEditor;
class StatusControl;

// "frmRGB": the sixteen RGB colour presets side by side, each a colour code RRGGBB with its
// sample and a delay. The window opens with the image's presets; Load fills the boxes from the
// image again, Apply writes them back; a click on
// a sample chooses the colour in a colour dialog.
class RgbWindow : public QDialog {
    Q_OBJECT

  public:
    RgbWindow(DocumentEditor& document, DialogService& dialogs, StatusControl& status,
              ColorChooser chooser, QWidget* parent = nullptr);

    // cmdLoad, cmdApply.
    void Load();
    void Apply();
    // A click on sample n: the chooser, preset to the sample's colour; a chosen colour goes
    // into code box n.
    void ChooseColour(int n);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void OnCodeChanged(int n);
    // The boxes from the image's presets, without a message.
    void FillFromImage();
    void OnDelayChanged(int n);

    DocumentEditor& m_document;
    DialogService& m_dialogs;
    StatusControl& m_status;
    ColorChooser m_chooser;
    std::array<QLabel*, kRgbPresetCount> m_headings{};
    std::array<QLineEdit*, kRgbPresetCount> m_codes{};
    std::array<QFrame*, kRgbPresetCount> m_samples{};
    std::array<QLineEdit*, kRgbPresetCount> m_delays{};
    QPushButton* m_cmdLoad = nullptr;
    QPushButton* m_cmdApply = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

// Tools > "&RGB Color Preset": shows the window, modal, over parent (the main window); it
// deletes itself when closed.
RgbWindow* ShowRgbWindow(DocumentEditor& document, DialogService& dialogs, StatusControl& status,
                         ColorChooser chooser, QWidget* parent);

}  // namespace keyloom
