// The RGB Color Preset boxes as typed: lines of the input are the sixteen code boxes, then the
// sixteen delay boxes, normalised as the window does after each change and applied to a fresh
// image (a Yrk Custom one, or an original one when the first byte is odd).
#include <algorithm>

#include "core/rgb/rgb_presets.h"
#include "core/text_util.h"
#include "fuzz_support.h"

using namespace keyloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const bool original = data[0] & 1;
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    RgbBoxTexts codes;
    RgbBoxTexts delays;
    size_t start = 0;
    for (int box = 0; box < 2 * kRgbPresetCount && start <= text.size(); ++box) {
        const size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view typed = text.substr(start, end - start);
        start = end + 1;
        auto& slot = box < kRgbPresetCount ? codes[static_cast<size_t>(box)]
                                           : delays[static_cast<size_t>(box - kRgbPresetCount)];
        if (box < kRgbPresetCount) {
            slot = NormaliseRgbCodeText(typed);
            fuzz::Require(slot.find('#') == std::string::npos, "a code box keeps no #");
            fuzz::Require(NormaliseRgbCodeText(slot) == slot, "a normalised code stays");
            const bool sixHex =
                slot.size() == 6 &&
                std::all_of(slot.begin(), slot.end(), [](char c) { return HexDigitValue(c) >= 0; });
            fuzz::Require(RgbSampleColour(slot).has_value() == sixHex,
                          "a sample colour exactly for six hexadecimal digits");
        } else {
            slot = NormaliseRgbDelayText(typed);
            fuzz::Require(NormaliseRgbDelayText(slot) == slot, "a normalised delay stays");
        }
    }

    const FirmwareImage& fresh = fuzz::Fresh(original ? "orvane" : "wrell-custom").image();
    static FirmwareImage image;
    image = fresh;
    const RgbApplyResult result = ApplyRgbPresets(image, codes, delays);
    if (result.status != RgbApplyStatus::Applied) {
        fuzz::Require(fuzz::SameImage(image, fresh), "a refused Apply writes nothing");
        return 0;
    }
    fuzz::Require(!original, "an original image has no presets to write");
    fuzz::Require(ReadRgbPresets(image) == result.value.written, "what is written reads back");
    for (int line = 0; line < image.LineCount(); ++line)
        if (line < kRgbRedAddress / 16 || line > kRgbLastAddress / 16)
            fuzz::Require(image.Line(line) == fresh.Line(line), "nothing written outside");
    fuzz::RequireLayout(image, "the presets keep the image's layout");
    return 0;
}
