/*
 * Reads, normalises and writes the sixteen RGB presets, which are kept as four planes of sixteen
 * bytes each. The Normalise functions rewrite a code box or a delay box after each change, and
 * RgbSampleColour colours the sample. ApplyRgbPresets checks the delay and code boxes in preset
 * order, stops at the first refusal, then checks the image, and only then writes all 64 bytes in
 * one call.
 */
#include "core/rgb/rgb_presets.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "core/image/image_bytes.h"
#include "core/image/version_stamp.h"
#include "core/text_util.h"

namespace keyloom {

namespace {

constexpr size_t kCodeLength = 6;

// A decimal number with an optional sign and fraction, blanks allowed around it.
std::optional<double> ParseNumber(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    // An empty text or one of only spaces is no number.
    if (first == std::string_view::npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    size_t i = 0;
    bool negative = false;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        ++i;
    }
    double value = 0;
    // scale stays 0 over the whole part and afterwards holds the weight of the next digit: "2.35"
    // gives 2 + 3*0.1 + 5*0.01. A second point finds scale non-zero and is refused.
    double scale = 0;
    bool digits = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            digits = true;
            if (scale == 0) {
                value = value * 10 + (c - '0');
            } else {
                value += (c - '0') * scale;
                scale /= 10;
            }
        } else if (c == '.' && scale == 0) {
            scale = 0.1;
        } else {
            return std::nullopt;
        }
    }
    // A sign or a point on its own is refused.
    if (!digits) return std::nullopt;
    return negative ? -value : value;
}

bool IsHexCode(std::string_view code) {
    return code.size() == kCodeLength && ParseHex(code).has_value();
}

}  // namespace

RgbPresets ReadRgbPresets(const FirmwareImage& image) {
    RgbPresets presets{};
    for (int n = 0; n < kRgbPresetCount; ++n) {
        auto& p = presets[static_cast<size_t>(n)];
        p.red = image.ReadByte(kRgbRedAddress + n);
        p.green = image.ReadByte(kRgbGreenAddress + n);
        p.blue = image.ReadByte(kRgbBlueAddress + n);
        p.delay = image.ReadByte(kRgbDelayAddress + n);
    }
    return presets;
}

std::string RgbCodeText(const RgbPreset& preset) {
    return HexByte(preset.red) + HexByte(preset.green) + HexByte(preset.blue);
}

std::string NormaliseRgbCodeText(std::string_view text) {
    std::vector<std::string> chars = Utf8Characters(text);
    // A "#" as in "#123456" is no part of the code, wherever it was typed or pasted.
    std::erase(chars, std::string("#"));
    // More than six characters keep only the last six: "1234567" gives "234567".
    if (chars.size() > kCodeLength) chars.erase(chars.begin(), chars.end() - kCodeLength);
    std::string out;
    for (const auto& c : chars) out += c;
    // Fewer than six characters stay unchecked. Characters are counted as UTF-8, so six that
    // include a multibyte one fail IsHexCode's byte length and empty the box.
    if (chars.size() == kCodeLength && !IsHexCode(out)) return {};
    return out;
}

std::optional<int> RgbSampleColour(std::string_view code) {
    if (!IsHexCode(code)) return std::nullopt;
    const int rgb = *ParseHex(code);
    // Red and blue swap places: the code "FF8000" gives 0x0080FF.
    const int red = rgb >> 16, green = (rgb >> 8) & 0xFF, blue = rgb & 0xFF;
    return blue << 16 | green << 8 | red;
}

std::string NormaliseRgbDelayText(std::string_view text) {
    const auto value = ParseNumber(text);
    // "300" and "999.5" become "255"; negative values and fractions below 256 stay as typed, for
    // Apply to round or refuse.
    if (!value) return "0";
    if (*value >= 256) return "255";
    return std::string(text);
}

RgbApplyResult ApplyRgbPresets(FirmwareImage& image, const RgbBoxTexts& codes,
                               const RgbBoxTexts& delays) {
    RgbApplyResult result;
    // Boxes not reached before a refusal keep their text.
    result.value.codes = codes;
    for (int n = 0; n < kRgbPresetCount; ++n) {
        const auto index = static_cast<size_t>(n);
        const auto value = ParseNumber(delays[index]);
        // Rounding to the nearest, halves to the even one; a negative delay is refused rather
        // than stored as its low byte (-1 would become 255).
        const double rounded = value ? std::nearbyint(*value) : -1;
        // The delay is checked before the code, so a preset with both boxes bad reports BadDelay.
        if (!value || rounded < 0 || rounded > 255) {
            result.status = RgbApplyStatus::BadDelay;
            result.value.preset = n;
            return result;
        }
        const std::string& code = codes[index];
        // A code that is not exactly six characters long counts as empty and is written as 000000;
        // the emptied text goes back to the caller.
        result.value.codes[index] =
            Utf8Characters(code).size() == kCodeLength ? code : std::string();
        if (!result.value.codes[index].empty() && !IsHexCode(result.value.codes[index])) {
            result.status = RgbApplyStatus::BadCode;
            result.value.preset = n;
            return result;
        }
        const int rgb =
            result.value.codes[index].empty() ? 0 : *ParseHex(result.value.codes[index]);
        // Split red first: "282374" gives red 0x28, green 0x23 and blue 0x74.
        result.value.written[index] = {rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF,
                                       static_cast<int>(rounded)};
    }
    // The image checks come after every box has passed, so a refused box is reported even for an
    // image that could not take the write.
    if (!HasDataBytes(image, kRgbRedAddress, kRgbLastAddress)) {
        result.status = RgbApplyStatus::NoRegion;
        return result;
    }
    if (!HasCustomIdRecord(image)) {
        result.status = RgbApplyStatus::NotCustomImage;
        return result;
    }
    // One 64-byte buffer in plane order: preset n's red goes to offset n, its green to 16 + n, its
    // blue to 32 + n and its delay to 48 + n, all from 0x6FC0.
    std::vector<std::uint8_t> planes(4 * kRgbPresetCount);
    for (int n = 0; n < kRgbPresetCount; ++n) {
        const auto& p = result.value.written[static_cast<size_t>(n)];
        planes[static_cast<size_t>(n)] = static_cast<std::uint8_t>(p.red);
        planes[static_cast<size_t>(16 + n)] = static_cast<std::uint8_t>(p.green);
        planes[static_cast<size_t>(32 + n)] = static_cast<std::uint8_t>(p.blue);
        planes[static_cast<size_t>(48 + n)] = static_cast<std::uint8_t>(p.delay);
    }
    WriteDataBytes(image, kRgbRedAddress, planes);
    return result;
}

}  // namespace keyloom
