#pragma once

#include <QFont>
#include <QString>

namespace keyloom {

// The windows name the Korean system fonts "돋움체", "굴림" and "굴림체". Where they are not
// installed, each falls back to an installed Korean font (Nanum fonts first). Call once after
// the QApplication exists; calling it again does nothing.
void InstallKoreanFontFallbacks();

// A font of the given family and point size; the family's fallbacks apply.
QFont KoreanFont(const QString& family, int pointSize);

// 굴림 9, the main window's font.
QFont ProgramFont();

// Makes ProgramFont the font of every window, menu and message box that names none of its own.
// Call once after the QApplication exists.
void UseProgramFont();

}  // namespace keyloom
