#pragma once

#include <QFile>
#include <QString>
#include <filesystem>
#include <memory>

namespace keyloom {

// One copy of the program per program folder: a lock file in that folder. A copy that crashed
// leaves a lock file behind whose process no longer runs; the next start takes it over.
class SingleInstanceLock {
  public:
    enum class Result {
        Acquired,     // this copy is the only one on the folder
        HeldByOther,  // another running copy holds the folder
        Unavailable,  // the lock file could not be made (folder not writable, ...)
    };

    explicit SingleInstanceLock(const std::filesystem::path& folder);
    ~SingleInstanceLock();
    SingleInstanceLock(const SingleInstanceLock&) = delete;
    SingleInstanceLock& operator=(const SingleInstanceLock&) = delete;

    Result TryAcquire();
    bool IsHeld() const;
    QString LockFilePath() const { return m_path; }

    static constexpr const char* kLockFileName = ".keyloom.lock";

  private:
    // The lock the system keeps for the process, dropped when the process ends however it
    // ends: on Unix an flock() on the open lock file, on Windows the file opened unshared.
    struct Handle;
    QString m_path;
    std::unique_ptr<Handle> m_handle;
};

}  // namespace keyloom
