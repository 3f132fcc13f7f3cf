#include "platform/single_instance.h"

namespace keyloom {

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& folder)
    : m_path(QString::fromStdString((folder / kLockFileName).string())),
      m_lock(std::make_unique<QLockFile>(m_path)) {
    // Only a lock whose process has gone counts as stale; a long-running copy keeps its lock
    // however old the file is.
    m_lock->setStaleLockTime(0);
}

SingleInstanceLock::~SingleInstanceLock() = default;

SingleInstanceLock::Result SingleInstanceLock::TryAcquire() {
    if (m_lock->isLocked()) return Result::Acquired;
    if (m_lock->tryLock(0)) return Result::Acquired;
    return m_lock->error() == QLockFile::LockFailedError ? Result::HeldByOther
                                                         : Result::Unavailable;
}

bool SingleInstanceLock::IsHeld() const {
    return m_lock->isLocked();
}

}  // namespace keyloom
