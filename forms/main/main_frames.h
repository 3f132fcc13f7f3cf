#pragma once

#include "forms/main/main_views.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QWidget;

namespace keyloom {

// Geometry of the main window's frames, twips.
namespace frames {
inline constexpr int kLeft = 120;
inline constexpr int kWidth = 11055;
inline constexpr int kSourceTop = 120;
inline constexpr int kNoViewBottom = 1100;  // " Source " without a view
inline constexpr int kMargin = 120;         // below the view inside " Source "
inline constexpr int kGap = 105;            // between the frames, and below the palette
inline constexpr int kBelow = 900;          // "File : " box and the menu bar
}  // namespace frames

// The " Source " and " Choose Keys " frames with the status line, the layer strip and the
// "File : " box, as the main window lays them out on central. parts has no menu entries.
struct MainFrames {
    QGroupBox* source = nullptr;
    QGroupBox* chooseKeys = nullptr;
    QLabel* lblStatus = nullptr;
    QLabel* lblStandIn = nullptr;  // at the status line's right end, hidden
    QLineEdit* txtFileLocation = nullptr;
    QLabel* lblFileLocation = nullptr;
    // What to do first, shown in the empty " Choose Keys " frame until a firmware is loaded.
    QLabel* lblEmptyHint = nullptr;
    MainWindowParts parts;
};
MainFrames BuildMainFrames(QWidget* central);
// The frames' captions in the language now in force.
void SetMainFrameCaptions(QWidget* central);

}  // namespace keyloom
