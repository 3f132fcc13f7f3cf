/*
 * Checks writing and reading the macro records of original firmwares. A record sits at a
 * firmware-specific base plus 512 bytes per slot. Byte 2 of a record is its length byte, and from
 * byte 16 come pairs of a modifier byte and a key code. The length byte holds 16 plus twice the
 * number of pairs. WriteTextMacro turns text into key strokes through a key name table,
 * WriteActionMacro turns named items into pairs, and ReadMacro turns a record back into text,
 * items and a kind. Write tests start from an image filled with 0xAA, so every byte a write leaves
 * alone still reads 0xAA. A refused write must leave the image unchanged.
 */
#include "core/macros/macro_records.h"

#include <gtest/gtest.h>

#include <vector>

#include "core/catalogue/catalogue.h"
#include "tests/support/image_builder.h"

namespace keyloom {
namespace {

using keyloom::testing::FilledImage;

// Tessit, Nubra and Gorsk records are all read at this base in these tests; Orvane records are
// read at the next one.
constexpr int kTessitBase = 0x00B0;
constexpr int kOrvaneBase = 0x039C;

KeyNameTable Table(KeyTableVariant variant) {
    return LoadKeyNames(variant, FeatureFlags{}, layout::kNone);
}

// An original-firmware image whose every byte is 0xAA, so untouched bytes show.
FirmwareImage OriginalImage() {
    return FilledImage(1288, 0xAA);
}

struct Pair {
    int modifier;
    int code;
    bool operator==(const Pair&) const = default;
};

// Reads count pairs of one record. The data starts 16 bytes into the slot's record, with the
// modifier byte first and the key code second.
std::vector<Pair> PairsOf(const FirmwareImage& image, int base, int slot, int count) {
    std::vector<Pair> pairs;
    const int data = base + 512 * slot + 16;
    for (int j = 0; j < count; ++j)
        pairs.push_back({image.ReadByte(data + 2 * j), image.ReadByte(data + 2 * j + 1)});
    return pairs;
}

int LengthByte(const FirmwareImage& image, int base, int slot) {
    return image.ReadByte(base + 512 * slot + 2);
}

// Reads all 119 pairs of the record: 16 + 2 × 119 = 254, the largest length the byte holds. The
// first from pairs are skipped, and every pair after them must be {0, 0}.
bool RestOfRecordEmpty(const FirmwareImage& image, int base, int slot, int from) {
    for (const Pair& p : PairsOf(image, base, slot, 119))
        if (from-- <= 0 && !(p == Pair{0, 0})) return false;
    return true;
}

TEST(TextMacro, WritesStrokesAndCountsThemInTheLengthByte) {
    const auto table = Table(KeyTableVariant::TessitNubra);
    // CR LF and the lone LF that this platform's text boxes give are both one Enter stroke.
    for (const char* text : {"Ab\r\n", "Ab\n"}) {
        FirmwareImage image = OriginalImage();
        const auto result = WriteTextMacro(image, firmware::kTessit, 3, text, table);
        ASSERT_EQ(result.status, MacroStatus::Done) << text;
        // "A" is Shift/L (bit 2) with key 4, "b" is key 5, and the line end is Enter, key 40.
        // Three pairs give a length of 16 + 6 = 22.
        EXPECT_EQ(PairsOf(image, kTessitBase, 3, 3), (std::vector<Pair>{{2, 4}, {0, 5}, {0, 40}}));
        EXPECT_TRUE(RestOfRecordEmpty(image, kTessitBase, 3, 3));
        EXPECT_EQ(LengthByte(image, kTessitBase, 3), 22);
        // Header bytes the firmware defines, and the rest of the 512-byte slot, stay untouched.
        const int record = kTessitBase + 512 * 3;
        // Header bytes 0, 1, 3 and 15 keep 0xAA. So do byte 254, just past the last possible pair,
        // and the slot's final byte 511.
        for (int a : {record, record + 1, record + 3, record + 15, record + 254, record + 511})
            EXPECT_EQ(image.ReadByte(a), 0xAA) << a;
        const auto read = ReadMacro(image, firmware::kTessit, 3, table);
        // Both inputs read back as CR LF, so a lone LF comes back from the round trip as CR LF.
        EXPECT_EQ(read.value.macro.text, "Ab\r\n");
        EXPECT_EQ(read.value.macro.kind, MacroKind::Text);
    }
}

TEST(TextMacro, EmptyTextWritesEmptyRecordAndReadsAsEmptyText) {
    const auto table = Table(KeyTableVariant::TessitNubra);
    FirmwareImage image = OriginalImage();
    ASSERT_EQ(WriteTextMacro(image, firmware::kNubra, 0, "", table).status, MacroStatus::Done);
    EXPECT_TRUE(RestOfRecordEmpty(image, kTessitBase, 0, 0));
    // With no pairs, the length byte counts only the 16-byte header, and all 119 pairs are
    // cleared.
    EXPECT_EQ(LengthByte(image, kTessitBase, 0), 16);
    const auto read = ReadMacro(image, firmware::kNubra, 0, table);
    EXPECT_EQ(read.value.macro.text, "");
    EXPECT_TRUE(read.value.macro.items.empty());
    EXPECT_EQ(read.value.macro.kind, MacroKind::Text);
}

TEST(TextMacro, EveryTypableCharacterRoundTrips) {
    const auto table = Table(KeyTableVariant::GorskOrvane);
    // Tab, CR LF and the 95 printable ASCII characters make 98 characters. CR LF counts as one
    // stroke, which gives 97 strokes and a length of 16 + 194 = 210.
    std::string text = "\t\r\n";
    for (char c = 0x20; c < 0x7F; ++c) text += c;
    FirmwareImage image = OriginalImage();
    const auto written = WriteTextMacro(image, firmware::kOrvane, 11, text, table);
    ASSERT_EQ(written.status, MacroStatus::Done);
    EXPECT_EQ(written.value.strokes, 97);
    EXPECT_EQ(LengthByte(image, kOrvaneBase, 11), 16 + 2 * 97);
    const auto read = ReadMacro(image, firmware::kOrvane, 11, table);
    EXPECT_EQ(read.value.macro.text, text);
    EXPECT_EQ(read.value.macro.kind, MacroKind::Text);
}

TEST(TextMacro, RefusesWithoutWritingWhatCannotBeStored) {
    const auto table = Table(KeyTableVariant::TessitNubra);
    const FirmwareImage before = OriginalImage();

    // A character without a key would leave a hole that shortens the macro.
    FirmwareImage image = before;
    // The whole write is refused and each character without a key is listed. The image stays byte
    // for byte as before.
    auto result = WriteTextMacro(image, firmware::kTessit, 0, "a가b", table);
    EXPECT_EQ(result.status, MacroStatus::UnmappedCharacters);
    EXPECT_EQ(result.value.unmapped, std::vector<std::string>{"가"});
    EXPECT_EQ(image, before);

    // 119 strokes fill the record; one more is refused rather than cut.
    EXPECT_EQ(WriteTextMacro(image, firmware::kTessit, 0, std::string(119, 'x'), table).status,
              MacroStatus::Done);
    // 119 strokes give 16 + 238 = 254. A 120th stroke would need 256, so the write is TooLong and
    // the full record is left as it was.
    EXPECT_EQ(LengthByte(image, kTessitBase, 0), 254);
    const FirmwareImage full = image;
    EXPECT_EQ(WriteTextMacro(image, firmware::kTessit, 0, std::string(120, 'x'), table).status,
              MacroStatus::TooLong);
    EXPECT_EQ(image, full);
}

TEST(ActionMacro, WritesItemsAsPairsAndReadsThemBack) {
    const auto tessit = Table(KeyTableVariant::TessitNubra);
    FirmwareImage image = OriginalImage();
    const std::vector<std::string> items = {"Shift/L,A", "Ctrl/L", " "};
    ASSERT_EQ(WriteActionMacro(image, firmware::kGorsk, 2, items, tessit).status,
              MacroStatus::Done);
    // "Shift/L,A" gives {2, 4}, the bare modifier "Ctrl/L" gives bit 1 with key 0, and " " gives
    // the empty pair {0, 0}.
    EXPECT_EQ(PairsOf(image, kTessitBase, 2, 3), (std::vector<Pair>{{2, 4}, {1, 0}, {0, 0}}));
    EXPECT_TRUE(RestOfRecordEmpty(image, kTessitBase, 2, 3));
    EXPECT_EQ(LengthByte(image, kTessitBase, 2), 22);
    const auto read = ReadMacro(image, firmware::kGorsk, 2, tessit);
    // A lone modifier reads back with a trailing blank, "Ctrl/L ", while the other items read back
    // as written.
    EXPECT_EQ(read.value.macro.items, (std::vector<std::string>{"Shift/L,A", "Ctrl/L ", " "}));
    EXPECT_EQ(read.value.macro.kind, MacroKind::Action);
}

TEST(ActionMacro, ItemsOfRecordingAndReadingWriteBackToTheSamePairs) {
    // Items as the capture table names them while recording: the comma key, "~" for the
    // grave-accent key, modifier combinations.
    const auto capture = Table(KeyTableVariant::Capture);
    const auto tessit = Table(KeyTableVariant::TessitNubra);
    const std::vector<std::string> items = {
        ",", "Shift/L,,", "~", "Gui/R,Alt/L,F1", "Shift/R,Ctrl/R,Alt/R,Gui/L,Z", "Enter"};
    // The modifier bits are Ctrl/L 1, Shift/L 2, Alt/L 4, Gui/L 8, Ctrl/R 16, Shift/R 32, Alt/R 64
    // and Gui/R 128, as ModifierText below shows. In this table the comma key is 54 and "~" is 53.
    const std::vector<Pair> pairs = {
        {0, 54}, {2, 54}, {0, 53}, {128 | 4, 58}, {32 | 16 | 64 | 8, 29}, {0, 40}};

    FirmwareImage image = OriginalImage();
    ASSERT_EQ(WriteActionMacro(image, firmware::kTessit, 5, items, capture).status,
              MacroStatus::Done);
    EXPECT_EQ(PairsOf(image, kTessitBase, 5, 6), pairs);
    const auto read = ReadMacro(image, firmware::kTessit, 5, capture);
    // The fifth item reads back reordered, because modifiers are listed from the highest bit down:
    // 64, 32, 16, 8.
    EXPECT_EQ(read.value.macro.items,
              (std::vector<std::string>{",", "Shift/L,,", "~", "Gui/R,Alt/L,F1",
                                        "Alt/R,Shift/R,Ctrl/R,Gui/L,Z", "Enter"}));

    // Written back as read (with the firmware's own table first), the record stays the same.
    FirmwareImage again = OriginalImage();
    // The items are written with the Tessit table and the capture table passed after it, and they
    // give the same bytes. The capture table supplies names such as "~" that the Tessit table
    // lacks.
    ASSERT_EQ(
        WriteActionMacro(again, firmware::kTessit, 5, read.value.macro.items, tessit, &capture)
            .status,
        MacroStatus::Done);
    EXPECT_EQ(again, image);
}

TEST(ActionMacro, AKeyNamedLikeAModifierWritesBackAsThatModifiersBitOnce) {
    // The capture table names key code 229 "C/L HJ"; the firmware's table names it "Shift/R",
    // and an item "Shift/R" is the modifier bit. A macro holding the key reads back changed once
    // (the key becomes the bit, which the keyboard sends the same) and the same from then on.
    const auto capture = Table(KeyTableVariant::Capture);
    const auto gorsk = Table(KeyTableOfFirmware(firmware::kGorsk));
    FirmwareImage image = OriginalImage();
    // "C/L HJ" is found through the capture table as key 229 with no modifier, and the empty item
    // gives the empty pair.
    ASSERT_EQ(WriteActionMacro(image, firmware::kGorsk, 7, {"C/L HJ", ""}, gorsk, &capture).status,
              MacroStatus::Done);
    EXPECT_EQ(PairsOf(image, kTessitBase, 7, 2), (std::vector<Pair>{{0, 229}, {0, 0}}));
    const auto first = ReadMacro(image, firmware::kGorsk, 7, gorsk).value.macro.items;
    // Read with the firmware's table, key 229 is named "Shift/R", and the empty pair reads as " ".
    EXPECT_EQ(first, (std::vector<std::string>{"Shift/R", " "}));

    ASSERT_EQ(WriteActionMacro(image, firmware::kGorsk, 7, first, gorsk).status, MacroStatus::Done);
    // Written back, "Shift/R" becomes modifier bit 32 with key 0, so the bytes change once. Its
    // reading, "Shift/R ", then writes the same pair and reads the same from then on.
    EXPECT_EQ(PairsOf(image, kTessitBase, 7, 2), (std::vector<Pair>{{32, 0}, {0, 0}}));
    const auto second = ReadMacro(image, firmware::kGorsk, 7, gorsk).value.macro.items;
    EXPECT_EQ(second, (std::vector<std::string>{"Shift/R ", " "}));
    ASSERT_EQ(WriteActionMacro(image, firmware::kGorsk, 7, second, gorsk).status,
              MacroStatus::Done);
    EXPECT_EQ(ReadMacro(image, firmware::kGorsk, 7, gorsk).value.macro.items, second);
}

TEST(ActionMacro, NamesWithLeadingBlanksWriteBackToTheirKeys) {
    // The firmware tables name the macro and LED keys " Mac 1", " LED 3": the item that reading
    // gives for such a pair must write the same pair back, with or without modifiers.
    const auto tessit = Table(KeyTableVariant::TessitNubra);
    const std::vector<Pair> pairs = {{0, 150}, {1, 161}, {2 | 4, 164}, {0, 4}};
    FirmwareImage image = OriginalImage();
    // Builds the record by hand: a length of 16 + 2 × 4 = 24 at byte 2, then the four pairs from
    // byte 16.
    image.WriteImageByte(kTessitBase + 2, 16 + 2 * static_cast<int>(pairs.size()));
    for (size_t j = 0; j < pairs.size(); ++j) {
        image.WriteImageByte(kTessitBase + 16 + 2 * static_cast<int>(j), pairs[j].modifier);
        image.WriteImageByte(kTessitBase + 17 + 2 * static_cast<int>(j), pairs[j].code);
    }
    const auto read = ReadMacro(image, firmware::kTessit, 0, tessit);
    // Modifier names come before the key name, joined by a comma, and the key name keeps its
    // leading blank, as in "Ctrl/L, Mac 12".
    ASSERT_EQ(read.value.macro.items,
              (std::vector<std::string>{" Mac 1", "Ctrl/L, Mac 12", "Alt/L,Shift/L, LED 3", "A"}));
    FirmwareImage again = OriginalImage();
    const auto written =
        WriteActionMacro(again, firmware::kTessit, 0, read.value.macro.items, tessit);
    ASSERT_EQ(written.status, MacroStatus::Done);
    EXPECT_EQ(PairsOf(again, kTessitBase, 0, 4), pairs);
}

TEST(ActionMacro, UnknownNamesAreReportedAndNothingIsWritten) {
    const auto tessit = Table(KeyTableVariant::TessitNubra);
    const FirmwareImage before = OriginalImage();
    FirmwareImage image = before;
    // "~" is the capture table's name; the Tessit table alone does not hold it.
    const auto result =
        WriteActionMacro(image, firmware::kTessit, 0, {"A", "Nope", "Ctrl/L,~"}, tessit);
    EXPECT_EQ(result.status, MacroStatus::UnknownNames);
    // The indices of the refused items are listed: "Nope" at 1, and "Ctrl/L,~" at 2 because "~" is
    // not in this table.
    EXPECT_EQ(result.value.unknownItems, (std::vector<int>{1, 2}));
    EXPECT_EQ(image, before);
    // 120 items are refused as too long, the same limit as for text, and again nothing is written.
    EXPECT_EQ(
        WriteActionMacro(image, firmware::kTessit, 0, std::vector<std::string>(120, "A"), tessit)
            .status,
        MacroStatus::TooLong);
    EXPECT_EQ(image, before);
}

TEST(MacroRead, LengthByteAndPairsDecideTextAndKind) {
    const auto tessit = Table(KeyTableVariant::TessitNubra);
    struct Case {
        int length;
        std::vector<int> bytes;
        std::string text;
        std::vector<std::string> items;
        MacroKind kind;
    };
    // Each case writes a length byte and the bytes after the header by hand. A length below 16
    // reads as empty text. An odd length leaves a lone trailing byte, which gives no item but
    // makes the kind Action. Keys that type no character give empty text and stay Text. An empty
    // pair, or a modifier other than Shift, makes the kind Action.
    const std::vector<Case> cases = {
        {15, {0, 4}, "", {}, MacroKind::Text},           // below 16: empty
        {19, {0, 4, 5}, "a", {"A"}, MacroKind::Action},  // odd: a lone modifier byte 5
        {20, {2, 4, 0, 4}, "Aa", {"Shift/L,A", "A"}, MacroKind::Text},
        {20, {0, 41, 0, 58}, "", {"Esc", "F1"}, MacroKind::Text},  // keys without characters
        {20, {0, 4, 0, 0}, "a ", {"A", " "}, MacroKind::Action},   // empty pair
        {18, {1, 6}, "c", {"Ctrl/L,C"}, MacroKind::Action},
    };
    for (const auto& c : cases) {
        FirmwareImage image = OriginalImage();
        image.WriteImageByte(kTessitBase + 2, c.length);
        for (size_t k = 0; k < c.bytes.size(); ++k)
            image.WriteImageByte(kTessitBase + 16 + static_cast<int>(k), c.bytes[k]);
        const auto read = ReadMacro(image, firmware::kTessit, 0, tessit);
        EXPECT_EQ(read.value.macro.text, c.text) << c.length;
        EXPECT_EQ(read.value.macro.items, c.items) << c.length;
        EXPECT_EQ(read.value.macro.kind, c.kind) << c.length;
    }
}

TEST(MacroRead, KeysWithoutNameInTheTableAreReported) {
    FirmwareImage image = OriginalImage();
    image.WriteImageByte(kTessitBase + 2, 20);
    const int pairs[] = {0, 4, 0, 150};  // 150 is " Mac 1" for Tessit, unnamed in the capture table
    for (int k = 0; k < 4; ++k) image.WriteImageByte(kTessitBase + 16 + k, pairs[k]);
    // Each pair that the given table cannot name is listed by index. Key 150 is named in the
    // Tessit table but not in the capture table, so only pair 1 is reported with the capture
    // table.
    EXPECT_TRUE(ReadMacro(image, firmware::kTessit, 0, Table(KeyTableVariant::TessitNubra))
                    .value.unnamedPairs.empty());
    EXPECT_EQ(
        ReadMacro(image, firmware::kTessit, 0, Table(KeyTableVariant::Capture)).value.unnamedPairs,
        std::vector<int>{1});
}

TEST(MacroRecords, OnlyOriginalFirmwaresWithACompleteRecordAreTouched) {
    const auto tessit = Table(KeyTableVariant::TessitNubra);
    // Every call is refused for these two types, and nothing is written.
    for (FirmwareType type : {firmware::kNone, firmware::kYrkCustom}) {
        FirmwareImage image = OriginalImage();
        const FirmwareImage before = image;
        EXPECT_EQ(WriteTextMacro(image, type, 0, "a", tessit).status,
                  MacroStatus::UnsupportedFirmware);
        EXPECT_EQ(WriteActionMacro(image, type, 0, {"A"}, tessit).status,
                  MacroStatus::UnsupportedFirmware);
        EXPECT_EQ(ReadMacro(image, type, 0, tessit).status, MacroStatus::UnsupportedFirmware);
        EXPECT_EQ(image, before);
    }
    FirmwareImage image = OriginalImage();
    // Slot 12 and slot -1 are both refused as BadSlot.
    EXPECT_EQ(WriteTextMacro(image, firmware::kTessit, 12, "a", tessit).status,
              MacroStatus::BadSlot);
    EXPECT_EQ(ReadMacro(image, firmware::kTessit, -1, tessit).status, MacroStatus::BadSlot);

    // An image that ends inside slot 11's record: that slot is refused whole, slot 0 is written.
    FirmwareImage shortImage = FilledImage((kTessitBase + 512 * 11 + 100) / 16, 0xAA);
    const FirmwareImage shortBefore = shortImage;
    EXPECT_EQ(WriteTextMacro(shortImage, firmware::kTessit, 11, "a", tessit).status,
              MacroStatus::ImageIncomplete);
    EXPECT_EQ(WriteActionMacro(shortImage, firmware::kTessit, 11, {"A"}, tessit).status,
              MacroStatus::ImageIncomplete);
    EXPECT_EQ(shortImage, shortBefore);
    // Slot 0 lies wholly inside the short image and is written normally.
    EXPECT_EQ(WriteTextMacro(shortImage, firmware::kTessit, 0, "a", tessit).status,
              MacroStatus::Done);
}

TEST(MacroRecords, ModifierTextListsBitsFromTheHighestDown) {
    // Bits are listed from 128 down to 1: 3 = 2 + 1 gives Shift/L then Ctrl/L, and 130 = 128 + 2
    // gives Gui/R then Shift/L.
    EXPECT_EQ(ModifierText(0), "");
    EXPECT_EQ(ModifierText(3), "Shift/L,Ctrl/L");
    EXPECT_EQ(ModifierText(130), "Gui/R,Shift/L");
    EXPECT_EQ(ModifierText(255), "Gui/R,Alt/R,Shift/R,Ctrl/R,Gui/L,Alt/L,Shift/L,Ctrl/L");
}

}  // namespace
}  // namespace keyloom
