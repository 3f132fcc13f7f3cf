#pragma once

#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

#include "core/editor_state.h"
#include "forms/main/command_host.h"
#include "forms/main/compare/compare_windows.h"

class QShortcut;

namespace keyloom {

class MainWindow;

// File > Compare With...: the user picks a HEX file, a backup or a flashed image; the keys of
// the current layer whose code differs are marked in the view, and frmCompare lists the
// differences of every layer, the macros, static macros and RGB presets (the difference of
// keyloom-cli diff). A file of another firmware is not compared: the message says so. Escape
// (in either window) or "End comparison" ends it.
class CompareCommands final : public QObject {
    Q_OBJECT

  public:
    CompareCommands(MainWindow& window, std::unique_ptr<CompareChooser> chooser);
    ~CompareCommands() override;

    void CompareWith();
    void End();
    bool comparing() const { return m_other.has_value(); }
    CompareWindow* compareWindow() const { return m_window; }
    // The list again after the document changed (each status refresh); a document of another
    // firmware ends the comparison.
    void RefreshDifferences();

  private:
    std::unique_ptr<CommandHost> m_host;
    std::unique_ptr<CompareChooser> m_chooser;
    CompareCandidateLister m_candidates;
    std::optional<EditorState> m_other;
    QPointer<CompareWindow> m_window;
    QShortcut* m_escape = nullptr;
};

// Connects mnuCompare of the window; the chooser is frmCompareWith unless one is given.
CompareCommands& AttachCompareCommands(MainWindow& window,
                                       std::unique_ptr<CompareChooser> chooser = nullptr);

}  // namespace keyloom
