/*
 * Tests the file-name helpers. CheckFileName accepts only a bare name inside the program folder.
 * ListHexFiles gathers the folder's .hex files in case-insensitive order. ProposedFileName builds
 * a save name from the firmware, layout, feature flags, program version and save moment. Each test
 * stands alone, and the listing test makes its own temporary folder.
 */
#include "core/files/file_names.h"

#include <gtest/gtest.h>

#include "support/layout_ids.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::TempFolder;

TEST(FileNames, OnlyBareNamesInTheProgramFolderPass) {
    for (const char* good : {"a.hex", "Yrk_Custom_v1.6.458_Tessit_16MHz_20150321_143005.hex",
                             "키맵.hex", "no extension", " spaced .hex", "v1.6.hex"}) {
        EXPECT_TRUE(CheckFileName(good).ok()) << good;
    }
    // "a..hex" shows that a double dot is refused anywhere in the name, not only as a path part,
    // and "C:x.hex" covers a drive prefix with no separator.
    for (const char* bad : {"", "../x.hex", "..", ".", "a..hex", "sub/x.hex", "/etc/passwd",
                            "sub\\x.hex", "C:x.hex", "c:\\x.hex", "tab\tname.hex", "line\nend"}) {
        const FileResult r = CheckFileName(bad);
        EXPECT_EQ(r.status, FileResult::Code::BadName) << bad;
        // Every refusal carries a message, even for the empty name.
        EXPECT_FALSE(r.message.empty());
    }
}

TEST(FileNames, ListsHexFilesSortedWithoutRegardToCase) {
    TempFolder folder;
    for (const char* name : {"b.hex", "키맵.hex", "A.HEX", "c.Hex", "a2.hex", "_under.hex",
                             "notes.txt", "hex", ".hex.bak"})
        folder.Write(name, "");
    // A folder whose name ends in .hex is left out, and so are "hex" and ".hex.bak": only files
    // with that extension are listed.
    std::filesystem::create_directory(folder / "folder.hex");
    // The "stale" entry shows that the list is replaced, not appended to.
    std::vector<std::string> names = {"stale"};
    ASSERT_TRUE(ListHexFiles(folder.path(), names).ok());
    // Korean names after the Latin ones, as the system's own listing puts them.
    EXPECT_EQ(names, (std::vector<std::string>{"_under.hex", "A.HEX", "a2.hex", "b.hex", "c.Hex",
                                               "키맵.hex"}));

    std::vector<std::string> none = {"stale"};
    // A missing folder gives CannotRead, names the folder in the message, and still empties the
    // output list.
    const FileResult r = ListHexFiles(folder / "missing", none);
    EXPECT_EQ(r.status, FileResult::Code::CannotRead);
    EXPECT_NE(r.message.find("missing"), std::string::npos);
    EXPECT_TRUE(none.empty());
}

TEST(FileNames, ProposedNamePerFirmware) {
    FeatureFlags build;  // this build: 16 MHz, no RGB
    FeatureFlags rgb8;
    rgb8.RgbBuild = true;
    rgb8.Clock16MHz = false;
    FeatureFlags rgb16 = rgb8;
    rgb16.Clock16MHz = true;
    // The moment formats zero-padded as date_time: spring gives 20150321_143005, early gives
    // 20090102_030405.
    const SaveMoment spring{2015, 3, 21, 14, 30, 5};
    const SaveMoment early{2009, 1, 2, 3, 4, 5};
    const struct {
        FirmwareType type;
        LayoutId layout;
        FeatureFlags flags;
        SaveMoment when;
        const char* expected;
    } cases[] = {
        {firmware::kYrkCustom, layout::kTessitCustom, build, spring,
         "Yrk_Custom_v1.6.458_Tessit_16MHz_20150321_143005.hex"},
        {firmware::kYrkCustom, layout::kHeskCustom, rgb8, early,
         "Yrk_Custom_v1.6.458_Hesk_RGB_20090102_030405.hex"},
        {firmware::kYrkCustom, layout::kBanthCirroCustom, rgb16, spring,
         "Yrk_Custom_v1.6.458_BanthCirro_RGB_16MHz_20150321_143005.hex"},
        {firmware::kYrkCustom, layout::kOrvaneCustom, build, spring,
         "Yrk_Custom_v1.6.458_Orvane_16MHz_20150321_143005.hex"},
        {firmware::kYrkCustom, layout::kTessit, build, spring,
         "Yrk_Custom_v1.6.458_16MHz_20150321_143005.hex"},  // no custom layout
        {firmware::kOrvane, layout::kOrvane, build, early, "Orvane_v0.9_20090102_030405.hex"},
        {firmware::kGorsk, layout::kGorsk, build, early, "Gorsk_v1.7_20090102_030405.hex"},
        {firmware::kTessit, layout::kTessit, rgb16, early, "Tessit_v1.9a_20090102_030405.hex"},
        {firmware::kNubra, layout::kNubra, build, early, "Nubra_v1.12_20090102_030405.hex"},
        {firmware::kNone, layout::kNone, build, early, "20090102_030405.hex"},
    };
    // Only Yrk Custom names carry the program version, the custom layout and the flags, with RGB
    // before 16MHz. Other firmware names use their own fixed version and ignore the flags, and
    // kNone leaves only the moment.
    for (const auto& c : cases)
        EXPECT_EQ(ProposedFileName(c.type, c.layout, c.flags, kProgramVersion, c.when), c.expected);
}

}  // namespace
}  // namespace keyloom
