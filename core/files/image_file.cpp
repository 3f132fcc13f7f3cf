#include "core/files/image_file.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>
#include <system_error>

#include "core/files/file_names.h"
#include "core/files/path_text.h"
#include "core/files/windows_files.h"
#include "core/image/hex_record.h"
#include "core/image/image_layout.h"

#if defined(__unix__) || defined(__APPLE__)
#define KEYLOOM_POSIX_FILES 1
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#elif defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace keyloom {

namespace {

std::string ErrnoText(int error) {
    return std::strerror(error);
}

FileResult CannotRead(const std::filesystem::path& path, const std::string& why) {
    return FileResult::Failure(FileResult::Code::CannotRead,
                               "cannot read " + QuotedName(Utf8Of(path)) + ": " + why);
}

FileResult TooLarge(const std::filesystem::path& path) {
    return FileResult::Failure(
        FileResult::Code::TooLarge,
        QuotedName(Utf8Of(path)) + " is larger than any file this program reads");
}

#if KEYLOOM_POSIX_FILES

std::string KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "it is a folder";
    if (S_ISFIFO(mode)) return "it is a FIFO, not a regular file";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "it is a device, not a regular file";
    if (S_ISSOCK(mode)) return "it is a socket, not a regular file";
    return "it is not a regular file";
}

class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : m_fd(fd) {}
    ~FileDescriptor() {
        if (m_fd >= 0) close(m_fd);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return m_fd; }

  private:
    int m_fd;
};

#endif

}  // namespace

FileResult ReadSmallFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                         std::string& text) {
#if KEYLOOM_POSIX_FILES
    // O_NONBLOCK: opening a FIFO must not wait for a writer; it is refused right after.
    const FileDescriptor fd(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0) return CannotRead(path, ErrnoText(errno));
    struct stat st {};
    if (fstat(fd.get(), &st) != 0) return CannotRead(path, ErrnoText(errno));
    if (!S_ISREG(st.st_mode)) return CannotRead(path, KindOf(st.st_mode));
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) return TooLarge(path);
    std::string read(static_cast<size_t>(st.st_size) + 1, '\0');
    size_t used = 0;
    for (;;) {
        if (used == read.size()) {
            if (used > maxBytes) return TooLarge(path);  // grew while being read
            read.resize(std::min<size_t>(read.size() * 2, static_cast<size_t>(maxBytes) + 1));
        }
        const ssize_t n = ::read(fd.get(), read.data() + used, read.size() - used);
        if (n < 0) {
            if (errno == EINTR) continue;
            return CannotRead(path, ErrnoText(errno));
        }
        if (n == 0) break;
        used += static_cast<size_t>(n);
    }
    if (used > maxBytes) return TooLarge(path);
    read.resize(used);
    text = std::move(read);
    return FileResult::Success();
#else
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) return CannotRead(path, ec.message());
    if (std::filesystem::is_directory(status)) return CannotRead(path, "it is a folder");
    if (!std::filesystem::is_regular_file(status))
        return CannotRead(path, "it is not a regular file");
    if (std::filesystem::file_size(path, ec) > maxBytes) return TooLarge(path);
    std::ifstream in(path, std::ios::binary);
    if (!in) return CannotRead(path, "it cannot be opened");
    std::string read;
    char buffer[65536];
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        read.append(buffer, static_cast<size_t>(in.gcount()));
        if (read.size() > maxBytes) return TooLarge(path);
    }
    if (in.bad()) return CannotRead(path, "a read failed");
    text = std::move(read);
    return FileResult::Success();
#endif
}

std::vector<std::string> SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    lines.reserve(text.size() / 44 + 1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        if (end > start && text[end - 1] == '\r') --end;
        lines.emplace_back(text.substr(start, end - start));
        start = next;
    }
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
}

FileResult CheckFirmwareFileSize(const std::filesystem::path& path) {
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec) return CannotRead(path, ec.message());
    if (std::filesystem::is_directory(status))
        return FileResult::Failure(FileResult::Code::CannotRead,
                                   QuotedName(Utf8Of(path)) + " is a folder");
    if (!std::filesystem::is_regular_file(status))
        return CannotRead(path, "it is not a regular file");
    if (std::filesystem::file_size(path, ec) > kLargestImageFile) return TooLarge(path);
    return FileResult::Success();
}

FileResult LoadImageText(std::string_view text, FirmwareImage& image, std::string_view name) {
    std::vector<std::string> lines = SplitLines(text);
    const std::string quoted = QuotedName(name);
    if (lines.empty()) return FileResult::Failure(FileResult::Code::Empty, quoted + " is empty");
    if (lines.size() > static_cast<size_t>(kImageLineCapacity))
        return FileResult::Failure(FileResult::Code::TooLarge,
                                   quoted + " has " + std::to_string(lines.size()) +
                                       " lines, more than the 2048 an image holds; if its records "
                                       "are shorter than 16 bytes, " +
                                       kNormalizeHint);
    ImageLayoutCheck check;
    bool ok = true;
    for (size_t i = 0; ok && i < lines.size(); ++i) ok = check.Next(HexRecord::Parse(lines[i]));
    if (ok) ok = check.Finish();
    if (!ok) {
        const int lineNumber = check.line() + 1;
        const std::string where = quoted + " line " + std::to_string(lineNumber) + ": ";
        if (check.badRecord())
            return FileResult::Failure(FileResult::Code::BadRecord, where + check.problem(),
                                       lineNumber);
        return FileResult::Failure(FileResult::Code::BadLayout,
                                   where + check.problem() + "; " + kNormalizeHint, lineNumber);
    }
    image.Clear();
    for (size_t i = 0; i < lines.size(); ++i)
        image.SetLine(static_cast<int>(i), std::move(lines[i]));
    image.SetLineCount(static_cast<int>(lines.size()));
    return FileResult::Success();
}

FileResult LoadImageFile(const std::filesystem::path& path, FirmwareImage& image) {
    std::string text;
    if (FileResult r = ReadSmallFile(path, kLargestImageFile, text); !r.ok()) return r;
    return LoadImageText(text, image, Utf8Of(path));
}

bool NameExists(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::exists(std::filesystem::symlink_status(path, ec));
}

namespace {

// The temporary file of the write in progress, for the signal handler: removed when SIGINT or
// SIGTERM ends the process meanwhile. One write at a time holds it (the program writes from
// one thread).
#if KEYLOOM_POSIX_FILES
char g_tempPath[4096];
volatile std::sig_atomic_t g_tempArmed = 0;
struct sigaction g_previousInt {};
struct sigaction g_previousTerm {};

extern "C" void RemoveTempAndRaise(int signal) {
    if (g_tempArmed && g_tempPath[0] != '\0') unlink(g_tempPath);
    g_tempArmed = 0;
    sigaction(signal, signal == SIGINT ? &g_previousInt : &g_previousTerm, nullptr);
    raise(signal);  // delivered to the previous handling once this handler returns
}
#endif

// Arms the handler for the temporary file of one write, from before the file is created until
// it is renamed or removed.
class TempFileGuard {
  public:
    TempFileGuard() {
#if KEYLOOM_POSIX_FILES
        if (g_tempArmed) return;
        g_tempPath[0] = '\0';
        struct sigaction action {};
        action.sa_handler = RemoveTempAndRaise;
        sigemptyset(&action.sa_mask);
        sigaddset(&action.sa_mask, SIGINT);
        sigaddset(&action.sa_mask, SIGTERM);
        if (sigaction(SIGINT, &action, &g_previousInt) != 0) return;
        if (sigaction(SIGTERM, &action, &g_previousTerm) != 0) {
            sigaction(SIGINT, &g_previousInt, nullptr);
            return;
        }
        g_tempArmed = 1;
        m_armed = true;
#endif
    }
    ~TempFileGuard() {
        if (!m_kept && !m_path.empty()) {
            std::error_code ec;
            std::filesystem::remove(m_path, ec);
        }
        Disarm();
    }
    TempFileGuard(const TempFileGuard&) = delete;
    TempFileGuard& operator=(const TempFileGuard&) = delete;

    // The name of the temporary file, set before the file is created.
    void SetPath(const std::filesystem::path& path) {
        m_path = path;
#if KEYLOOM_POSIX_FILES
        if (!m_armed) return;
        const std::string& text = path.native();
        const SignalBlock block;
        if (text.size() < sizeof g_tempPath)
            std::memcpy(g_tempPath, text.c_str(), text.size() + 1);
        else
            g_tempPath[0] = '\0';
#endif
    }
    const std::filesystem::path& path() const {
        return m_path;
    }
    // The file has become the target: nothing to remove any more.
    void Keep() {
        m_kept = true;
        Disarm();
    }

  private:
#if KEYLOOM_POSIX_FILES
    // Blocks SIGINT and SIGTERM while the handler's data changes, so that none finds half of it.
    class SignalBlock {
      public:
        SignalBlock() {
            sigset_t block;
            sigemptyset(&block);
            sigaddset(&block, SIGINT);
            sigaddset(&block, SIGTERM);
            sigprocmask(SIG_BLOCK, &block, &m_old);
        }
        ~SignalBlock() { sigprocmask(SIG_SETMASK, &m_old, nullptr); }
        SignalBlock(const SignalBlock&) = delete;
        SignalBlock& operator=(const SignalBlock&) = delete;

      private:
        sigset_t m_old;
    };
#endif

    void Disarm() {
#if KEYLOOM_POSIX_FILES
        if (!m_armed) return;
        const SignalBlock block;
        g_tempArmed = 0;
        g_tempPath[0] = '\0';
        sigaction(SIGINT, &g_previousInt, nullptr);
        sigaction(SIGTERM, &g_previousTerm, nullptr);
        m_armed = false;
#endif
    }

    std::filesystem::path m_path;
    bool m_armed = false;
    bool m_kept = false;
};

// The process number in a temporary file's name ".NAME.tmp-PID-N"; 0 for any other name.
long TempFileOwner(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return 0;
    const size_t tag = name.rfind(".tmp-");
    if (tag == std::string::npos || tag < 2) return 0;
    const size_t dash = name.find('-', tag + 5);
    if (dash == std::string::npos || dash == tag + 5 || dash + 1 == name.size()) return 0;
    long pid = 0;
    for (size_t i = tag + 5; i < dash; ++i) {
        if (name[i] < '0' || name[i] > '9' || pid > 100000000) return 0;
        pid = pid * 10 + (name[i] - '0');
    }
    for (size_t i = dash + 1; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return 0;
    return pid;
}

// Removes the temporary files that writers which no longer run left in folder (killed while
// writing). A writer holds an exclusive lock on its temporary file from creation to rename, and
// the system drops the lock when the writer ends however it ends: a file whose lock can be
// taken has no writer. The process number in the name only marks the file as a temporary file;
// it says nothing across PID namespaces that share the folder. Anything that is not a regular
// file stays.
void ClearStaleTempFiles(const std::filesystem::path& folder) {
#if KEYLOOM_POSIX_FILES
    DIR* dir = opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (TempFileOwner(name) <= 0) continue;
        const auto path = folder / name;
        const int fd = open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
        if (fd < 0) continue;
        struct stat opened {};
        struct stat named {};
        // The lock is only tried: a writer that holds it is writing.
        if (fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            flock(fd, LOCK_EX | LOCK_NB) == 0 && lstat(path.c_str(), &named) == 0 &&
            named.st_ino == opened.st_ino && named.st_dev == opened.st_dev)
            unlink(path.c_str());
        close(fd);
    }
    closedir(dir);
#elif defined(_WIN32)
    // The process number is that of a Windows process; one that no longer runs left the file.
    std::error_code ec;
    std::filesystem::directory_iterator it(folder.empty() ? "." : folder, ec);
    const unsigned long self = windows::CurrentProcessId();
    for (; !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const long pid = TempFileOwner(Utf8Of(it->path().filename()));
        if (pid <= 0 || static_cast<unsigned long>(pid) == self) continue;
        if (windows::ProcessRuns(static_cast<unsigned long>(pid))) continue;
        std::error_code removeError;
        if (std::filesystem::is_regular_file(it->symlink_status(removeError)))
            std::filesystem::remove(it->path(), removeError);
    }
#else
    (void)folder;
#endif
}

// Creates a new file next to target that no other file has the name of, locked for as long as
// it is open (see ClearStaleTempFiles); nullptr if it cannot. The guard learns each name before
// the file is created.
std::FILE* CreateTempNextTo(const std::filesystem::path& target, TempFileGuard& guard) {
    static std::atomic<unsigned> serial{0};
#if KEYLOOM_POSIX_FILES
    const auto pid = static_cast<unsigned>(getpid());
#elif defined(_WIN32)
    const auto pid = static_cast<unsigned>(windows::CurrentProcessId());
#else
    const unsigned pid = 0;
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        // Put together as a path: the name keeps its characters on every system.
        std::filesystem::path name = ".";
        name += target.filename();
        name += ".tmp-" + std::to_string(pid) + "-" + std::to_string(++serial);
        guard.SetPath(target.parent_path() / name);
        // Exclusive creation: fail rather than reuse a file that already exists.
#if defined(_WIN32)
        const int fd = _wopen(guard.path().c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                              _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            if (std::FILE* f = _fdopen(fd, "wb")) return f;
            _close(fd);
            guard.SetPath({});
            return nullptr;
        }
#else
        const int fd = open(guard.path().c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
        if (fd >= 0) {
            // Between creation and lock another writer's clearing may have taken the file for
            // stale and removed it: then it has no name any more, and a new one is made.
            struct stat st {};
            const bool locked = flock(fd, LOCK_EX) == 0;
            if (!locked || fstat(fd, &st) != 0 || st.st_nlink == 0) {
                if (!locked) unlink(guard.path().c_str());
                close(fd);
                guard.SetPath({});
                continue;
            }
            if (std::FILE* f = fdopen(fd, "wb")) return f;
            const int error = errno;
            close(fd);
            std::error_code ec;
            std::filesystem::remove(guard.path(), ec);
            guard.SetPath({});
            errno = error;
            return nullptr;
        }
#endif
        const int error = errno;
        guard.SetPath({});
        if (error != EEXIST) {
            errno = error;
            return nullptr;
        }
    }
    return nullptr;
}

}  // namespace

void SyncFolder(const std::filesystem::path& folder) {
#if KEYLOOM_POSIX_FILES
    const int fd = open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    fsync(fd);
    close(fd);
#else
    (void)folder;
#endif
}

namespace {

// The refusals of a save that come before anything is written: a name with control characters
// (or one Windows does not take), an existing name that must not be replaced, a folder.
std::optional<FileResult> SaveRefusal(const std::filesystem::path& path, bool overwrite) {
    const std::string quoted = QuotedName(Utf8Of(path));
    if (HasControlCharacters(Utf8Of(path)))
        return FileResult::Failure(FileResult::Code::BadName,
                                   quoted + ": control characters are not allowed in a file name");
#if defined(_WIN32)
    if (const std::string problem = WindowsNameProblem(Utf8Of(path.filename())); !problem.empty())
        return FileResult::Failure(FileResult::Code::BadName, quoted + ": " + problem);
#endif
    std::error_code ec;
    if (!overwrite && NameExists(path))
        return FileResult::Failure(FileResult::Code::CannotWrite, quoted + " already exists");
    if (std::filesystem::is_directory(std::filesystem::symlink_status(path, ec)))
        return FileResult::Failure(FileResult::Code::CannotWrite, quoted + " is a folder");
    return std::nullopt;
}

// text written at path (SaveRefusal has let it through): into a temporary file beside it,
// synced, then renamed over it.
FileResult WriteSavedText(const std::filesystem::path& path, std::string_view text) {
    const std::string quoted = QuotedName(Utf8Of(path));
    const std::filesystem::path folder = path.parent_path();
    ClearStaleTempFiles(folder);
    TempFileGuard temp;
    std::FILE* f = CreateTempNextTo(path, temp);
    if (!f)
        return FileResult::Failure(FileResult::Code::CannotWrite,
                                   "cannot create a file in " +
                                       QuotedName(folder.empty() ? "." : Utf8Of(folder)) + ": " +
                                       ErrnoText(errno));
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    written = std::fflush(f) == 0 && written;
#if KEYLOOM_POSIX_FILES
#if defined(__linux__)
    // The data must be on disk before the rename makes it the file; metadata that does not
    // serve reading it back may follow later.
    written = fdatasync(fileno(f)) == 0 && written;
#else
    written = fsync(fileno(f)) == 0 && written;
#endif
#elif defined(_WIN32)
    written = windows::FlushToDisk(f) && written;
#endif
    const int writeError = written ? 0 : errno;
    written = std::fclose(f) == 0 && written;
    if (!written)
        return FileResult::Failure(
            FileResult::Code::CannotWrite,
            "cannot write " + quoted + ": " + ErrnoText(writeError != 0 ? writeError : errno));
#if defined(_WIN32)
    if (const std::string problem = windows::PutInPlace(temp.path(), path); !problem.empty())
        return FileResult::Failure(FileResult::Code::CannotWrite,
                                   "cannot replace " + quoted + ": " + problem);
#else
    std::error_code ec;
    std::filesystem::rename(temp.path(), path, ec);
    if (ec)
        return FileResult::Failure(FileResult::Code::CannotWrite,
                                   "cannot replace " + quoted + ": " + ec.message());
#endif
    temp.Keep();
    SyncFolder(folder);
    return FileResult::Success();
}

}  // namespace

FileResult SaveImageFile(const std::filesystem::path& path, const FirmwareImage& image,
                         bool overwrite) {
    // A refused save is told before the image is put into text (2048 lines).
    if (std::optional<FileResult> refused = SaveRefusal(path, overwrite)) return *refused;
    std::string text;
    text.reserve(static_cast<size_t>(image.LineCount() > 0 ? image.LineCount() : 0) * 46);
    for (int i = 0; i < image.LineCount(); ++i) {
        const std::string& line = image.Line(i);
        if (line.empty()) continue;
        text += line;
        text += "\r\n";
    }
    return WriteSavedText(path, text);
}

FileResult SaveTextFile(const std::filesystem::path& path, std::string_view text, bool overwrite) {
    if (std::optional<FileResult> refused = SaveRefusal(path, overwrite)) return *refused;
    return WriteSavedText(path, text);
}

FileResult ReadTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                        std::string& text) {
    return ReadSmallFile(path, maxBytes, text);
}

}  // namespace keyloom
