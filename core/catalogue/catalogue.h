#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/firmware_ids.h"
#include "core/keys/key_names.h"

namespace keyloom {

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

// What the editor knows of each firmware type (original firmwares and Yrk Custom).
struct FirmwareFacts {
    FirmwareType type = firmware::kNone;
    const char* name = "";            // "Gorsk v1.7", "Yrk Custom"
    const char* statusName = "";      // status line: "Gorsk/Velin", "Yrk Custom"
    const char* fileNamePrefix = "";  // saved file names of originals: "Gorsk_v1.7_"; "" for Yrk Custom
    const char* typeMenuEntry = "";   // Firmware Type menu: "mnuAddressGorskV2", "mnuAddressYrkCustom"
    LayoutId layout = layout::kNone;  // the layout an original firmware is drawn in
    KeyTableVariant keyTable = KeyTableVariant::YrkCustom;
    KeymapRegion region;
};

// What the editor knows of each layout.
struct LayoutFacts {
    LayoutId id = layout::kNone;
    const char* statusName = "";  // status line: "Gorsk/Velin", "Tessit_Custom"
    const char* menuEntry = "";   // Layout menu entry checked for it; "" for Orvane Custom
    bool menuCommand = false;     // choosing the entry runs the Layout command ("&Orvane" does not)
};

// The five firmware types in the Firmware Type menu's order (Orvane, Gorsk, Tessit, Nubra, Yrk
// Custom), and the ten layouts.
const std::vector<FirmwareFacts>& FirmwareFactsTable();
const std::vector<LayoutFacts>& LayoutFactsTable();
// nullptr for type 0 or an unknown one.
const FirmwareFacts* FactsOfFirmware(int firmwareType);
const LayoutFacts* FactsOfLayout(int layoutId);

// One entry of File > New: a firmware, or a Yrk Custom layout.
struct FirmwareChoice {
    std::string key;  // command-line name: "orvane", "tessit-custom", ...
    FirmwareType firmwareType = firmware::kNone;
    LayoutId layoutId = layout::kNone;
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

// The LayoutId that File > New sets for an original firmware (5..8), and the layout whose view
// draws it; 0 otherwise.
LayoutId LayoutOfOriginal(int firmwareType);

// Firmware name for the status line and file names ("Gorsk v1.7", "Yrk Custom", ...).
std::string FirmwareName(int firmwareType);

// Layout name ("Tessit Custom", "Gorsk", ...), "" for none.
std::string LayoutName(int layoutId);

// The key table that names a firmware's keys (the Yrk Custom table for anything else).
KeyTableVariant KeyTableOfFirmware(int firmwareType);

// The names of a firmware's keys as the main window shows them and the key map stores them:
// the firmware's table, with the LED names of the layout.
KeyNameTable FirmwareKeyNames(int firmwareType, int layoutId, const FeatureFlags& flags);

}  // namespace keyloom
