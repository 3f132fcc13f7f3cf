// Firmware files of the user's own that replace built-in templates.
#include <gtest/gtest.h>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/load_template.h"
#include "core/catalogue/template_set.h"
#include "support/temp_folder.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

using testing::TempFolder;

// Puts the end marker after every line, the last one included, so each written file ends in a line
// break; an empty vector gives an empty string.
std::string Join(const std::vector<std::string>& lines, const std::string& end) {
    std::string text;
    for (const auto& l : lines) text += l + end;
    return text;
}

// A record with one data byte changed and its checksum kept right.
std::string WithByte(const std::string& line, int offset, int value) {
    FirmwareImage one;
    one.SetLine(0, line);  // byte access goes by line index, whatever the record's address
    one.WriteImageByte(offset, value);
    return one.Line(0);
}

// A folder that does not exist is not an error: there are no per-file results and no replacements,
// and the built-in lines come back.
TEST(VendorTemplates, MissingFolderGivesTheBuiltinSet) {
    std::vector<VendorTemplateResult> results;
    const TemplateSet set = LoadVendorTemplates("/nonexistent/keyloom/templates", &results);
    EXPECT_TRUE(results.empty());
    EXPECT_TRUE(set.ReplacedNames().empty());
    EXPECT_EQ(*set.Lines("orvane.hex"), *TemplateSet::Builtin().Lines("orvane.hex"));
}

// One file uses CRLF endings and the other LF, and both are accepted; loading templates through
// the returned set then shows each changed byte in the image.
TEST(VendorTemplates, AFileOfTheSameShapeReplacesTheBuiltinTemplate) {
    TempFolder folder;
    auto orvane = *TemplateSet::Builtin().Lines("orvane.hex");
    orvane[100] = WithByte(orvane[100], 3, 0x5A);
    folder.Write("orvane.hex", Join(orvane, "\r\n"));
    auto overlay = *TemplateSet::Builtin().Lines("overlay-wrell-custom.hex");
    overlay[322] = WithByte(overlay[322], 0, 0x11);  // 0x6C10, in the key map
    folder.Write("overlay-wrell-custom.hex", Join(overlay, "\n"));
    // A name that matches no built-in template gets no result entry, so only two results are
    // expected.
    folder.Write("unrelated.hex", "not a template\n");

    std::vector<VendorTemplateResult> results;
    const TemplateSet set = LoadVendorTemplates(folder.path(), &results);
    ASSERT_EQ(results.size(), 2u);
    for (const auto& r : results) EXPECT_TRUE(r.ok()) << r.value.name << ": " << r.message;
    EXPECT_EQ(set.ReplacedNames().size(), 2u);

    FirmwareImage image;
    ASSERT_TRUE(LoadTemplate(image, firmware::kOrvane, layout::kOrvane, FeatureFlags{}, set));
    EXPECT_EQ(image.Line(100), orvane[100]);
    EXPECT_EQ(image.ReadByte(100 * 16 + 3), 0x5A);
    ASSERT_TRUE(
        LoadTemplate(image, firmware::kYrkCustom, layout::kWrellCustom, FeatureFlags{}, set));
    EXPECT_EQ(image.ReadByte(0x6C10), 0x11);
}

// One refusal case: the template to copy, a label for the trace, the expected "line N" text, and a
// function that damages the copied lines in place.
struct BadFile {
    const char* name;
    const char* what;
    std::string expectedLine;  // "line N" of the message
    void (*spoil)(std::vector<std::string>&);
};

TEST(VendorTemplates, AFileThatDoesNotFitIsRefusedNamingItsFirstBadLine) {
    const BadFile cases[] = {
        {"gorsk.hex", "checksum", "line 5:",
         [](std::vector<std::string>& l) { l[4].back() = l[4].back() == '0' ? '1' : '0'; }},
        {"tessit.hex", "not hex", "line 2:", [](std::vector<std::string>& l) { l[1][12] = 'G'; }},
        {"nubra.hex", "address", "line 3:",
         [](std::vector<std::string>& l) {
             // Drops the leading colon and the two checksum digits, leaving the record's hex
             // fields.
             std::string bytes = l[2].substr(1, l[2].size() - 3);
             // Characters 2 to 5 are the Intel HEX address field; the checksum is then recomputed,
             // so only the address is wrong.
             bytes.replace(2, 4, "0100");
             l[2] = ":" + bytes + RecordChecksum(bytes);
         }},
        {"custom-code-8mhz.hex", "too short",
         "line 1000:", [](std::vector<std::string>& l) { l.resize(999); }},
        {"custom-base.hex", "too long",
         "line 1794:", [](std::vector<std::string>& l) { l.push_back(kEndOfFileLine); }},
        {"overlay-tessit-custom.hex", "another layout's ID",
         "line 1:", [](std::vector<std::string>& l) { l[0] = WithByte(l[0], 1, 0x06); }},
        {"orvane.hex", "empty", "line 1:", [](std::vector<std::string>& l) { l.clear(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + ": " + c.what);
        // Each case gets a fresh folder, so each run sees exactly one file.
        TempFolder folder;
        auto lines = *TemplateSet::Builtin().Lines(c.name);
        c.spoil(lines);
        folder.Write(c.name, Join(lines, "\r\n"));
        std::vector<VendorTemplateResult> results;
        const TemplateSet set = LoadVendorTemplates(folder.path(), &results);
        ASSERT_EQ(results.size(), 1u);
        EXPECT_EQ(results[0].status, VendorTemplateStatus::BadShape);
        EXPECT_NE(results[0].message.find((folder / c.name).string()), std::string::npos)
            << results[0].message;
        EXPECT_NE(results[0].message.find(c.expectedLine), std::string::npos) << results[0].message;
        EXPECT_TRUE(set.ReplacedNames().empty());
        // A refused file leaves that name's built-in lines in force.
        EXPECT_EQ(*set.Lines(c.name), *TemplateSet::Builtin().Lines(c.name));
    }
}

}  // namespace
}  // namespace keyloom
