/*
 * Tests for the static macro region: a table of twenty four-byte entries, a data area behind it,
 * and per-entry delay and loop bytes. The older layout uses fixed 256-byte slots instead.
 * WriteStaticMacros checks every entry and the image's lines before writing, packs the data behind
 * the table and sets the marker byte. ReadStaticMacros reads the table back, clipping entries that
 * point outside the data area. The older-layout readers fill a store that WriteStaticMacros then
 * converts to the table layout.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/staticmacros/static_macro_store.h"
#include "tests/support/image_builder.h"

namespace keyloom {
namespace {

using Bytes = std::vector<std::uint8_t>;
using keyloom::testing::CustomImage;
using keyloom::testing::FilledImage;

// Inclusive start and end addresses of one table entry.
struct TableEntry {
    int start;
    int end;
    bool operator==(const TableEntry&) const = default;
};

// Each entry is four bytes, high byte first: start, then end.
TableEntry EntryOf(const FirmwareImage& image, int i) {
    const int a = kStaticTableAddress + 4 * i;
    return {image.ReadByte(a) * 256 + image.ReadByte(a + 1),
            image.ReadByte(a + 2) * 256 + image.ReadByte(a + 3)};
}

bool AllFF(const FirmwareImage& image, int first, int last) {
    for (int a = first; a <= last; ++a)
        if (image.ReadByte(a) != 0xFF) return false;
    return true;
}

// A custom image whose static region holds 0x5A everywhere, so stale bytes show.
FirmwareImage DirtyCustomImage() {
    FirmwareImage image = CustomImage(0x06);
    // Covers the whole static region, table and data, both ends inclusive.
    for (int a = kStaticTableAddress; a <= kStaticDataLast; ++a) image.WriteImageByte(a, 0x5A);
    return image;
}

Bytes KeyRun(int length, int first = 4) {
    Bytes bytes;
    // Values stay far below 0xFF for every first used here: at most 19 + 99.
    for (int k = 0; k < length; ++k) bytes.push_back(static_cast<std::uint8_t>(first + k % 100));
    return bytes;
}

TEST(StaticRegion, PacksMacrosBehindTheTableAndReadsThemBack) {
    FirmwareImage image = DirtyCustomImage();
    image.WriteImageByte(kStaticMarkerAddress, 0x00);
    StaticMacroStore store;
    store.entries[0] = {{4, 5, 6}, 10, 1};
    store.entries[1] = {{7, 8}, 250, 0};
    // Entry 19 gets only a delay and no data, which must still round-trip.
    store.entries[19].delay = 3;

    const auto result = WriteStaticMacros(image, store);
    ASSERT_EQ(result.status, StaticWriteStatus::Written);
    // Total length is 3 + 2 bytes; entry 0 fills 0x5878..0x587A and entry 1 0x587B..0x587C.
    EXPECT_EQ(result.value.totalLength, 5);
    EXPECT_EQ(EntryOf(image, 0), (TableEntry{0x5878, 0x587A}));
    EXPECT_EQ(EntryOf(image, 1), (TableEntry{0x587B, 0x587C}));
    // Empty entries point start and end at the next free address, 0x587D.
    for (int i = 2; i < 20; ++i) EXPECT_EQ(EntryOf(image, i), (TableEntry{0x587D, 0x587D})) << i;
    // Everything after the packed data is reset to 0xFF, replacing the stale 0x5A bytes.
    EXPECT_TRUE(AllFF(image, 0x587D, kStaticDataLast));
    EXPECT_EQ(image.ReadByte(kStaticMarkerAddress), 0x01);
    // Delay and loop bytes are stored one per entry at their base address plus the entry index.
    EXPECT_EQ(image.ReadByte(kStaticDelayAddress + 1), 250);
    EXPECT_EQ(image.ReadByte(kStaticLoopAddress + 0), 1);
    EXPECT_EQ(image.ReadByte(0x57F1), 0x06);  // the ID record keeps its layout
    EXPECT_EQ(image.ReadByte(0x6C00), 0xFF);  // the key map is not touched

    StaticMacroStore read;
    const auto readResult = ReadStaticMacros(image, read);
    EXPECT_EQ(read, store);
    EXPECT_TRUE(readResult.value.dropped.empty());
    EXPECT_TRUE(readResult.value.clipped.empty());
}

TEST(StaticRegion, EmptyStorePointsEveryEntryAtTheDataStart) {
    FirmwareImage image = DirtyCustomImage();
    ASSERT_EQ(WriteStaticMacros(image, StaticMacroStore{}).status, StaticWriteStatus::Written);
    // With no data every entry points at 0x5878, and the data area from 0x5879 on is 0xFF.
    for (int i = 0; i < 20; ++i) EXPECT_EQ(EntryOf(image, i), (TableEntry{0x5878, 0x5878})) << i;
    EXPECT_TRUE(AllFF(image, 0x5879, kStaticDataLast));
}

TEST(StaticRegion, FullStoreFillsTheDataAreaExactlyAndMoreIsRefusedWhole) {
    FirmwareImage image = DirtyCustomImage();
    StaticMacroStore store;
    // Twenty runs of 250 bytes, 5000 in all.
    for (int i = 0; i < 20; ++i) store.entries[static_cast<size_t>(i)].data = KeyRun(250, i);
    ASSERT_EQ(store.TotalLength(), 5000);
    ASSERT_EQ(WriteStaticMacros(image, store).status, StaticWriteStatus::Written);
    // Entry 19 starts at 0x5878 + 19 * 250 = 0x6B06 and ends 249 bytes later at kStaticDataLast,
    // so the data area holds exactly 5000 bytes.
    EXPECT_EQ(EntryOf(image, 19), (TableEntry{0x6B06, kStaticDataLast}));
    EXPECT_EQ(image.ReadByte(0x6C00), 0xFF);
    StaticMacroStore read;
    ReadStaticMacros(image, read);
    EXPECT_EQ(read, store);

    // One byte more would run into the key map at 0x6C00: nothing is written.
    const FirmwareImage before = image;
    store.entries[3].data.push_back(9);
    const auto result = WriteStaticMacros(image, store);
    EXPECT_EQ(result.status, StaticWriteStatus::TooLarge);
    EXPECT_EQ(result.value.totalLength, 5001);
    EXPECT_EQ(image, before);
}

// An empty entry already has start equal to end, so an entry of one byte has no form of its own
// and is stored empty and reported.
TEST(StaticRegion, OneByteMacroIsReportedBecauseTheTableCannotHoldIt) {
    FirmwareImage image = DirtyCustomImage();
    StaticMacroStore store;
    store.entries[2].data = {4};
    store.entries[5].data = {5, 6};
    const auto result = WriteStaticMacros(image, store);
    ASSERT_EQ(result.status, StaticWriteStatus::Written);
    EXPECT_EQ(result.value.storedEmpty, std::vector<int>{2});
    StaticMacroStore read;
    ReadStaticMacros(image, read);
    EXPECT_TRUE(read.entries[2].data.empty());
    EXPECT_EQ(read.entries[5].data, (Bytes{5, 6}));
}

TEST(StaticRegion, InvalidEntriesAndShortImagesAreRefusedBeforeAnyWrite) {
    struct Case {
        const char* name;
        StaticMacro entry;
    };
    // Delays must fit 0..255, loops may not be negative, and data may not contain 0xFF, the
    // free-space byte.
    const std::vector<Case> cases = {
        {"delay above a byte", {{4, 5}, 256, 0}},
        {"negative delay", {{4, 5}, -1, 0}},
        {"negative loop", {{4, 5}, 0, -1}},
        {"free-space byte in data", {{4, 0xFF, 5}, 0, 0}},
    };
    for (const auto& c : cases) {
        FirmwareImage image = DirtyCustomImage();
        const FirmwareImage before = image;
        StaticMacroStore store;
        store.entries[7] = c.entry;
        const auto result = WriteStaticMacros(image, store);
        EXPECT_EQ(result.status, StaticWriteStatus::InvalidEntry) << c.name;
        // The refusal names the offending entry's index.
        EXPECT_EQ(result.value.invalid, std::vector<int>{7}) << c.name;
        EXPECT_EQ(image, before) << c.name;
    }
    // An original firmware's image ends below the region; the others lack one line of it near
    // its end (after every other line would have been written) or the marker's byte.
    StaticMacroStore store;
    store.entries[0] = {{4, 5, 6}, 10, 1};
    FirmwareImage gapNearEnd = CustomImage(0x06);
    // Replaces the line holding the region's last byte with a shorter record, so only that line is
    // incomplete.
    gapNearEnd.SetLine(kStaticDataLast / 16, ":0B6BF00000");
    FirmwareImage shortMarkerLine = CustomImage(0x06);
    shortMarkerLine.SetLine(kStaticMarkerAddress / 16, ":0F57F000");
    for (FirmwareImage image : {FilledImage(1650), gapNearEnd, shortMarkerLine}) {
        const FirmwareImage before = image;
        const auto result = WriteStaticMacros(image, store);
        EXPECT_EQ(result.status, StaticWriteStatus::ImageIncomplete);
        EXPECT_EQ(image, before);
    }
}

TEST(StaticRegion, TableThatPointsOutsideTheDataAreaIsClipped) {
    FirmwareImage image = CustomImage(0x02);
    // Entry 4 runs from 0x6BF0 into the key map; entry 6 starts inside the table itself.
    const int entries[][4] = {{0x6B, 0xF0, 0x6C, 0x10}, {0x58, 0x00, 0x58, 0x79}};
    const int indices[] = {4, 6};
    for (int k = 0; k < 2; ++k)
        for (int b = 0; b < 4; ++b)
            image.WriteImageByte(kStaticTableAddress + 4 * indices[k] + b, entries[k][b]);
    for (int a = 0x6BF0; a <= 0x6C10; ++a) image.WriteImageByte(a, 0x04);
    image.WriteImageByte(0x5878, 0x05);
    image.WriteImageByte(0x5879, 0x06);

    StaticMacroStore store;
    const auto result = ReadStaticMacros(image, store);
    EXPECT_EQ(result.value.clipped, (std::vector<int>{4, 6}));
    EXPECT_EQ(store.entries[4].data, Bytes(16, 0x04));
    EXPECT_EQ(store.entries[6].data, (Bytes{0x05, 0x06}));
}

// Older slots hold a delay byte, then data in which 0xFF bytes are skipped; no loop flag exists,
// so loop reads as 0.
TEST(OlderStaticRegion, SkipsFreeSpaceAndHasNoLoopFlag) {
    FirmwareImage image = FilledImage(1793);
    const int slot = kStaticTableAddress + 256 * 3;
    image.WriteImageByte(slot, 5);
    image.WriteImageByte(slot + 1, 0x04);
    // Slot + 2 is left at 0xFF, so entry 3 reads as {0x04, 0x05}.
    image.WriteImageByte(slot + 3, 0x05);
    image.WriteImageByte(kStaticMarkerAddress, 0xFF);

    StaticMacroStore store;
    // Every entry is prefilled, so the read must overwrite all twenty.
    for (auto& entry : store.entries) entry = {{9, 9}, 7, 1};
    ASSERT_TRUE(ImageHasOlderStaticLayout(image));
    const auto result = ReadStaticMacrosByMarker(image, store);
    EXPECT_TRUE(result.value.dropped.empty());
    EXPECT_EQ(store.entries[3], (StaticMacro{{0x04, 0x05}, 5, 0}));
    // An unwritten slot gives delay 0xFF and no data.
    EXPECT_EQ(store.entries[0], (StaticMacro{{}, 0xFF, 0}));
}

TEST(OlderStaticRegion, ConversionKeepsWholeMacrosThatFitAndReportsTheRest) {
    FirmwareImage image = FilledImage(1793);
    image.WriteImageByte(kStaticMarkerAddress, 0xFF);
    // Each slot gets delay i and 255 data bytes, and (i + k) % 200 never yields 0xFF.
    for (int i = 0; i < 20; ++i) {
        const int slot = kStaticTableAddress + 256 * i;
        image.WriteImageByte(slot, i);
        for (int k = 1; k < 256; ++k) image.WriteImageByte(slot + k, (i + k) % 200);
    }
    StaticMacroStore store;
    const auto read = ReadStaticMacrosOlder(image, store);
    // Nineteen macros of 255 bytes take 4845 bytes; the twentieth would bring the total to 5100,
    // past 5000, so it is dropped whole but keeps its delay.
    EXPECT_EQ(read.value.dropped, std::vector<int>{19});
    EXPECT_EQ(store.TotalLength(), 19 * 255);
    EXPECT_EQ(store.entries[19].delay, 19);
    EXPECT_TRUE(store.entries[19].data.empty());

    // Writing the converted store back uses the table layout and sets the marker to 0x01.
    ASSERT_EQ(WriteStaticMacros(image, store).status, StaticWriteStatus::Written);
    EXPECT_EQ(image.ReadByte(kStaticMarkerAddress), 0x01);
    StaticMacroStore again;
    // Choosing the layout by the marker must now read the table layout and give back the same
    // store.
    ReadStaticMacrosByMarker(image, again);
    EXPECT_EQ(again, store);
}

}  // namespace
}  // namespace keyloom
