/*
 * Tests for the sixteen RGB presets: reading them from the image, the rules applied to the code
 * and delay boxes, and ApplyRgbPresets. Each preset has three one-byte colour planes and a delay.
 * Apply either writes every plane and delay or, on a bad delay, bad code, missing region or
 * non-custom image, leaves the image as it was. On success or a bad delay it also returns the box
 * texts to show.
 */
#include "core/rgb/rgb_presets.h"

#include <gtest/gtest.h>

#include "core/catalogue/load_template.h"
#include "tests/support/image_builder.h"
#include "tests/support/layout_ids.h"

namespace keyloom {
namespace {

using keyloom::testing::CustomImage;
using keyloom::testing::FilledImage;

// Puts the same text in every box.
RgbBoxTexts Filled(const std::string& text) {
    RgbBoxTexts boxes;
    boxes.fill(text);
    return boxes;
}

TEST(RgbPresets, PlanesReadAsCodesAndDelays) {
    FirmwareImage image = CustomImage(0x06);
    const char* codes[] = {"FF0000", "FF6400", "00CCFF"};
    for (int n = 0; n < 3; ++n) {
        for (int plane = 0; plane < 3; ++plane) {
            const std::string digits =
                std::string(codes[n]).substr(2 * static_cast<size_t>(plane), 2);
            // Planes lie 16 bytes apart, one byte per preset; for example the "64" of preset 1's
            // "FF6400" goes to kRgbRedAddress + 17.
            image.WriteImageByte(kRgbRedAddress + 16 * plane + n, std::stoi(digits, nullptr, 16));
        }
        image.WriteImageByte(kRgbDelayAddress + n, 50);
    }
    const RgbPresets presets = ReadRgbPresets(image);
    for (int n = 0; n < 3; ++n) {
        EXPECT_EQ(RgbCodeText(presets[static_cast<size_t>(n)]), codes[n]);
        EXPECT_EQ(presets[static_cast<size_t>(n)].delay, 50);
    }
    // Preset 15 is not written above, so it reads from the custom image's own bytes.
    EXPECT_EQ(RgbCodeText(presets[15]), "FFFFFF");
    // An image without the region reads as zeros.
    EXPECT_EQ(RgbCodeText(ReadRgbPresets(FilledImage(1288))[0]), "000000");
}

TEST(RgbPresets, WrellTemplateLoadsTheDefaultPresets) {
    FirmwareImage image;
    ASSERT_TRUE(LoadTemplate(image, firmware::kYrkCustom, layout::kWrellCustom, FeatureFlags{}));
    // The Wrell template holds these sixteen codes, each with a delay of 50.
    const char* const defaults[kRgbPresetCount] = {
        "FF0000", "FF6400", "FF9A00", "FACC00", "FFEF00", "C0FF00", "00FF00", "00FFC8",
        "00CCFF", "0064FF", "0000FF", "6400FF", "9A00FF", "DC00FF", "FF20CF", "FF0084"};
    const RgbPresets presets = ReadRgbPresets(image);
    for (size_t n = 0; n < presets.size(); ++n) {
        EXPECT_EQ(RgbCodeText(presets[n]), defaults[n]) << n;
        EXPECT_EQ(presets[n].delay, 50) << n;
    }
}

TEST(RgbPresets, BoxRules) {
    // A "#" is dropped, more than six digits keep the last six, fewer are kept as typed, and any
    // non-hex character empties the box.
    const std::pair<const char*, const char*> codeCases[] = {
        {"#FF8000", "FF8000"}, {"2823741", "823741"}, {"12345", "12345"},
        {"GG0000", ""},        {"282374", "282374"},  {"", ""},
        // "#123456" typed key by key: the "#" goes, never a digit.
        {"#", ""},             {"#12345", "12345"},   {"12345#6", "123456"},
    };
    for (const auto& [typed, kept] : codeCases)
        EXPECT_EQ(NormaliseRgbCodeText(typed), kept) << typed;

    // The sample colour keeps red in the low byte and blue in the high byte, so "282374" gives
    // 0x742328; lower case is accepted, and anything but six digits gives no colour.
    EXPECT_EQ(RgbSampleColour("282374"), 0x742328);
    EXPECT_EQ(RgbSampleColour("ff8000"), 0x0080FF);
    EXPECT_EQ(RgbSampleColour("12345"), std::nullopt);
    EXPECT_EQ(RgbSampleColour(""), std::nullopt);

    // Delays above 255 become "255" and non-numbers or empty boxes become "0"; negatives and
    // decimals are kept as typed for Apply to refuse or round.
    const std::pair<const char*, const char*> delayCases[] = {
        {"1000", "255"}, {"256", "255"}, {"255", "255"}, {"12", "12"},
        {"x", "0"},      {"", "0"},      {"-1", "-1"},   {"2.5", "2.5"},
    };
    for (const auto& [typed, kept] : delayCases)
        EXPECT_EQ(NormaliseRgbDelayText(typed), kept) << typed;
}

TEST(RgbPresets, ApplyWritesAllPlanesRoundingDelays) {
    FirmwareImage image = CustomImage(0x06);
    RgbBoxTexts codes = Filled("282374");
    codes[1] = "12345";  // not six digits: written as 000000 and emptied
    codes[2] = "";
    RgbBoxTexts delays = Filled("10");
    // The read-back below expects 2 for "2.5" and 4 for "3.5".
    delays[0] = "2.5";
    delays[1] = "3.5";
    delays[2] = "255";

    const auto result = ApplyRgbPresets(image, codes, delays);
    ASSERT_EQ(result.status, RgbApplyStatus::Applied);
    EXPECT_EQ(result.value.codes[1], "");
    const RgbPresets read = ReadRgbPresets(image);
    EXPECT_EQ(read, result.value.written);
    // Each plane byte comes from one pair of the code: 0x28, 0x23, 0x74 for "282374".
    EXPECT_EQ(read[0], (RgbPreset{0x28, 0x23, 0x74, 2}));
    EXPECT_EQ(read[1], (RgbPreset{0, 0, 0, 4}));
    // An empty code box is written as 000000, like a short one.
    EXPECT_EQ(read[2], (RgbPreset{0, 0, 0, 255}));
    EXPECT_EQ(read[15], (RgbPreset{0x28, 0x23, 0x74, 10}));
}

TEST(RgbPresets, ApplyRefusesBadDelaysAndMissingRegionBeforeAnyWrite) {
    struct Case {
        const char* delay;
        RgbApplyStatus status;
    };
    // Each bad delay is placed in box 9; the refusal must name preset 9 and leave the image
    // unchanged.
    const Case cases[] = {{"x", RgbApplyStatus::BadDelay},
                          {"", RgbApplyStatus::BadDelay},
                          {"-1", RgbApplyStatus::BadDelay},  // not silently stored as 0xFF
                          {"256", RgbApplyStatus::BadDelay}};
    for (const auto& c : cases) {
        FirmwareImage image = CustomImage(0x06);
        const FirmwareImage before = image;
        RgbBoxTexts delays = Filled("10");
        delays[9] = c.delay;
        const auto result = ApplyRgbPresets(image, Filled("282374"), delays);
        EXPECT_EQ(result.status, c.status) << c.delay;
        EXPECT_EQ(result.value.preset, 9) << c.delay;
        EXPECT_EQ(image, before) << c.delay;
    }
    // The boxes after a refused Apply: codes before the bad delay are emptied when not six
    // characters long, the others are kept as typed (none may be lost).
    {
        FirmwareImage image = CustomImage(0x06);
        RgbBoxTexts codes = Filled("282374");
        codes[1] = "123";
        codes[12] = "45";
        RgbBoxTexts delays = Filled("10");
        delays[9] = "x";
        const auto result = ApplyRgbPresets(image, codes, delays);
        ASSERT_EQ(result.status, RgbApplyStatus::BadDelay);
        // Only box 1, which lies before the bad delay, is emptied; box 12, after it, keeps its
        // short text.
        RgbBoxTexts expected = codes;
        expected[1] = "";
        EXPECT_EQ(result.value.codes, expected);
    }
    FirmwareImage image = CustomImage(0x06);
    const FirmwareImage before = image;
    RgbBoxTexts codes = Filled("282374");
    // A non-hex code is refused as BadCode with no write, unlike a short code, which is written as
    // zeros.
    codes[4] = "GG0000";
    EXPECT_EQ(ApplyRgbPresets(image, codes, Filled("1")).status, RgbApplyStatus::BadCode);
    EXPECT_EQ(image, before);

    // An original firmware's image ends long before 0x6FC0.
    FirmwareImage original = FilledImage(1650);
    const FirmwareImage originalBefore = original;
    EXPECT_EQ(ApplyRgbPresets(original, Filled("282374"), Filled("1")).status,
              RgbApplyStatus::NoRegion);
    EXPECT_EQ(original, originalBefore);
    // One long enough to reach 0x6FFF holds its program there, not presets.
    FirmwareImage longOriginal = FilledImage(2048, 0x3C);
    const FirmwareImage longBefore = longOriginal;
    // The long image reaches the region but lacks the custom marking, so it is refused as
    // NotCustomImage, again unchanged.
    EXPECT_EQ(ApplyRgbPresets(longOriginal, Filled("282374"), Filled("1")).status,
              RgbApplyStatus::NotCustomImage);
    EXPECT_EQ(longOriginal, longBefore);
}

}  // namespace
}  // namespace keyloom
