#include "platform/single_instance.h"

#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#else
#include <QLockFile>
#endif

namespace keyloom {

#ifdef Q_OS_UNIX

// An advisory lock on the open lock file. Unlike QLockFile it writes nothing and waits for no
// disk (QLockFile syncs the file to disk, tens of milliseconds at start-up on a busy disk), and
// a copy that crashed cannot leave it held: the kernel releases it with the process. The file
// itself stays; only the lock on it counts.
struct SingleInstanceLock::Handle {
    int fd = -1;
    bool held = false;
    ~Handle() {
        if (fd >= 0) ::close(fd);  // releases the lock
    }
};

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& folder)
    : m_path(QString::fromStdString((folder / kLockFileName).string())),
      m_handle(std::make_unique<Handle>()) {}

SingleInstanceLock::~SingleInstanceLock() = default;

SingleInstanceLock::Result SingleInstanceLock::TryAcquire() {
    if (m_handle->held) return Result::Acquired;
    if (m_handle->fd < 0) {
        m_handle->fd =
            ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (m_handle->fd < 0) return Result::Unavailable;
    }
    if (::flock(m_handle->fd, LOCK_EX | LOCK_NB) == 0) {
        m_handle->held = true;
        return Result::Acquired;
    }
    return errno == EWOULDBLOCK ? Result::HeldByOther : Result::Unavailable;
}

bool SingleInstanceLock::IsHeld() const {
    return m_handle->held;
}

#else

struct SingleInstanceLock::Handle {
    QLockFile lock;
    explicit Handle(const QString& path) : lock(path) {
        // Only a lock whose process has gone counts as stale; a long-running copy keeps its
        // lock however old the file is.
        lock.setStaleLockTime(0);
    }
};

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& folder)
    : m_path(QString::fromStdString((folder / kLockFileName).string())),
      m_handle(std::make_unique<Handle>(m_path)) {}

SingleInstanceLock::~SingleInstanceLock() = default;

SingleInstanceLock::Result SingleInstanceLock::TryAcquire() {
    if (m_handle->lock.isLocked()) return Result::Acquired;
    if (m_handle->lock.tryLock(0)) return Result::Acquired;
    return m_handle->lock.error() == QLockFile::LockFailedError ? Result::HeldByOther
                                                                : Result::Unavailable;
}

bool SingleInstanceLock::IsHeld() const {
    return m_handle->lock.isLocked();
}

#endif

}  // namespace keyloom
