#include "core/image/stand_in.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/image/hex_record.h"
#include "support/image_builder.h"
#include "support/maker_code.h"
#include "support/temp_folder.h"

namespace keyloom::testing {
namespace {

TEST(StandInTest, EveryBundledTemplateIsAStandInAndMakerCodeIsNot) {
    for (const FirmwareChoice& choice : FirmwareChoices()) {
        const FirmwareImage image = TemplateOf(choice.key.c_str());
        EXPECT_TRUE(HasStandInCode(image)) << choice.key;
        EXPECT_FALSE(HasStandInCode(WithMakerCode(image))) << choice.key;
    }
    EXPECT_FALSE(HasStandInCode(FilledImage(1793)));
    EXPECT_FALSE(HasStandInCode(FirmwareImage{}));
}

// Files in other record layouts: the marker is found by address, across records, behind
// extended address records; data above the flash and damaged records are not read.
TEST(StandInTest, FilesAreSearchedByTheAddressesOfTheirRecords) {
    const std::string marker(kStandInMarker);
    const auto data = [](std::string_view text) {
        return std::vector<uint8_t>(text.begin(), text.end());
    };
    const std::string head = marker.substr(0, 10);
    const std::string tail = marker.substr(10);
    const std::string end = std::string(kEndOfFileLine) + "\r\n";
    const uint8_t page1[] = {0x00, 0x01};  // extended linear address 0x10000
    const struct {
        const char* name;
        std::string text;
        bool standIn;
    } cases[] = {
        {"one record", MakeRecord(0x100, kDataRecord, data(marker)) + "\n" + end, true},
        {"split, second record first",
         MakeRecord(0x10A, kDataRecord, data(tail)) + "\n" +
             MakeRecord(0x100, kDataRecord, data(head)) + "\n" + end,
         true},
        {"gap between the halves",
         MakeRecord(0x100, kDataRecord, data(head)) + "\n" +
             MakeRecord(0x10B, kDataRecord, data(tail)) + "\n" + end,
         false},
        {"above the flash",
         MakeRecord(0, kExtendedLinearRecord, page1) + "\n" +
             MakeRecord(0x100, kDataRecord, data(marker)) + "\n" + end,
         false},
        {"damaged record", MakeRecord(0x100, kDataRecord, data(marker)).substr(0, 20) + "\n" + end,
         false},
    };
    TempFolder folder;
    for (const auto& c : cases) {
        folder.Write("f.hex", c.text);
        EXPECT_EQ(FileHasStandInCode(folder / "f.hex"), c.standIn) << c.name;
    }
    folder.Write("made.hex", ImageText(TemplateOf("nubra")));
    EXPECT_TRUE(FileHasStandInCode(folder / "made.hex"));
    folder.Write("real.hex", ImageText(WithMakerCode(TemplateOf("nubra"))));
    EXPECT_FALSE(FileHasStandInCode(folder / "real.hex"));
    EXPECT_FALSE(FileHasStandInCode(folder / "missing.hex"));
    EXPECT_FALSE(FileHasStandInCode(folder.path()));
}

}  // namespace
}  // namespace keyloom::testing
