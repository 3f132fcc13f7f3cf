#pragma once

#include <QCoreApplication>
#include <QString>
#include <filesystem>
#include <optional>
#include <string>

#include "core/history/kept_files.h"
#include "platform/clock.h"

namespace keyloom {

class DialogService;

// The upload window's record of what it flashed, in flashed/ of the program folder: the exact
// file is copied before the flash, and only a flash whose steps all succeeded is marked as
// flashed; the upload's log is kept beside the copy either way.
class FlashHistory {
    Q_DECLARE_TR_FUNCTIONS(FlashHistory)

  public:
    explicit FlashHistory(SaveClock clock) : m_clock(std::move(clock)) {}

    // Copies folder/name before it is flashed; false, after a message saying why, when the copy
    // could not be made (the flash must not start then).
    bool Begin(const std::filesystem::path& folder, const std::string& name,
               DialogService& dialogs);
    // After the flash: the log written and the copy marked flashed or failed. Returns a line for
    // the log pane when the record could not be completed; empty when it was.
    QString End(bool succeeded, const QString& log);
    bool active() const { return m_record.has_value(); }

  private:
    SaveClock m_clock;
    std::optional<FlashRecord> m_record;
};

}  // namespace keyloom
