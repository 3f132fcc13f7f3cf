// The sixteen RGB colour presets of the Yrk Custom firmware.
#include <memory>
#include <optional>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/image/image_bytes.h"
#include "core/image/version_stamp.h"
#include "core/rgb/rgb_presets.h"

namespace keyloom::cli {

namespace {

using nlohmann::json;

// The options are shared by the show and set commands; code and delay are optional, so a value the
// user leaves out keeps what the image already holds for that preset.
struct RgbOptions : OutputOptions {
    std::string file;
    int preset = 0;  // 1..16
    std::optional<std::string> code;
    std::optional<std::string> delay;
};

json PresetsJson(const RgbPresets& presets) {
    json out = json::array();
    // Presets are numbered from one in the output: entry n = 0 becomes "preset": 1.
    for (int n = 0; n < kRgbPresetCount; ++n) {
        const auto& p = presets[static_cast<size_t>(n)];
        out.push_back({{"preset", n + 1}, {"code", RgbCodeText(p)}, {"delay", p.delay}});
    }
    return out;
}

// Only a Yrk Custom image that holds the lines of 0x6FC0..0x6FFF has presets to show.
void RequirePresets(const LoadedImage& loaded, const std::string& path) {
    // The data-line check comes first, so an image that lacks the 0x6FC0..0x6FFF lines gets that
    // message even when it is not a Yrk Custom image.
    if (!HasDataBytes(loaded.image, kRgbRedAddress, kRgbLastAddress))
        Refuse(Quoted(path) + ": the image has no data lines at 0x6FC0..0x6FFF for RGB presets");
    if (!HasCustomIdRecord(loaded.image))
        Refuse(Quoted(path) + ": not a Yrk Custom image; 0x6FC0..0x6FFF holds its program");
}

void ShowRgb(const RgbOptions& o) {
    const LoadedImage loaded = LoadImage(o.file);
    RequirePresets(loaded, o.file);
    Print({{"presets", PresetsJson(ReadRgbPresets(loaded.image))}});
}

void SetRgb(const RgbOptions& o) {
    std::string code;
    if (o.code) {
        // The length test runs on the normalised text, so a form the help allows, such as a
        // leading "#", passes only if six digits remain; it fails before the image is even loaded.
        code = NormaliseRgbCodeText(*o.code);
        if (code.size() != 6) UsageError("--code needs six hexadecimal digits RRGGBB");
    }
    CheckOutput(o, {o.file});
    LoadedImage loaded = LoadImage(o.file);
    RequirePresets(loaded, o.file);
    const RgbPresets presets = ReadRgbPresets(loaded.image);
    RgbBoxTexts codes;
    RgbBoxTexts delays;
    // All sixteen boxes are filled from the image, so ApplyRgbPresets rewrites every preset and
    // only the chosen one differs from what was read.
    for (size_t n = 0; n < codes.size(); ++n) {
        codes[n] = RgbCodeText(presets[n]);
        delays[n] = std::to_string(presets[n].delay);
    }
    // --preset is required and limited to 1..16, so the index is 0..15; for example, preset 16
    // becomes box 15.
    const auto index = static_cast<size_t>(o.preset - 1);
    if (o.code) codes[index] = code;
    // The --delay text goes in unchecked; ApplyRgbPresets judges it and reports BadDelay, which is
    // turned into the usage error below.
    if (o.delay) delays[index] = *o.delay;
    const RgbApplyResult result = ApplyRgbPresets(loaded.image, codes, delays);
    if (result.status == RgbApplyStatus::BadDelay) UsageError("--delay needs a number 0..255");
    if (result.status == RgbApplyStatus::BadCode)
        UsageError("--code needs six hexadecimal digits RRGGBB");
    // Any status other than Applied that is not one of the two argument errors means the image
    // itself cannot take the presets.
    if (result.status != RgbApplyStatus::Applied)
        Refuse(Quoted(o.file) + ": the image cannot take RGB presets");
    WriteImage(loaded.image, o, {o.file});
    // The printed presets come from result.value.written, meaning the values as stored, rather
    // than from the boxes passed in.
    Print({{"wrote", o.output}, {"presets", PresetsJson(result.value.written)}});
}

}  // namespace

void BuildRgb(CLI::App& cmd) {
    auto o = std::make_shared<RgbOptions>();
    cmd.add_option("FILE", o->file, "HEX file")->required();
    cmd.callback([o] { ShowRgb(*o); });
}

void BuildSetRgb(CLI::App& cmd) {
    auto o = std::make_shared<RgbOptions>();
    cmd.add_option("FILE", o->file, "HEX file")->required();
    cmd.add_option("--preset", o->preset, "Preset 1..16")->required()->check(CLI::Range(1, 16));
    cmd.add_option("--code", o->code, "Colour RRGGBB (a leading \"#\" is allowed)");
    cmd.add_option("--delay", o->delay, "Delay 0..255");
    AddOutputOptions(cmd, *o);
    cmd.callback([o] { SetRgb(*o); });
}

}  // namespace keyloom::cli
