/*
 * Handles file names: checks a name the user gives, escapes names and text for messages, lists the
 * .hex files of a folder and proposes the name of a saved file. Escape does the escaping behind
 * QuotedName and EscapedText. It and HasControlCharacters share Utf8Length and IsC1Control, so
 * both treat invalid UTF-8 and C1 controls alike. CheckFileName quotes the refused name with
 * QuotedName. ListHexFiles sorts with LessIgnoringCase. ProposedFileName joins PrefixOf with the
 * save time.
 */
#include "core/files/file_names.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "core/catalogue/catalogue.h"

namespace keyloom {

namespace {

// Only ASCII letters are lowered; bytes of UTF-8 sequences pass unchanged.
char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes compare as unsigned, so that names in other scripts (UTF-8 bytes 0x80 and up) follow
// the Latin ones instead of preceding them.
bool LessByte(char x, char y) {
    return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
}

bool HasHexExtension(const std::string& name) {
    // The name must be longer than the extension, so a file called just ".hex" is not listed;
    // ".HEX" matches after lowering.
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), LowerAscii);
    return ext == ".hex";
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), LessByte);
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), LessByte);
    // For "A.hex" and "a.hex" neither sorts before the other ignoring case, so plain byte order
    // decides: 'A' (0x41) comes before 'a' (0x61). This keeps the order strict for std::sort.
    return less || (!greater && a < b);  // names equal but for case: a fixed order
}

std::string TwoDigits(int value) {
    char buffer[8];
    // Only the last two digits are printed, zero-padded: 7 gives "07" and 123 gives "23".
    std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
    return buffer;
}

// The prefix of a saved file's name for each firmware type.
std::string PrefixOf(FirmwareType firmwareType, LayoutId layoutId, const FeatureFlags& flags,
                     const ProgramVersion& version) {
    if (firmwareType != firmware::kYrkCustom) {
        const FirmwareFacts* f = FactsOfFirmware(firmwareType);
        // Types other than Yrk Custom take their prefix from the catalogue, or "" when the type
        // has none.
        return f ? f->fileNamePrefix : "";
    }
    // Parts follow in a fixed order: version, layout file name when the catalogue gives one, then
    // "RGB_" and "16MHz_" as the flags set them.
    std::string prefix = "Yrk_Custom_v" + version.Text() + "_";
    if (const FirmwareChoice* c = ChoiceByLayout(layoutId); c && !c->fileNameName.empty())
        prefix += c->fileNameName + "_";
    if (flags.RgbBuild) prefix += "RGB_";
    if (flags.Clock16MHz) prefix += "16MHz_";
    return prefix;
}

}  // namespace

namespace {

// Length of the UTF-8 sequence at text[i], 0 when it is not one.
size_t Utf8Length(std::string_view text, size_t i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    size_t len = 0;
    if (lead < 0x80) return 1;
    // Lead bytes C0 and C1 and F5 and up start no valid sequence, and continuation bytes 80..BF
    // cannot lead, so all of these give 0.
    if (lead >= 0xC2 && lead < 0xE0)
        len = 2;
    else if (lead >= 0xE0 && lead < 0xF0)
        len = 3;
    else if (lead >= 0xF0 && lead < 0xF5)
        len = 4;
    else
        return 0;
    // A sequence cut off by the end of the text, or with a byte that is not of the form 10xxxxxx,
    // counts as invalid.
    if (i + len > text.size()) return 0;
    for (size_t k = 1; k < len; ++k)
        if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return 0;
    return len;
}

// C1 control characters U+0080..U+009F are C2 80..C2 9F in UTF-8.
bool IsC1Control(std::string_view text, size_t i, size_t len) {
    // len == 2 guarantees text[i + 1] exists. That byte is a continuation byte (80..BF), so "below
    // A0" means 80..9F.
    return len == 2 && static_cast<unsigned char>(text[i]) == 0xC2 &&
           static_cast<unsigned char>(text[i + 1]) < 0xA0;
}

}  // namespace

namespace {

// Invalid bytes and C1 controls become \xHH per byte, valid multi-byte sequences are copied, and
// ASCII controls get a short escape or \xHH. Only quoted output escapes '"' and the backslash. For
// example, the lone byte 0xFF becomes "\xff".
std::string Escape(std::string_view name, bool quoted) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out = quoted ? "\"" : "";
    const auto escapeByte = [&](unsigned char b) {
        out += "\\x";
        out += kDigits[b >> 4];
        out += kDigits[b & 0xF];
    };
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        const size_t len = Utf8Length(name, i);
        if (len == 0) {
            escapeByte(c);
            ++i;
        } else if (IsC1Control(name, i, len)) {
            escapeByte(c);
            escapeByte(static_cast<unsigned char>(name[i + 1]));
            i += 2;
        } else if (len > 1) {
            out.append(name.substr(i, len));
            i += len;
        } else {
            switch (c) {
                case '\n':
                    out += "\\n";
                    break;
                case '\r':
                    out += "\\r";
                    break;
                case '\t':
                    out += "\\t";
                    break;
                case 0x1B:
                    out += "\\e";
                    break;
                case '"':
                    out += quoted ? "\\\"" : "\"";
                    break;
                case '\\':
#if defined(_WIN32)
                    // Windows separates folders with it and allows no '"' in a name: a
                    // path reads as the user wrote it.
                    out += "\\";
#else
                    // Unquoted text keeps a backslash as it is.
                    out += quoted ? "\\\\" : "\\";
#endif
                    break;
                default:
                    // Other ASCII controls and DEL: 0x07 becomes "\x07".
                    if (c < 0x20 || c == 0x7F)
                        escapeByte(c);
                    else
                        out += static_cast<char>(c);
            }
            ++i;
        }
    }
    if (quoted) out += '"';
    return out;
}

}  // namespace

std::string QuotedName(std::string_view name) {
    return Escape(name, true);
}

std::string EscapedText(std::string_view text) {
    return Escape(text, false);
}

bool HasControlCharacters(std::string_view text) {
    for (size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return true;
        // Every byte position is tried, but a continuation byte gives length 0, so only a real C2
        // lead can match here.
        if (IsC1Control(text, i, Utf8Length(text, i))) return true;
    }
    return false;
}

FileResult CheckFileName(std::string_view name) {
    const auto refuse = [&](const std::string& why) {
        return FileResult::Failure(FileResult::Code::BadName, QuotedName(name) + ": " + why);
    };
    // Checks run in this order and the first failing one gives the message, so a name with both a
    // slash and ".." reports the folder.
    if (name.empty()) return refuse("no file name");
    if (name.find('/') != name.npos || name.find('\\') != name.npos)
        return refuse("a file name without folder is needed");
    // Any "..", even inside a name such as "a..b.hex", is refused.
    if (name.find("..") != name.npos || name == ".")
        return refuse("\"..\" is not allowed in a file name");
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return refuse("a drive is not allowed in a file name");
    if (HasControlCharacters(name))
        return refuse("control characters are not allowed in a file name");
#if defined(_WIN32)
    if (const std::string problem = WindowsNameProblem(name); !problem.empty())
        return refuse(problem);
#endif
    return FileResult::Success();
}

std::filesystem::path PathInFolder(const std::filesystem::path& folder, std::string_view name) {
    return folder / PathFromUtf8(name);
}

FileResult ListHexFiles(const std::filesystem::path& folder, std::vector<std::string>& names) {
    // Names are cleared first and again on failure, so a failed listing never leaves entries
    // behind.
    names.clear();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    const auto unreadable = [&] {
        names.clear();
        return FileResult::Failure(FileResult::Code::CannotRead,
                                   "cannot list the folder " + QuotedName(Utf8Of(folder)) +
                                       (ec ? ": " + ec.message() : std::string()));
    };
    if (ec) return unreadable();
    // increment(ec) stops the loop on an error instead of throwing; the error is handled after the
    // loop.
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        const std::string name = Utf8Of(it->path().filename());
        // If the entry type cannot be read, is_directory reports false, so such a .hex entry is
        // still listed.
        if (HasHexExtension(name) && !it->is_directory(typeError)) names.push_back(name);
    }
    if (ec) return unreadable();
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    return FileResult::Success();
}

std::string ProposedFileName(FirmwareType firmwareType, LayoutId layoutId, const FeatureFlags& flags,
                             const ProgramVersion& version, const SaveMoment& when) {
    // The time follows the prefix as year, then month and day, "_", then hour, minute and second,
    // each two digits: month 3 and minute 5 give "03" and "05".
    return PrefixOf(firmwareType, layoutId, flags, version) + std::to_string(when.year) +
           TwoDigits(when.month) + TwoDigits(when.day) + "_" + TwoDigits(when.hour) +
           TwoDigits(when.minute) + TwoDigits(when.second) + ".hex";
}

}  // namespace keyloom
