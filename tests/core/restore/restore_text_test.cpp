#include "core/restore/restore_text.h"

#include <gtest/gtest.h>

#include "tests/support/image_builder.h"

namespace keyloom {
namespace {

using keyloom::testing::CustomImage;
using keyloom::testing::FilledImage;

// The block 0x5800..0x6FFF of an image as the keyboard types it.
std::string BlockText(const FirmwareImage& image) {
    return image.ReadImageBytes(kRestoreFirst, kRestoreLast - kRestoreFirst + 1);
}

// A keyboard's block: static macros in the table layout, a key map and RGB bytes.
FirmwareImage KeyboardImage() {
    FirmwareImage image = CustomImage(0x04);
    StaticMacroStore store;
    store.entries[0] = {{151, 4, 151, 5}, 12, 1};
    store.entries[9] = {{144, 6, 7}, 0, 0};
    WriteStaticMacros(image, store);
    for (int k = 0; k < 0x400; ++k) image.WriteImageByte(0x6C00 + k, k % 230);
    return image;
}

// Splits text into lines of width characters joined by separator, as the keyboard types it.
std::string Wrapped(const std::string& text, size_t width, const std::string& separator) {
    std::string out;
    for (size_t i = 0; i < text.size(); i += width) {
        if (i) out += separator;
        out += text.substr(i, width);
    }
    return out;
}

TEST(RestoreText, TypedLinesOfEitherLineBreakAreOneBlockAndCaseDoesNotMatter) {
    const FirmwareImage keyboard = KeyboardImage();
    const std::string block = BlockText(keyboard);
    ASSERT_EQ(block.size(), 12288u);
    std::string lower = block;
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    for (const std::string& typed : {"  " + Wrapped(block, 64, "\r\n") + "\r\n  ",
                                     Wrapped(block, 32, "\n"), Wrapped(lower, 100, "\r\n")}) {
        FirmwareImage image = CustomImage(0x04);
        StaticMacroStore store;
        const auto result = ApplyRestore(image, typed, store);
        ASSERT_EQ(result.status, RestoreStatus::Applied);
        EXPECT_TRUE(result.value.currentLayout);
        EXPECT_EQ(image, keyboard);
        EXPECT_EQ(store.entries[0], (StaticMacro{{151, 4, 151, 5}, 12, 1}));
        EXPECT_EQ(store.entries[9], (StaticMacro{{144, 6, 7}, 0, 0}));
    }
}

TEST(RestoreText, BadTextIsRefusedBeforeAnyWrite) {
    const std::string block = BlockText(KeyboardImage());
    std::string withBlank = block;
    withBlank.insert(100, " ");
    withBlank.pop_back();
    std::string notHex = block;
    notHex[4001] = 'G';
    struct Case {
        const char* name;
        std::string text;
        RestoreStatus status;
    };
    const std::vector<Case> cases = {
        {"empty", "", RestoreStatus::Empty},
        {"blanks and breaks", "   \r\n \n ", RestoreStatus::Empty},
        {"a tab between breaks", "\r\n\t\n", RestoreStatus::Empty},
        {"one short", block.substr(1), RestoreStatus::WrongLength},
        {"one long", block + "0", RestoreStatus::WrongLength},
        {"blank inside", block.substr(0, 6000) + " " + block.substr(6000),
         RestoreStatus::WrongLength},
        {"right length with a blank", withBlank, RestoreStatus::NotHex},
        {"letter that is no digit", notHex, RestoreStatus::NotHex},
    };
    for (const auto& c : cases) {
        FirmwareImage image = CustomImage(0x04);
        const FirmwareImage before = image;
        StaticMacroStore store;
        const auto result = ApplyRestore(image, c.text, store);
        EXPECT_EQ(result.status, c.status) << c.name;
        EXPECT_EQ(image, before) << c.name;
    }
    EXPECT_EQ(BuildRestoreText(notHex).badPair, 2000);

    // An original firmware's image has no lines for the block.
    FirmwareImage shortImage = FilledImage(1650);
    const FirmwareImage before = shortImage;
    StaticMacroStore store;
    EXPECT_EQ(ApplyRestore(shortImage, block, store).status, RestoreStatus::ImageIncomplete);
    EXPECT_EQ(shortImage, before);

    // A long original image has lines there, but they hold its program: without the Yrk Custom
    // ID record the block is refused too.
    FirmwareImage longOriginal = FilledImage(2048, 0x3C);
    const FirmwareImage longBefore = longOriginal;
    EXPECT_EQ(ApplyRestore(longOriginal, block, store).status, RestoreStatus::NotCustomImage);
    EXPECT_EQ(longOriginal, longBefore);
}

TEST(RestoreText, OlderLayoutBlockIsConvertedAndTheIdRecordKept) {
    FirmwareImage keyboard = FilledImage(1793);
    const int slot = kStaticTableAddress + 256 * 2;
    keyboard.WriteImageByte(slot, 9);  // delay
    keyboard.WriteImageByte(slot + 1, 0x04);
    keyboard.WriteImageByte(slot + 2, 0x05);
    keyboard.WriteImageByte(0x6C00, 0x29);
    const std::string block = BlockText(keyboard);
    ASSERT_FALSE(block.starts_with("5878"));

    FirmwareImage image = CustomImage(0x07);
    image.WriteImageByte(kStaticMarkerAddress, 0xFF);
    image.WriteImageByte(0x57F5, 0x33);  // part of the version stamp
    StaticMacroStore store;
    const auto result = ApplyRestore(image, block, store);
    ASSERT_EQ(result.status, RestoreStatus::Applied);
    EXPECT_FALSE(result.value.currentLayout);
    EXPECT_EQ(store.entries[2], (StaticMacro{{0x04, 0x05}, 9, 0}));
    // Written back in the table layout, the marker set, the rest of the ID record as it was.
    EXPECT_EQ(image.ReadImageBytes(kStaticTableAddress, 4), "58785878");
    EXPECT_EQ(image.ReadImageBytes(kStaticTableAddress + 8, 4), "58785879");
    EXPECT_EQ(image.ReadByte(kStaticMarkerAddress), 0x01);
    EXPECT_EQ(image.ReadImageBytes(0x57F0, 2), "0207");
    EXPECT_EQ(image.ReadByte(0x57F5), 0x33);
    EXPECT_EQ(image.ReadByte(0x6C00), 0x29);
    StaticMacroStore again;
    ReadStaticMacros(image, again);
    EXPECT_EQ(again, store);
}

}  // namespace
}  // namespace keyloom
