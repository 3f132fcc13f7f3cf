/*
 * Provides the template texts that LoadTemplate assembles into an image. TemplateNames fixes which
 * names exist, and SplitTemplateText turns a text into record lines. The built-in lines of each
 * name are parsed once into a shared, locked cache, and a TemplateSet answers a name from its own
 * replacements first and from that cache otherwise. LoadVendorTemplates walks the names, reads the
 * file of each name from a folder and checks it against the built-in lines with
 * CheckTemplateShape. Only a file that passes goes into the returned set through Replace.
 */
#include "core/catalogue/template_set.h"

#include <cstdint>
#include <mutex>
#include <system_error>

#include "core/catalogue/catalogue.h"
#include "core/files/file_names.h"
#include "core/files/image_file.h"
#include "core/image/firmware_image.h"
#include "core/image/hex_record.h"
#include "core/image/version_stamp.h"

namespace keyloom {

// The built-in text of a template by name; BuiltinLines splits it at most once per name.
std::string_view BuiltinTemplateText(std::string_view name);

// LoadVendorTemplates walks this order, so its results come in it: every non-custom choice's
// template, then the base and the six code builds, then the templates of the Yrk Custom choices.
std::vector<std::string> TemplateNames() {
    std::vector<std::string> names;
    for (const auto& c : FirmwareChoices())
        if (c.firmwareType != firmware::kYrkCustom) names.push_back(c.templateName);
    for (std::string_view n :
         {templates::kCustomBase, templates::kCodeWrell16MHz, templates::kCodeWrell8MHz,
          templates::kCode16MHzRgb, templates::kCode16MHz, templates::kCode8MHzRgb,
          templates::kCode8MHz})
        names.emplace_back(n);
    for (const auto& c : FirmwareChoices())
        if (c.firmwareType == firmware::kYrkCustom) names.push_back(c.templateName);
    return names;
}

bool IsWholeImageTemplate(std::string_view name) {
    for (const auto& c : FirmwareChoices())
        if (c.firmwareType != firmware::kYrkCustom && c.templateName == name) return true;
    return false;
}

// Worked example: "A\r\nB\n" gives "A" (the CR dropped) and "B", then start reaches the size and
// the loop stops, so no empty last line is added. "A\n\nB" keeps the inner empty line, and an
// empty text gives no lines.
std::vector<std::string> SplitTemplateText(std::string_view text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string line(text.substr(start, end - start));
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

namespace {

// The record lines of a built-in template, parsed on first use and kept; empty for a name the
// program has no template for.
const std::vector<std::string>& BuiltinLines(std::string_view name) {
    // One cache shared by every set. The lock makes concurrent first uses parse a name once, and a
    // name with no built-in text is cached as an empty vector.
    static std::mutex mutex;
    static std::map<std::string, std::vector<std::string>, std::less<>> parsed;
    const std::lock_guard<std::mutex> lock(mutex);
    auto it = parsed.find(name);
    if (it == parsed.end())
        it = parsed.emplace(std::string(name), SplitTemplateText(BuiltinTemplateText(name))).first;
    return it->second;  // map nodes stay where they are
}

}  // namespace

const TemplateSet& TemplateSet::Builtin() {
    static const TemplateSet set;
    return set;
}

// A replacement hides the built-in lines of its name; an empty result, replaced or built-in, reads
// as no template. Builtin() holds no replacements, so it always reads the cache.
const std::vector<std::string>* TemplateSet::Lines(std::string_view name) const {
    const auto it = m_lines.find(name);
    const std::vector<std::string>& lines = it != m_lines.end() ? it->second : BuiltinLines(name);
    return lines.empty() ? nullptr : &lines;
}

// m_lines keeps the last lines given for a name, while m_replaced records each call, so a name
// replaced twice is listed twice.
void TemplateSet::Replace(const std::string& name, std::vector<std::string> lines) {
    m_lines[name] = std::move(lines);
    m_replaced.push_back(name);
}

namespace {

// Count, address and record type of a record ("1057F000").
std::string Header(const HexRecord& record) {
    return HexByte(record.count()) + HexWord(record.address()) + HexByte(record.type());
}

// HasHeader keeps a line that did not parse from being taken for the ID record.
bool IsIdRecord(const HexRecord& record) {
    return record.HasHeader() && record.type() == kDataRecord &&
           record.address() == kIdRecordAddress;
}

// The firmware ID bytes (0x57F0, 0x57F1) of an overlay: "" when it has no ID record.
std::string OverlayId(const std::vector<std::string>& lines) {
    // The first ID record with at least two data bytes decides; for example, bytes 0x02 and 0x06
    // give "0206".
    for (const auto& line : lines) {
        const HexRecord record = HexRecord::Parse(line);
        if (IsIdRecord(record) && record.HasByte(1))
            return HexByte(record.Byte(0)) + HexByte(record.Byte(1));
    }
    return "";
}

}  // namespace

std::string CheckTemplateShape(std::string_view name, const std::vector<std::string>& lines,
                               const std::vector<std::string>& builtin) {
    const size_t n = std::min(lines.size(), builtin.size());
    for (size_t i = 0; i < n; ++i) {
        const std::string where = "line " + std::to_string(i + 1) + ": ";
        const HexRecord record = HexRecord::Parse(lines[i]);
        if (!record.ok())
            return where + "not a valid HEX record (" + QuotedName(lines[i].substr(0, 60)) + ")";
        // Only the candidate's line is checked with ok(); the built-in line is parsed just for its
        // header.
        const HexRecord expected = HexRecord::Parse(builtin[i]);
        if (Header(record) != Header(expected))
            return where + "record header " + Header(record) + " where the built-in template has " +
                   Header(expected);
    }
    if (lines.size() != builtin.size())
        return "line " + std::to_string(n + 1) + ": the file has " + std::to_string(lines.size()) +
               " lines where the built-in template has " + std::to_string(builtin.size());
    // Whole images skip the ID check, as does any template whose built-in lines carry no ID
    // record. The message names the file's first ID record line.
    if (!IsWholeImageTemplate(name)) {
        const std::string id = OverlayId(builtin);
        if (!id.empty() && OverlayId(lines) != id) {
            for (size_t i = 0; i < lines.size(); ++i)
                if (IsIdRecord(HexRecord::Parse(lines[i])))
                    return "line " + std::to_string(i + 1) + ": firmware ID " + OverlayId(lines) +
                           " where " + id + " belongs";
        }
    }
    return "";
}

// Uses the non-throwing filesystem overloads, and ec is never read: an unreachable folder counts
// as missing. A name with no regular file gives no result at all.
TemplateSet LoadVendorTemplates(const std::filesystem::path& folder,
                                std::vector<VendorTemplateResult>* results) {
    TemplateSet set;
    std::error_code ec;
    if (folder.empty() || !std::filesystem::is_directory(folder, ec)) return set;
    for (const auto& name : TemplateNames()) {
        const auto file = folder / name;
        if (!std::filesystem::is_regular_file(file, ec)) continue;
        // Each result starts as Used and is changed below when the file is refused.
        auto result = VendorTemplateResult::Success({name, file});
        // A firmware image of 2048 lines is well below this; anything larger is not one.
        constexpr std::uintmax_t kMaxTemplateBytes = 256 * 1024;
        std::string text;
        // Compared with the compiled-in lines, not with the set being built.
        const std::vector<std::string>* builtin = TemplateSet::Builtin().Lines(name);
        // Reading comes first, so an unreadable or oversized file is reported as CannotRead even
        // when no built-in template of its name exists.
        if (const FileResult read = ReadSmallFile(file, kMaxTemplateBytes, text); !read.ok()) {
            result.status = VendorTemplateStatus::CannotRead;
            result.message = read.message;
        } else if (!builtin) {
            result.status = VendorTemplateStatus::NoBuiltin;
            result.message =
                QuotedName(Utf8Of(file)) + ": no built-in template of that name to replace";
        } else {
            auto lines = SplitTemplateText(text);
            const std::string problem = CheckTemplateShape(name, lines, *builtin);
            if (problem.empty()) {
                set.Replace(name, std::move(lines));
            } else {
                result.status = VendorTemplateStatus::BadShape;
                result.message = QuotedName(Utf8Of(file)) + ", " + problem;
            }
        }
        if (results) results->push_back(std::move(result));
    }
    return set;
}

}  // namespace keyloom
