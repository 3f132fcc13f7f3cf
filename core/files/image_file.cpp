#include "core/files/image_file.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <system_error>

#if defined(__unix__) || defined(__APPLE__)
#include <unistd.h>
#elif defined(_WIN32)
#include <fcntl.h>
#include <io.h>
#include <sys/stat.h>
#endif

namespace keyloom {

namespace {

// The longest record has 255 data bytes: ':' + 2 + 4 + 2 + 510 + 2 digits, then CR LF.
constexpr std::uintmax_t kLongestLine = 1 + 2 + 4 + 2 + 510 + 2 + 2;
constexpr std::uintmax_t kLargestImageFile = kImageLineCapacity * kLongestLine;

std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = path.string();
    quoted.insert(quoted.begin(), '"');
    quoted.push_back('"');
    return quoted;
}

std::string ErrnoText() {
    return std::strerror(errno);
}

// Removes the temporary file when the save did not complete.
class TempFile {
  public:
    explicit TempFile(std::filesystem::path path) : m_path(std::move(path)) {}
    ~TempFile() {
        if (!m_kept) {
            std::error_code ec;
            std::filesystem::remove(m_path, ec);
        }
    }
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::filesystem::path& path() const { return m_path; }
    void Keep() { m_kept = true; }

  private:
    std::filesystem::path m_path;
    bool m_kept = false;
};

// Creates a new file next to target that no other file has the name of; nullptr if it cannot.
std::FILE* CreateTempNextTo(const std::filesystem::path& target, std::filesystem::path& tempPath) {
    static std::atomic<unsigned> serial{0};
#if defined(__unix__) || defined(__APPLE__)
    const auto pid = static_cast<unsigned>(getpid());
#else
    const unsigned pid = 0;
#endif
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = target.filename().string();
        name.insert(name.begin(), '.');
        name.append(".tmp-")
            .append(std::to_string(pid))
            .append("-")
            .append(std::to_string(++serial));
        tempPath = target.parent_path() / name;
        // Exclusive creation: fail rather than reuse a file that already exists.
#if defined(_WIN32)
        const int fd = _wopen(tempPath.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY,
                              _S_IREAD | _S_IWRITE);
        if (fd >= 0) {
            if (std::FILE* f = _fdopen(fd, "wb")) return f;
            _close(fd);
            return nullptr;
        }
#else
        if (std::FILE* f = std::fopen(tempPath.c_str(), "wbx")) return f;
#endif
        if (errno != EEXIST) return nullptr;
    }
    return nullptr;
}

}  // namespace

FileResult CheckFirmwareFileSize(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return FileResult::Failure(FileResult::Code::CannotRead, Quoted(path) + " is a folder");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return FileResult::Failure(FileResult::Code::CannotRead, "cannot read " + Quoted(path));
    if (size > kLargestImageFile)
        return FileResult::Failure(FileResult::Code::TooLarge,
                                   Quoted(path) + " is larger than any firmware image");
    return FileResult::Success();
}

FileResult ReadTextLines(const std::filesystem::path& path, std::vector<std::string>& lines) {
    if (FileResult r = CheckFirmwareFileSize(path); !r.ok()) return r;
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return FileResult::Failure(FileResult::Code::CannotRead, "cannot read " + Quoted(path));
    // One read of the whole file, then split at LF (a CR before the LF belongs to the line end).
    std::string text;
    if (!ec) {
        text.resize(static_cast<size_t>(size));
        in.read(text.data(), static_cast<std::streamsize>(size));
        text.resize(static_cast<size_t>(in.gcount()));
    } else {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    if (in.bad())
        return FileResult::Failure(FileResult::Code::CannotRead, "cannot read " + Quoted(path));
    std::vector<std::string> read;
    read.reserve(text.size() / 44 + 1);
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        if (end > start && text[end - 1] == '\r') --end;
        read.emplace_back(text, start, end - start);
        start = next;
    }
    while (!read.empty() && read.back().empty()) read.pop_back();
    lines = std::move(read);
    return FileResult::Success();
}

FileResult LoadImageFile(const std::filesystem::path& path, FirmwareImage& image) {
    std::vector<std::string> lines;
    if (FileResult r = ReadTextLines(path, lines); !r.ok()) return r;
    if (lines.empty())
        return FileResult::Failure(FileResult::Code::Empty, Quoted(path) + " is empty");
    if (lines.size() > static_cast<size_t>(kImageLineCapacity))
        return FileResult::Failure(FileResult::Code::TooLarge,
                                   Quoted(path) + " has " + std::to_string(lines.size()) +
                                       " lines, more than the 2048 an image holds");
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!IsValidRecord(lines[i])) {
            const int lineNumber = static_cast<int>(i) + 1;
            return FileResult::Failure(
                FileResult::Code::BadRecord,
                Quoted(path) + " line " + std::to_string(lineNumber) + ": not an Intel HEX record",
                lineNumber);
        }
    }
    image.Clear();
    for (size_t i = 0; i < lines.size(); ++i)
        image.SetLine(static_cast<int>(i), std::move(lines[i]));
    image.SetLineCount(static_cast<int>(lines.size()));
    return FileResult::Success();
}

bool LoadImageFile(const std::filesystem::path& path, FirmwareImage& image, std::string& error) {
    const FileResult r = LoadImageFile(path, image);
    if (!r.ok()) error = r.message;
    return r.ok();
}

FileResult SaveImageFile(const std::filesystem::path& path, const FirmwareImage& image,
                         bool overwrite) {
    std::string text;
    text.reserve(static_cast<size_t>(image.LineCount() > 0 ? image.LineCount() : 0) * 46);
    for (int i = 0; i < image.LineCount(); ++i) {
        const std::string& line = image.Line(i);
        if (line.empty()) continue;
        text += line;
        text += "\r\n";
    }
    return SaveTextFile(path, text, overwrite);
}

FileResult SaveTextFile(const std::filesystem::path& path, std::string_view text, bool overwrite) {
    std::error_code ec;
    if (!overwrite && std::filesystem::exists(path, ec))
        return FileResult::Failure(FileResult::Code::CannotWrite, Quoted(path) + " already exists");
    if (std::filesystem::is_directory(path, ec))
        return FileResult::Failure(FileResult::Code::CannotWrite, Quoted(path) + " is a folder");

    std::filesystem::path tempPath;
    std::FILE* f = CreateTempNextTo(path, tempPath);
    if (!f)
        return FileResult::Failure(
            FileResult::Code::CannotWrite,
            "cannot create a file in " + Quoted(path.parent_path()) + ": " + ErrnoText());
    TempFile temp(tempPath);
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    written = std::fflush(f) == 0 && written;
#if defined(__unix__) || defined(__APPLE__)
#if defined(__linux__)
    // The data must be on disk before the rename makes it the file; metadata that does not
    // serve reading it back may follow later.
    written = fdatasync(fileno(f)) == 0 && written;
#else
    written = fsync(fileno(f)) == 0 && written;
#endif
#endif
    const std::string writeError = written ? std::string() : ErrnoText();
    written = std::fclose(f) == 0 && written;
    if (!written)
        return FileResult::Failure(FileResult::Code::CannotWrite,
                                   "cannot write " + Quoted(path) + ": " +
                                       (writeError.empty() ? ErrnoText() : writeError));
    std::filesystem::rename(temp.path(), path, ec);
    if (ec)
        return FileResult::Failure(FileResult::Code::CannotWrite,
                                   "cannot replace " + Quoted(path) + ": " + ec.message());
    temp.Keep();
    return FileResult::Success();
}

bool SaveImageFile(const std::filesystem::path& path, const FirmwareImage& image, bool overwrite,
                   std::string& error) {
    const FileResult r = SaveImageFile(path, image, overwrite);
    if (!r.ok()) error = r.message;
    return r.ok();
}

FileResult ReadTextFile(const std::filesystem::path& path, std::uintmax_t maxBytes,
                        std::string& text) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec))
        return FileResult::Failure(FileResult::Code::CannotRead, Quoted(path) + " is a folder");
    const auto size = std::filesystem::file_size(path, ec);
    if (ec) return FileResult::Failure(FileResult::Code::CannotRead, "cannot read " + Quoted(path));
    if (size > maxBytes)
        return FileResult::Failure(
            FileResult::Code::TooLarge,
            Quoted(path) + " is larger than " + std::to_string(maxBytes) + " bytes");
    std::ifstream in(path, std::ios::binary);
    std::string read(static_cast<size_t>(size), '\0');
    if (!in || !in.read(read.data(), static_cast<std::streamsize>(size)))
        return FileResult::Failure(FileResult::Code::CannotRead, "cannot read " + Quoted(path));
    text = std::move(read);
    return FileResult::Success();
}

}  // namespace keyloom
