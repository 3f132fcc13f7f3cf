#include "platform/single_instance.h"

#include <QtGlobal>

#include "core/files/path_text.h"

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#else
#include <windows.h>
#endif

namespace keyloom {

#ifdef Q_OS_UNIX

// An advisory lock on the open lock file. Unlike QLockFile it writes nothing and waits for no
// disk (QLockFile syncs the file to disk, tens of milliseconds at start-up on a busy disk), and
// a copy that crashed cannot leave it held: the kernel releases it with the process. A copy that
// ends normally removes the file while it still holds the lock.
struct SingleInstanceLock::Handle {
    QByteArray path;
    int fd = -1;
    bool held = false;
    ~Handle() {
        if (held) ::unlink(path.constData());
        if (fd >= 0) ::close(fd);  // releases the lock
    }
};

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& folder)
    : m_path(QString::fromStdString(Utf8Of(folder / kLockFileName))),
      m_handle(std::make_unique<Handle>()) {
    m_handle->path = QFile::encodeName(m_path);
}

SingleInstanceLock::~SingleInstanceLock() = default;

SingleInstanceLock::Result SingleInstanceLock::TryAcquire() {
    Handle& h = *m_handle;
    if (h.held) return Result::Acquired;
    // A copy that ends removes the file: one that opened it just before must not keep a lock on
    // a file nobody else can find, so the lock counts only on the file the name still names.
    for (int attempt = 0; attempt < 3; ++attempt) {
        h.fd = ::open(h.path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
        if (h.fd < 0) return Result::Unavailable;
        if (::flock(h.fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(h.fd);
            h.fd = -1;
            return error == EWOULDBLOCK ? Result::HeldByOther : Result::Unavailable;
        }
        struct stat opened {};
        struct stat named {};
        if (::fstat(h.fd, &opened) == 0 && ::stat(h.path.constData(), &named) == 0 &&
            opened.st_dev == named.st_dev && opened.st_ino == named.st_ino) {
            h.held = true;
            return Result::Acquired;
        }
        ::close(h.fd);
        h.fd = -1;
    }
    return Result::Unavailable;
}

bool SingleInstanceLock::IsHeld() const {
    return m_handle->held;
}

#else

// The lock file opened without sharing: no other copy can open it while this one runs, and the
// system closes the handle of a copy that ends however it ends (killed, crashed, its wine session
// ended), so no stale lock can outlive its holder. The file goes with the last handle.
struct SingleInstanceLock::Handle {
    std::wstring path;
    HANDLE file = INVALID_HANDLE_VALUE;
    ~Handle() {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
    }
};

SingleInstanceLock::SingleInstanceLock(const std::filesystem::path& folder)
    : m_path(QString::fromStdString(Utf8Of(folder / kLockFileName))),
      m_handle(std::make_unique<Handle>()) {
    m_handle->path = (folder / kLockFileName).wstring();
}

SingleInstanceLock::~SingleInstanceLock() = default;

SingleInstanceLock::Result SingleInstanceLock::TryAcquire() {
    Handle& h = *m_handle;
    if (h.file != INVALID_HANDLE_VALUE) return Result::Acquired;
    h.file = CreateFileW(h.path.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_ALWAYS,
                         FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (h.file != INVALID_HANDLE_VALUE) return Result::Acquired;
    return GetLastError() == ERROR_SHARING_VIOLATION ? Result::HeldByOther : Result::Unavailable;
}

bool SingleInstanceLock::IsHeld() const {
    return m_handle->file != INVALID_HANDLE_VALUE;
}

#endif

}  // namespace keyloom
