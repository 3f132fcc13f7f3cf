#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "core/result.h"

namespace keyloom {

// Names of the template files. The four original firmwares are whole images; the Yrk Custom
// images are assembled from the base, one code build and the overlay of the layout, each of
// which is placed by the addresses of its records.
namespace templates {
inline constexpr std::string_view kCustomBase = "custom-base.hex";
inline constexpr std::string_view kCodeWrell16MHz = "custom-code-wrell-16mhz.hex";
inline constexpr std::string_view kCodeWrell8MHz = "custom-code-wrell-8mhz.hex";
inline constexpr std::string_view kCode16MHzRgb = "custom-code-16mhz-rgb.hex";
inline constexpr std::string_view kCode16MHz = "custom-code-16mhz.hex";
inline constexpr std::string_view kCode8MHzRgb = "custom-code-8mhz-rgb.hex";
inline constexpr std::string_view kCode8MHz = "custom-code-8mhz.hex";
}  // namespace templates

// Every template the program carries, in a fixed order: the four originals, the base, the six
// code builds and the six overlays.
std::vector<std::string> TemplateNames();

// True for the templates that are a whole image (orvane.hex, gorsk.hex, tessit.hex, nubra.hex),
// loaded line for line; the other templates are placed by their records' addresses.
bool IsWholeImageTemplate(std::string_view name);

// The template texts the program uses: the built-in ones, some of them possibly replaced by a
// user's own firmware files. Each template is kept as its record lines, end record included.
// A set holds only its replacements; every other name reads the built-in template, which is
// parsed the first time any set asks for it (a session mostly needs one or two of them).
class TemplateSet {
  public:
    // The templates compiled into the program.
    static const TemplateSet& Builtin();

    // The record lines of a template; nullptr when the set has no such template.
    const std::vector<std::string>* Lines(std::string_view name) const;

    void Replace(const std::string& name, std::vector<std::string> lines);

    // Names of the templates taken from files instead of the built-in data.
    const std::vector<std::string>& ReplacedNames() const { return m_replaced; }

  private:
    std::map<std::string, std::vector<std::string>, std::less<>> m_lines;  // replacements
    std::vector<std::string> m_replaced;
};

// The record lines of a template text (CR LF or LF line ends; a last empty line is ignored).
std::vector<std::string> SplitTemplateText(std::string_view text);

// Checks a replacement for a built-in template: same number of lines, every line a valid record
// (checksum included) with the same byte count, address and record type as the built-in line,
// and for an overlay the same firmware ID. Returns "" when it fits, else a message naming the
// first bad line (counting from 1).
std::string CheckTemplateShape(std::string_view name, const std::vector<std::string>& lines,
                               const std::vector<std::string>& builtin);

// Result of looking at one file in the vendor templates folder: Used when it replaces the
// built-in template, else the message says why it was refused.
enum class VendorTemplateStatus {
    Used,
    CannotRead,  // the file cannot be read (or is too large to be an image)
    NoBuiltin,   // no built-in template of that name to replace
    BadShape,    // not shaped like the built-in template (lines, records, firmware ID)
};
struct VendorTemplateFile {
    std::string name;            // template name, e.g. "orvane.hex"
    std::filesystem::path file;  // the file that was looked at
};
using VendorTemplateResult = Result<VendorTemplateStatus, VendorTemplateFile>;

// Looks in folder (the "templates" folder beside the program) for files named like the built-in
// templates. Each valid one replaces its built-in template in the returned set; each invalid one
// is refused with a message naming the file and its first bad line, and the built-in one stays.
// A missing folder gives the built-in set and no results.
TemplateSet LoadVendorTemplates(const std::filesystem::path& folder,
                                std::vector<VendorTemplateResult>* results);

}  // namespace keyloom
