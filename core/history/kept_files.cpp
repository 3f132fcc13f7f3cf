/*
 * Names, lists, writes and prunes kept copies of firmware files. KeptName builds a copy's name
 * from the file name and a SaveMoment stamp, ParseKeptName reads such names back, and
 * ListKeptCopies sorts them newest first with KeptLater. KeepBackup and BeginFlashRecord both read
 * the current file whole, make their folder, pick the first serial whose names are all free and
 * write through the TextWriter they are given. KeepBackup then prunes older copies, while
 * EndFlashRecord must follow BeginFlashRecord to write the log and rename the pending copy.
 */
#include "core/history/kept_files.h"

#include <algorithm>
#include <charconv>
#include <system_error>
#include <tuple>

#include "core/files/image_file.h"
#include "core/files/path_text.h"

namespace keyloom {

namespace {

// Only the last two decimal digits are written: 5 gives "05" and 123 gives "23".
std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10 % 10)) + static_cast<char>('0' + n % 10);
}

bool EndsWithHex(std::string_view name) {
    if (name.size() < 4) return false;
    std::string tail(name.substr(name.size() - 4));
    // Only ASCII letters are folded, so "A.HEX" and "a.Hex" both end in ".hex".
    for (char& c : tail) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return tail == ".hex";
}

std::string_view WithoutHex(std::string_view name) {
    return EndsWithHex(name) ? name.substr(0, name.size() - 4) : name;
}

// The loop refuses a leading '-' or '+', which from_chars alone would let through, so only plain
// decimal digits that fit an int pass; "0012" gives 12.
std::optional<int> Digits(std::string_view text) {
    if (text.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    return value;
}

FileResult CannotWrite(const std::string& message) {
    return FileResult::Failure(FileResult::Code::CannotWrite, message);
}

// Makes folder when it is missing; refuses something else of that name.
FileResult MakeFolder(const std::filesystem::path& folder) {
    std::error_code ec;
    if (std::filesystem::is_directory(folder, ec)) return FileResult::Success();
    if (NameExists(folder))
        return CannotWrite("cannot make the folder " + QuotedName(Utf8Of(folder)) +
                           ": a file of that name is in the way");
    std::filesystem::create_directory(folder, ec);
    if (ec)
        return CannotWrite("cannot make the folder " + QuotedName(Utf8Of(folder)) + ": " +
                           ec.message());
    // Syncing the parent makes the new folder's entry durable.
    SyncFolder(folder.parent_path());
    return FileResult::Success();
}

// The bytes of a file to keep; nullopt (and ok) when there is no file.
FileResult ReadToKeep(const std::filesystem::path& path, std::optional<std::string>& text) {
    std::error_code ec;
    text.reset();
    // A folder of that name holds no file to keep; the write that follows refuses it.
    if (!std::filesystem::exists(path, ec) || std::filesystem::is_directory(path, ec))
        return FileResult::Success();
    std::string read;
    // The file is read whole, up to kLargestKeptFile bytes; a failure comes back as
    // ReadSmallFile's result.
    if (FileResult r = ReadSmallFile(path, kLargestKeptFile, read); !r.ok()) return r;
    text = std::move(read);
    return FileResult::Success();
}

}  // namespace

FileResult WriteDurably(const std::filesystem::path& path, std::string_view text) {
    return SaveTextFile(path, text, true);
}

std::string MomentStamp(const SaveMoment& when) {
    return std::to_string(when.year) + TwoDigits(when.month) + TwoDigits(when.day) + "-" +
           TwoDigits(when.hour) + TwoDigits(when.minute) + TwoDigits(when.second);
}

std::string KeptName(std::string_view fileName, const SaveMoment& when, int serial) {
    // Appended piece by piece: MinGW's GCC 12 takes "." + a temporary string for an overlapping
    // copy when it optimises (a false -Wrestrict).
    std::string name(WithoutHex(fileName));
    name += '.';
    name += MomentStamp(when);
    // Serial 1 adds nothing, so "a.hex" kept at 2026-12-13 06:45:00 with serial 3 becomes
    // "a.20261213-064500-3.hex", and with serial 1 "a.20261213-064500.hex".
    if (serial > 1) {
        name += '-';
        name += std::to_string(serial);
    }
    name += ".hex";
    return name;
}

std::optional<KeptCopy> ParseKeptName(std::string_view name) {
    if (!EndsWithHex(name)) return std::nullopt;
    const std::string_view body = WithoutHex(name);
    // The last dot splits the original name from the stamp, so dots inside the original name stay
    // in it; a name that starts with that dot has no original and is refused.
    const size_t dot = body.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return std::nullopt;
    std::string_view stamp = body.substr(dot + 1);
    KeptCopy copy;
    // The search starts at 9, past the dash at 8 between date and time, so only a serial suffix is
    // found; "-0" and "-1" are refused because KeptName never writes them.
    if (const size_t dash = stamp.find('-', 9); dash != std::string_view::npos) {
        const auto serial = Digits(stamp.substr(dash + 1));
        if (!serial || *serial < 2) return std::nullopt;
        copy.serial = *serial;
        stamp = stamp.substr(0, dash);
    }
    // What remains must be exactly eight digits, '-', six digits: 15 characters.
    if (stamp.size() != 15 || stamp[8] != '-') return std::nullopt;
    const auto date = Digits(stamp.substr(0, 8));
    const auto time = Digits(stamp.substr(9, 6));
    if (!date || !time) return std::nullopt;
    // Split by division: date 20261213 gives year 2026, month 12, day 13, and time 064500 gives 6,
    // 45, 0.
    copy.when = {*date / 10000, *date / 100 % 100, *date % 100,
                 *time / 10000, *time / 100 % 100, *time % 100};
    copy.name = std::string(name);
    // The original always gets lower-case ".hex", whatever case the kept name had, matching the
    // name KeepBackup compares against.
    copy.original = std::string(body.substr(0, dot)) + ".hex";
    return copy;
}

bool KeptLater(const KeptCopy& a, const KeptCopy& b) {
    // Tuples compare field by field, so the moment decides first and the serial breaks ties;
    // greater means newer.
    const auto key = [](const KeptCopy& c) {
        return std::tuple(c.when.year, c.when.month, c.when.day, c.when.hour, c.when.minute,
                          c.when.second, c.serial);
    };
    return key(a) > key(b);
}

std::vector<KeptCopy> ListKeptCopies(const std::filesystem::path& folder) {
    std::vector<KeptCopy> copies;
    std::error_code ec;
    // An error opening or stepping through the folder ends the listing with what was found so far.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        std::error_code typeError;
        // Only entries that are, or lead to, regular files are considered; an entry whose type
        // cannot be read is skipped.
        if (!it->is_regular_file(typeError)) continue;
        if (auto copy = ParseKeptName(Utf8Of(it->path().filename()))) copies.push_back(*copy);
    }
    std::sort(copies.begin(), copies.end(), KeptLater);
    return copies;
}

namespace {

// The first serial whose names (each made by nameOf) are all free in folder.
template <typename NameOf>
int FreeSerial(const std::filesystem::path& folder, NameOf nameOf) {
    // Counts up from 1 and stops at the first serial none of whose names exists in the folder.
    for (int serial = 1;; ++serial) {
        bool free = true;
        for (const std::string& name : nameOf(serial)) free = free && !NameExists(folder / name);
        if (free) return serial;
    }
}

}  // namespace

BackupResult KeepBackup(const std::filesystem::path& programFolder, std::string_view fileName,
                        const SaveMoment& when, const TextWriter& write) {
    BackupResult result;
    std::optional<std::string> text;
    if (FileResult r = ReadToKeep(PathInFolder(programFolder, fileName), text); !r.ok()) {
        result.Take(r);
        return result;
    }
    // No old file: nothing is kept, and the result stays a success with an empty kept path.
    if (!text) return result;
    const auto folder = programFolder / kBackupFolder;
    if (FileResult r = MakeFolder(folder); !r.ok()) {
        result.Take(r);
        return result;
    }
    const int serial = FreeSerial(
        folder, [&](int n) { return std::vector<std::string>{KeptName(fileName, when, n)}; });
    const auto kept = folder / KeptName(fileName, when, serial);
    if (FileResult r = write(kept, *text); !r.ok()) {
        result.Take(r);
        return result;
    }
    result.value.kept = kept;

    // The copies of this name beyond the newest ones go.
    std::vector<KeptCopy> same;
    // Built the way ParseKeptName builds originals, so saves of "A.HEX" and "A.hex" share one set
    // of copies when pruning.
    const std::string original = std::string(WithoutHex(fileName)) + ".hex";
    for (KeptCopy& copy : ListKeptCopies(folder))
        if (copy.original == original) same.push_back(std::move(copy));
    // same is newest first, as ListKeptCopies sorts it, so the indexes from kBackupsKeptPerName on
    // are the oldest: of 23 copies, indexes 20..22 go. A copy that cannot be removed is passed
    // over.
    for (size_t i = kBackupsKeptPerName; i < same.size(); ++i) {
        std::error_code ec;
        if (std::filesystem::remove(folder / same[i].name, ec))
            result.value.removed.push_back(same[i].name);
    }
    // The folder is synced only when an entry was removed.
    if (!result.value.removed.empty()) SyncFolder(folder);
    return result;
}

FileResult KeepSimpleBackup(const std::filesystem::path& path, const TextWriter& write) {
    std::optional<std::string> text;
    if (FileResult r = ReadToKeep(path, text); !r.ok()) return r;
    if (!text) return FileResult::Success();
    std::filesystem::path backup = path;
    // Appends to the name itself: "out.hex" becomes "out.hex~".
    backup += "~";
    return write(backup, *text);
}

FileResult BeginFlashRecord(const std::filesystem::path& programFolder, std::string_view fileName,
                            const SaveMoment& when, FlashRecord& record, const TextWriter& write) {
    std::optional<std::string> text;
    if (FileResult r = ReadToKeep(PathInFolder(programFolder, fileName), text); !r.ok()) return r;
    // Unlike a backup, a flash needs the file, so a missing one is an error.
    if (!text)
        return FileResult::Failure(FileResult::Code::CannotRead,
                                   "cannot read " + QuotedName(fileName) + ": it is gone");
    const auto folder = programFolder / kFlashedFolder;
    if (FileResult r = MakeFolder(folder); !r.ok()) return r;
    // All four names of a serial must be free together, so the files of one flash share a serial
    // and none overwrites those of an earlier flash.
    const auto names = [&](int serial) {
        const std::string kept = KeptName(fileName, when, serial);
        const std::string base = kept.substr(0, kept.size() - 4);
        return std::vector<std::string>{kept, base + ".pending.hex", base + ".failed.hex",
                                        base + ".log"};
    };
    const std::vector<std::string> chosen = names(FreeSerial(folder, names));
    // chosen[0] is the flashed name and chosen[1] the pending one, reordered here into
    // FlashRecord's field order.
    FlashRecord made{folder / chosen[1], folder / chosen[0], folder / chosen[2],
                     folder / chosen[3]};
    if (FileResult r = write(made.pending, *text); !r.ok()) return r;
    // record is set only after the pending copy is written, so a failure leaves the caller's
    // record as it was.
    record = made;
    return FileResult::Success();
}

FileResult EndFlashRecord(const FlashRecord& record, bool succeeded, std::string_view log,
                          const TextWriter& write) {
    // The log's result is held back, so a failed log still lets the copy be renamed; a failed
    // rename is reported instead of it.
    const FileResult logged = write(record.log, log);
    std::error_code ec;
    std::filesystem::rename(record.pending, succeeded ? record.flashed : record.failed, ec);
    if (ec)
        return CannotWrite("cannot rename " + QuotedName(Utf8Of(record.pending)) + ": " +
                           ec.message());
    // Syncing the folder makes the rename durable.
    SyncFolder(record.pending.parent_path());
    return logged;
}

}  // namespace keyloom
