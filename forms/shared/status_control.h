#pragma once

#include <memory>

namespace keyloom {

// While alive, the main window's status refresh is switched off (a tool window that is open);
// the refresh resumes, and runs once at once, when the last pause ends.
class StatusPause {
  public:
    virtual ~StatusPause() = default;
};

// The main window's status refresh, which brings menus, views and sizes into line with the
// editor state.
class StatusControl {
  public:
    virtual ~StatusControl() = default;
    // Runs the refresh now.
    virtual void RefreshStatus() = 0;
    // Switches the refresh off until the returned pause is gone.
    virtual std::unique_ptr<StatusPause> PauseStatus() = 0;
};

}  // namespace keyloom
