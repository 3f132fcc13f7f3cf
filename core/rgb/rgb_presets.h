#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/image/firmware_image.h"
#include "core/result.h"

namespace keyloom {

// RGB builds keep sixteen colour presets in the last 64 bytes of the user area, as four planes
// of sixteen bytes: red, green, blue and delay of preset n at 0x6FC0/0x6FD0/0x6FE0/0x6FF0 + n.
inline constexpr int kRgbPresetCount = 16;
inline constexpr int kRgbRedAddress = 0x6FC0;
inline constexpr int kRgbGreenAddress = 0x6FD0;
inline constexpr int kRgbBlueAddress = 0x6FE0;
inline constexpr int kRgbDelayAddress = 0x6FF0;
inline constexpr int kRgbLastAddress = 0x6FFF;

struct RgbPreset {
    int red = 0;
    int green = 0;
    int blue = 0;
    int delay = 0;
    bool operator==(const RgbPreset&) const = default;
};
using RgbPresets = std::array<RgbPreset, kRgbPresetCount>;
using RgbBoxTexts = std::array<std::string, kRgbPresetCount>;

// The presets the image holds; a byte the image lacks reads as 0.
RgbPresets ReadRgbPresets(const FirmwareImage& image);

// "RRGGBB", red first, upper case.
std::string RgbCodeText(const RgbPreset& preset);

// The code box after a change: every "#" is dropped and only the last six characters are kept
// ("#282374" becomes "282374", typed key by key too); six characters that are not hexadecimal
// empty the box.
std::string NormaliseRgbCodeText(std::string_view text);

// The sample colour of a code box as a platform colour value 0xBBGGRR; nullopt (a white sample)
// unless the text is six hexadecimal digits.
std::optional<int> RgbSampleColour(std::string_view code);

// The delay box after a change: a number of 256 or more becomes "255", a text that is not a
// number (an empty one included) becomes "0"; anything else stays as typed.
std::string NormaliseRgbDelayText(std::string_view text);

enum class RgbApplyStatus {
    Applied,
    BadDelay,  // a delay box without a number, or one that rounds outside 0..255: "error: delay
               // value"
    BadCode,   // a six-character code that is not hexadecimal
    NoRegion,  // the image has no data lines at 0x6FC0..0x6FFF
    NotCustomImage,  // no Yrk Custom ID record at 0x57F0: those lines hold program code
};

// The message stays empty: the window names the box behind a refusal from the payload.
struct RgbApplied {
    int preset = -1;  // the box behind BadDelay or BadCode
    // The code boxes after Apply: codes not six characters long emptied up to the box behind
    // a refusal, the rest as they were.
    RgbBoxTexts codes;
    RgbPresets written{};
};
using RgbApplyResult = Result<RgbApplyStatus, RgbApplied>;

// Apply: checks every box first and writes nothing unless all pass. Delays round to the nearest
// whole number, halves to the even one (2.5 gives 2); an empty code writes 000000.
RgbApplyResult ApplyRgbPresets(FirmwareImage& image, const RgbBoxTexts& codes,
                               const RgbBoxTexts& delays);

}  // namespace keyloom
