#include "core/keymap/keymap_codec.h"

#include <gtest/gtest.h>

#include "core/catalogue/catalogue.h"
#include "core/image/hex_record.h"
#include "support/document_moments.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

using testing::CustomImage;
using testing::FilledImage;

EditorState StateWith(FirmwareImage image, FeatureFlags flags = {}) {
    EditorState state;
    state.flags = flags;
    testing::SetImage(state, std::move(image));
    return state;
}

TEST(KeymapRecognition, OriginalFirmwareProbes) {
    const struct {
        const char* name;
        int address;
        int value;
        FirmwareType firmwareType;
        LayoutId layoutId;
    } cases[] = {
        {"no probe matches: Tessit", 0x0000, 0x11, firmware::kTessit, layout::kTessit},
        {"F0 0F at 0x039C: Orvane", 0x039C, 0xF0, firmware::kOrvane, layout::kOrvane},
        {"0x00 at 0x18D0: Nubra", 0x18D0, 0x00, firmware::kNubra, layout::kNubra},
        {"0x00 at 0x1910: Gorsk", 0x1910, 0x00, firmware::kGorsk, layout::kGorsk},
    };
    for (const auto& c : cases) {
        FirmwareImage image = FilledImage(1317, 0x11);
        image.WriteImageByte(c.address, c.value);
        if (c.value == 0xF0) image.WriteImageByte(c.address + 1, 0x0F);
        EditorState state = StateWith(image);
        EXPECT_EQ(state.ReadKeymapFromImage(state.flags), KeymapReadStatus::Recognised) << c.name;
        EXPECT_EQ(state.firmwareType(), c.firmwareType) << c.name;
        EXPECT_EQ(state.layoutId(), c.layoutId) << c.name;
        EXPECT_TRUE(state.keymapLoaded());
    }
}

TEST(KeymapRecognition, CustomIdsAndTheirLimits) {
    const struct {
        int layoutNumber;  // the byte of the ID record
        LayoutId layoutId;
    } ids[] = {{1, layout::kTessitCustom},     {2, layout::kHeskCustom},
               {4, layout::kBanthCirroCustom}, {5, layout::kGorskCustom},
               {6, layout::kWrellCustom},      {7, layout::kOrvaneCustom}};
    for (const auto& id : ids) {
        EditorState state = StateWith(CustomImage(id.layoutNumber));
        ASSERT_EQ(state.ReadKeymapFromImage(state.flags), KeymapReadStatus::Recognised);
        EXPECT_EQ(state.firmwareType(), firmware::kYrkCustom);
        EXPECT_EQ(state.layoutId(), id.layoutId);
    }

    // 0203 does not exist: line 0 has address 0000, so the image is taken for an original one.
    EditorState missingId = StateWith(CustomImage(3));
    ASSERT_EQ(missingId.ReadKeymapFromImage(missingId.flags), KeymapReadStatus::Recognised);
    EXPECT_EQ(missingId.firmwareType(), firmware::kTessit);

    FeatureFlags noCustom;
    noCustom.EnableYrkCustom = false;
    EditorState disabled = StateWith(CustomImage(1), noCustom);
    ASSERT_EQ(disabled.ReadKeymapFromImage(disabled.flags), KeymapReadStatus::Recognised);
    EXPECT_EQ(disabled.firmwareType(), firmware::kTessit);

    FeatureFlags customOnly;
    customOnly.EnableOriginalFirmwares = false;
    EditorState refused = StateWith(CustomImage(3), customOnly);
    testing::SetLayout(refused, layout::kTessitCustom);
    testing::SetFirmwareType(refused, firmware::kYrkCustom);
    EXPECT_EQ(refused.ReadKeymapFromImage(refused.flags), KeymapReadStatus::NotRecognised);
    EXPECT_EQ(refused.firmwareType(), firmware::kNone);
    EXPECT_EQ(refused.layoutId(), layout::kTessitCustom);
    EXPECT_FALSE(refused.keymapLoaded());
}

TEST(KeymapRecognition, LineZeroWithAnotherAddressIsNotRecognised) {
    FirmwareImage image = FilledImage(20);
    image.SetLine(0, testing::FilledRecord(0x100, 0xFF));  // address 1000
    EditorState state = StateWith(image);
    testing::SetFirmwareType(state, firmware::kTessit);
    EXPECT_EQ(state.ReadKeymapFromImage(state.flags), KeymapReadStatus::NotRecognised);
    EXPECT_EQ(state.firmwareType(), firmware::kNone);
}

TEST(KeymapRecognition, MalformedImagesChangeNothing) {
    for (const char* line0 : {"", ":10", ":10ZZ0000FF", "garbage"}) {
        FirmwareImage image = FilledImage(1317, 0x11);
        image.SetLine(0, line0);
        EditorState state = StateWith(image);
        testing::SetFirmwareType(state, firmware::kOrvane);
        testing::SetKey(state, 3, 1, 42);
        EXPECT_EQ(state.ReadKeymapFromImage(state.flags), KeymapReadStatus::Malformed) << line0;
        EXPECT_EQ(state.firmwareType(), firmware::kOrvane);
        EXPECT_EQ(state.keymap()[3][1], 42);
        EXPECT_FALSE(state.keymapLoaded());
    }
    // Non-hexadecimal text inside the key map region.
    FirmwareImage image = CustomImage(1);
    std::string line = image.Line(0x6C0);
    line[9] = 'Z';
    image.SetLine(0x6C0, line);
    EditorState state = StateWith(image);
    EXPECT_EQ(state.ReadKeymapFromImage(state.flags), KeymapReadStatus::Malformed);
    EXPECT_EQ(state.firmwareType(), firmware::kNone);
}

TEST(KeymapCodec, RegionsAndTheLayerSevenRule) {
    FirmwareImage image = CustomImage(1);
    image.WriteImageByte(0x6C00 + 5, 0x29);              // layer 0, position 5
    image.WriteImageByte(0x6C00 + 108 * 6 + 107, 0x04);  // layer 6, position 107
    EditorState state = StateWith(image);
    ASSERT_EQ(state.ReadKeymapFromImage(state.flags), KeymapReadStatus::Recognised);
    EXPECT_EQ(state.keymap()[5][0], 0x29);
    EXPECT_EQ(state.keymap()[107][6], 0x04);
    EXPECT_EQ(state.keymap()[0][6], 0xFF);
    EXPECT_EQ(state.keymap()[0][7], 0);  // 0xFF in layer 7 reads as 0
    EXPECT_EQ(FirmwareKeyNames(state.firmwareType(), state.layoutId(), state.flags)[255], "Empty");

    // Unchanged read then write: only layer 7's 0xFF bytes become 0x00.
    ASSERT_EQ(state.WriteKeymapToImage(), KeymapWriteStatus::Written);
    for (int a = 0x6C00; a < 0x6F60; ++a) {
        const int expected = a >= 0x6C00 + 108 * 7 ? 0x00 : image.ReadByte(a);
        ASSERT_EQ(state.image().ReadByte(a), expected) << std::hex << a;
    }
    EXPECT_EQ(state.image().Line(0x6F6), image.Line(0x6F6));
}

TEST(KeymapCodec, OriginalRegionsRoundTrip) {
    const struct {
        FirmwareType type;
        int base;
        int positions;
    } regions[] = {{firmware::kOrvane, 0x1B9C, 102},
                   {firmware::kGorsk, 0x18B0, 96},
                   {firmware::kTessit, 0x18B0, 114},
                   {firmware::kNubra, 0x18B0, 114}};
    for (const auto& r : regions) {
        EditorState state = StateWith(FilledImage(1650, 0x11));
        testing::SetFirmwareType(state, r.type);
        testing::EditKeymap(state, [](Keymap& keymap) {
            for (int i = 0; i < 256; ++i)
                for (int j = 0; j < 8; ++j) keymap[i][j] = (i * 7 + j) & 0xFF;
        });
        ASSERT_EQ(state.WriteKeymapToImage(), KeymapWriteStatus::Written);
        EXPECT_EQ(state.image().ReadByte(r.base + r.positions - 1), (r.positions - 1) * 7 & 0xFF);
        EXPECT_EQ(state.image().ReadByte(r.base + 256 + 3), (3 * 7 + 1) & 0xFF);
        EXPECT_EQ(state.image().ReadByte(r.base + r.positions), 0x11);  // beyond the region
        EXPECT_EQ(state.image().ReadByte(r.base + 512), 0x11);          // no third layer
    }
}

TEST(KeymapCodec, WriteWithoutFirmwareOrIntoMissingLinesIsReported) {
    EditorState none = StateWith(FilledImage(20));
    EXPECT_EQ(none.WriteKeymapToImage(), KeymapWriteStatus::NothingToWrite);

    EditorState shortImage = StateWith(FilledImage(0x1B9C / 16 + 2));
    testing::SetFirmwareType(shortImage, firmware::kOrvane);
    EXPECT_EQ(shortImage.WriteKeymapToImage(), KeymapWriteStatus::Refused);
}

// A gap in the region refuses the write; the bytes before it, layer by layer, are written as
// writing byte by byte up to the gap leaves them, and nothing behind it changes.
TEST(KeymapCodec, RefusedWriteLeavesWhatByteWritesUpToTheGapLeave) {
    const int base = 0x18B0;  // Tessit: two layers, 114 positions, 256 apart
    const struct {
        int line;
        int cut;  // bytes left in the line's record; -1 leaves the line out
    } gaps[] = {{base / 16, -1},
                {(base + 60) / 16, 5},
                {(base + 256 + 100) / 16, 0},
                {(base + 256) / 16, -1}};
    for (const auto& gap : gaps) {
        FirmwareImage image = FilledImage(1650, 0x11);
        Keymap keymap{};
        for (int i = 0; i < 256; ++i)
            for (int j = 0; j < 8; ++j) keymap[i][j] = (i * 7 + j) & 0xFF;
        if (gap.cut < 0)
            image.SetLine(gap.line, "");
        else
            image.SetLineRecord(gap.line, gap.line * 16, kDataRecord,
                                std::vector<std::uint8_t>(static_cast<size_t>(gap.cut), 0x11));
        FirmwareImage byteByByte = image;
        [&] {
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 114; ++i)
                    if (!byteByByte.WriteImageByte(base + 256 * j + i, keymap[i][j])) return;
        }();
        EXPECT_EQ(WriteKeymapToImage(image, firmware::kTessit, keymap), KeymapWriteStatus::Refused)
            << gap.line;
        EXPECT_EQ(image, byteByByte) << gap.line;
    }
}

}  // namespace
}  // namespace keyloom
