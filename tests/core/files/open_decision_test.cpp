#include "core/files/open_decision.h"

#include <gtest/gtest.h>

namespace keyloom {
namespace {

TEST(OpenDecision, StampAndNameDecideWhetherToOfferTheUserData) {
    const std::string oldHesk = "Yrk_Custom_v1.5.300_Hesk_20140101_101010.hex";
    const struct {
        const char* name;
        const char* id;
        const char* version;
        std::string fileName;
        bool ask;
        const char* askId;
    } cases[] = {
        {"same version", "0201", "1.6.458", "x.hex", false, ""},
        {"older revision", "0201", "1.6.457", "x.hex", true, "0201"},
        {"older minor, larger revision", "0206", "1.5.999", "x.hex", true, "0206"},
        {"1.5.300 asks", "0202", "1.5.300", "x.hex", true, "0202"},
        {"1.7.100 is newer", "0202", "1.7.100", "x.hex", false, ""},
        {"2.0.0 is newer", "0202", "2.0.0", "x.hex", false, ""},
        // A file without a stamp of its own (just made from a template) is judged by its name;
        // the layout is its own ID's.
        {"unstamped, a name without version", "0207", "0.0.0", "c.hex", false, ""},
        {"unstamped, the name of this version", "0201", "0.0.0",
         "Yrk_Custom_v1.6.458_Tessit_20150321_143005.hex", false, ""},
        {"unstamped, an older name", "0207", "0.0.0", oldHesk, true, "0207"},
        {"unstamped, an older Yrk name of any layout", "0206", "0.0.0",
         "Yrk_Custom_v1.5.300_Wrell_20140101_101010.hex", true, "0206"},
        {"RGB stamp reads with a trailing dot", "0204", "1.6.458.", "x.hex", false, ""},
        {"the stamp decides, not the name", "0201", "1.6.458", oldHesk, false, ""},
        {"older name without ID record", "", "", oldHesk, true, "0202"},
        {"older name, ID record never written", "FFFF", "0.0.0", oldHesk, true, "0202"},
        {"ID record never written, other name", "FFFF", "0.0.0", "x.hex", false, ""},
        {"older name: Tessit", "", "", "Yrk_Custom_v1.2.3_Tessit_1_2.hex", true, "0201"},
        {"older name: BanthCirro", "", "", "Yrk_Custom_v1.2.3_BanthCirro_1_2.hex", true, "0204"},
        {"older name: Gorsk", "", "", "Yrk_Custom_v1.2.3_Gorsk_1_2.hex", true, "0205"},
        {"Wrell cannot be named", "", "", "Yrk_Custom_v1.5.300_Wrell_20140101_101010.hex", false,
         ""},
        {"name of this version", "", "", "Yrk_Custom_v1.6.458_Hesk_1_2.hex", false, ""},
        {"name of a newer version", "", "", "Yrk_Custom_v1.7.0_Hesk_1_2.hex", false, ""},
        {"not a Yrk name", "", "", "yrk_Custom_v1.5.300_Hesk_1.hex", false, ""},
        // Program code at 0x57F0 decodes to key names: no stamp of this program.
        {"code at 0x57F0", "0C94", "Ctrl/LF5", "Orvane_v0.9_20140101_101010.hex", false, ""},
        {"code at 0x57F0, older Yrk name", "0C94", "a.b.c", oldHesk, true, "0202"},
        {"two fields only", "0201", "1.5", "x.hex", false, ""},
        // Only an ID of a known layout has a template to take the user data.
        {"unknown ID 0203", "0203", "1.5.300", "x.hex", false, ""},
    };
    for (const auto& c : cases) {
        const OpenDecision d =
            DecideOpen(c.id, c.version, c.fileName, FeatureFlags{}, kProgramVersion);
        EXPECT_EQ(d.kind == OpenDecision::Kind::AskUserData, c.ask) << c.name;
        EXPECT_EQ(d.firmwareId, c.askId) << c.name;
    }
}

// The question says why the program thinks the file is older: the stamp, or the name.
TEST(OpenDecision, TheDecisionKeepsWhatItWentBy) {
    const OpenDecision stamp = DecideOpen("0202", "1.5.300", "x.hex", {}, kProgramVersion);
    EXPECT_TRUE(stamp.fromStamp);
    EXPECT_EQ(stamp.fileVersion, "1.5.300");
    const OpenDecision name =
        DecideOpen("", "", "Yrk_Custom_v1.5.300_Hesk_1_2.hex", {}, kProgramVersion);
    EXPECT_FALSE(name.fromStamp);
    EXPECT_EQ(name.fileVersion, "v1.5.300");
}

TEST(OpenDecision, NoOfferWithoutTheYrkCustomFirmware) {
    FeatureFlags flags;
    flags.EnableYrkCustom = false;
    EXPECT_EQ(DecideOpen("0201", "1.5.300", "x.hex", flags, kProgramVersion).kind,
              OpenDecision::Kind::WholeFile);
    EXPECT_EQ(DecideOpen("", "", "Yrk_Custom_v1.5.300_Hesk_1_2.hex", flags, kProgramVersion).kind,
              OpenDecision::Kind::WholeFile);
}

TEST(OpenDecision, NameVersionComparesAsText) {
    // ".", "v", "a", "b", "e", "t" are removed and the rest compared with "16458" as text.
    EXPECT_TRUE(IsNameOlderThan("Yrk_Custom_v1.5.300_Hesk", kProgramVersion));
    EXPECT_TRUE(IsNameOlderThan("Yrk_Custom_v1.6.458beta_Hesk", kProgramVersion) == false);
    EXPECT_TRUE(IsNameOlderThan("Yrk_Custom_v1.10.0_Hesk", kProgramVersion));  // "1100" < "16458"
    EXPECT_TRUE(IsNameOlderThan("Yrk_Custom__Hesk", kProgramVersion));         // "" is smallest
}

}  // namespace
}  // namespace keyloom
