#pragma once

#include <QCoreApplication>
#include <QString>

namespace keyloom {

// An undo step is named "<what>: <detail>" (or "<what>" alone): what was done, in the words of
// the command that did it, and what it was done to, in the names the user sees ("배정: Layer
// FN1, Caps → F3"). <what> is one of the texts below; the step keeps it untranslated and the
// Edit menu translates it whenever it shows the step, so a change of language renames the steps
// already made too.
namespace steps {
inline constexpr const char* kAssign = QT_TRANSLATE_NOOP("keyloom::UndoSteps", "배정");
inline constexpr const char* kClearKey = QT_TRANSLATE_NOOP("keyloom::UndoSteps", "키 지우기");
inline constexpr const char* kCopyLayer = QT_TRANSLATE_NOOP("keyloom::UndoSteps", "Copy Layer");
inline constexpr const char* kSwap = QT_TRANSLATE_NOOP("keyloom::UndoSteps", "Swap");
inline constexpr const char* kClear = QT_TRANSLATE_NOOP("keyloom::UndoSteps", "Clear");
inline constexpr const char* kImport = QT_TRANSLATE_NOOP("keyloom::UndoSteps", "Import");
inline constexpr const char* kDataLoad = QT_TRANSLATE_NOOP("keyloom::UndoSteps", "Data Load");
inline constexpr const char* kRestore = QT_TRANSLATE_NOOP("keyloom::UndoSteps", "Restore");
inline constexpr const char* kFirmwareType =
    QT_TRANSLATE_NOOP("keyloom::UndoSteps", "Firmware Type");
inline constexpr const char* kLayout = QT_TRANSLATE_NOOP("keyloom::UndoSteps", "Layout");
inline constexpr const char* kApply = QT_TRANSLATE_NOOP("keyloom::UndoSteps", "Apply");
inline constexpr const char* kStaticMacroEditor =
    QT_TRANSLATE_NOOP("keyloom::UndoSteps", "Static Macro Editor");
inline constexpr const char* kRgbColorPreset =
    QT_TRANSLATE_NOOP("keyloom::UndoSteps", "RGB Color Preset");
}  // namespace steps

inline QString StepName(const char* what, const QString& detail = {}) {
    const QString name = QString::fromUtf8(what);
    return detail.isEmpty() ? name : name + QStringLiteral(": ") + detail;
}

}  // namespace keyloom
