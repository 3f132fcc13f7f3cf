#pragma once

#include "forms/common/tester_window.h"

namespace keyloom {

// frmDebounce, "Debounce Tester": a key pressed again with no other key between climbs the
// colour cycle white, green, yellow, orange, red (the legend 0..4 shows it), so a switch that
// bounces shows up. Keys pass on to the other programs.
class DebounceTesterWindow final : public TesterWindow {
    Q_OBJECT

  public:
    // Loads the window: keys painted white and captioned from the capture table, the legend
    // painted, then DebounceTesterActive set, then the capture installed.
    DebounceTesterWindow(KeyCaptureContext& context, DialogService& dialogs,
                         QWidget* parent = nullptr);
    ~DebounceTesterWindow() override;

  protected:
    void Unload() override;

  private:
    bool m_loaded = false;
};

// Tools > "&Debounce Tester": opens the window, modal, deleted when it closes.
DebounceTesterWindow* OpenDebounceTester(KeyCaptureContext& context, DialogService& dialogs,
                                         QWidget* parent);

}  // namespace keyloom
