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

class CommandHost;

// "frmRGB": the sixteen RGB colour presets side by side, each a colour code RRGGBB with its
// sample and a delay. The window opens with the image's presets; Load fills the boxes from the
// image again, Apply writes them back; a click on
// a sample chooses the colour in a colour dialog.
class RgbWindow : public QDialog {
    Q_OBJECT

  public:
    RgbWindow(CommandHost& host, ColorChooser chooser, QWidget* parent = nullptr);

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

    CommandHost& m_host;
    ColorChooser m_chooser;
    std::array<QLabel*, kRgbPresetCount> m_headings{};
    std::array<QLineEdit*, kRgbPresetCount> m_codes{};
    std::array<QFrame*, kRgbPresetCount> m_samples{};
    std::array<QLineEdit*, kRgbPresetCount> m_delays{};
    QPushButton* m_cmdLoad = nullptr;
    QPushButton* m_cmdApply = nullptr;
    QPushButton* m_cmdClose = nullptr;
};

// Tools > "&RGB Color Preset": shows the window, modal, over the main window; it deletes
// itself when closed.
RgbWindow* ShowRgbWindow(CommandHost& host, ColorChooser chooser);

}  // namespace keyloom
