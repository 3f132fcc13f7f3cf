#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/keys/key_names.h"

namespace keyloom {

// Firmware types and layout ids as the editor state holds them.
namespace firmware {
inline constexpr int kNone = 0;
inline constexpr int kGorsk = 3;   // Gorsk v1.7
inline constexpr int kTessit = 4;  // Tessit v1.9a
inline constexpr int kNubra = 5;   // Nubra v1.12
inline constexpr int kOrvane = 6;  // Orvane v0.9
inline constexpr int kYrkCustom = 7;
}  // namespace firmware

namespace layout {
inline constexpr int kNone = 0;
inline constexpr int kGorsk = 5;
inline constexpr int kTessit = 6;
inline constexpr int kNubra = 7;
inline constexpr int kOrvane = 8;
inline constexpr int kTessitCustom = 10;
inline constexpr int kHeskCustom = 11;
inline constexpr int kBanthCirroCustom = 12;
inline constexpr int kGorskCustom = 13;
inline constexpr int kWrellCustom = 14;
inline constexpr int kOrvaneCustom = 15;
}  // namespace layout

// Where a firmware keeps its key map: layer j, position i at base + stride*j + i.
struct KeymapRegion {
    int base = 0;
    int stride = 0;
    int positions = 0;
    int layers = 0;
};

// When a Yrk Custom image carries the default RGB colour presets (0x6FC0..0x6FFF); otherwise
// those 64 bytes are 0xFF.
enum class RgbPresetRule {
    Never,         // Orvane Custom, and every original firmware
    WithRgbBuild,  // Tessit, Hesk, Banth/Cirro and Gorsk Custom: only in RGB builds
    Always,        // Wrell Custom
};

// One entry of File > New: a firmware, or a Yrk Custom layout.
struct FirmwareChoice {
    std::string key;  // command-line name: "orvane", "tessit-custom", ...
    int firmwareType = 0;
    int layoutId = 0;
    std::string newMenuControl;     // mnuFileSet...
    std::string newMenuCaption;     // "&Orvane v0.9", "Yrk Tessit Custom v1.x"
    std::string confirmTitle;       // "Orvane 키맵 설정", ...
    std::string templateName;       // file in core/templates (overlay for custom layouts)
    std::string firmwareId;         // "0201".. for custom layouts, "" otherwise
    std::string layoutMenuControl;  // mnuLayout... for custom layouts that have one
    std::string layoutMenuCaption;
    std::string fileNameName;   // name in saved file names ("Tessit", ...), custom only
    std::string layoutName;     // "Tessit Custom", "Orvane", ...
    int templateLineCount = 0;  // original firmwares: 1650, 1288, 1317, 1232; custom 1793
    RgbPresetRule rgbPresets = RgbPresetRule::Never;
};

// All ten choices, originals first in menu order (Orvane, Gorsk, Tessit, Nubra), then the
// custom layouts in menu order (Orvane, Gorsk, Tessit, Hesk, Banth/Cirro, Wrell).
const std::vector<FirmwareChoice>& FirmwareChoices();

const FirmwareChoice* ChoiceByKey(std::string_view key);
const FirmwareChoice* ChoiceByLayout(int layoutId);             // custom layouts 10..15
const FirmwareChoice* ChoiceByFirmwareType(int firmwareType);   // originals 3..6
const FirmwareChoice* ChoiceByFirmwareId(std::string_view id);  // "0201".."0207"

// The firmware's key map region; nullopt for firmware type 0 (or unknown).
std::optional<KeymapRegion> RegionOf(int firmwareType);

// Number of Keymap layers a firmware uses: 2 for originals, 8 for Yrk Custom, 0 otherwise.
int LayerCountOf(int firmwareType);

// The LayoutId that File > New sets for an original firmware (5..8), 0 otherwise.
int LayoutOfOriginal(int firmwareType);

// Firmware name for the status line and file names ("Gorsk v1.7", "Yrk Custom", ...).
std::string FirmwareName(int firmwareType);

// Layout name ("Tessit Custom", "Gorsk", ...), "" for none.
std::string LayoutName(int layoutId);

bool IsCustomLayout(int layoutId);

}  // namespace keyloom
