#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/firmware_ids.h"
#include "core/feature_flags.h"
#include "core/keys/key_names.h"

namespace keyloom {

// The catalogue: every fact the program knows of a firmware type or a layout is a field of its
// row here (core/catalogue/catalogue.cpp), and everything else (menus, templates, palettes, key
// names, file names, the template generator tools/gen_templates.py) reads it from the rows.

// Where a firmware keeps its key map: layer j, position i at base + stride*j + i.
struct KeymapRegion {
    int base = 0;
    int stride = 0;
    int positions = 0;
    int layers = 0;
};

// A menu entry: its object name and its caption.
struct MenuEntry {
    const char* name = "";
    const char* caption = "";
    bool empty() const { return !*name; }
};

// When a Yrk Custom image carries the RGB colour presets (0x6FC0..0x6FFF); otherwise those 64
// bytes are 0xFF.
enum class RgbPresetRule {
    Never,         // no presets (and every original firmware)
    WithRgbBuild,  // the default presets, only in RGB builds
    // The keyboard always has RGB light: its own presets in every build, the RGB Color Preset
    // menu and the palette's RGB keys offered in every build, and the LED keys named for it.
    Always,
};

// Which code build a Yrk Custom image of the layout gets.
enum class CodeBuild {
    Standard,  // chosen by clock, then RGB
    Wrell,     // the Wrell keyboard's own code, chosen by clock
};

// What choosing the layout's entry of the Layout menu does.
enum class LayoutCommand {
    None,      // the entry only carries the check mark
    Picture,   // only the picture changes (the original layouts that share key-map places)
    IdRecord,  // a Yrk Custom image: the ID record names the new layout
};

// One firmware type (the four original firmwares and Yrk Custom), in the Firmware Type menu's
// order. The types are fixed by the files the firmwares are; new layouts never add one.
struct FirmwareFacts {
    FirmwareType type = firmware::kNone;
    const char* name = "";            // "Gorsk v1.7", "Yrk Custom"
    const char* statusName = "";      // status line: "Gorsk/Velin", "Yrk Custom"
    const char* fileNamePrefix = "";  // saved file names of originals: "Gorsk_v1.7_"; "" for Yrk Custom
    const char* typeMenuEntry = "";   // Firmware Type menu: "mnuAddressGorskV2", "mnuAddressYrkCustom"
    const char* typeMenuCaption = "";
    bool original = false;            // an original firmware: one layout, two layers
    LayoutId layout = layout::kNone;  // the layout an original firmware is drawn in
    KeyTableVariant keyTable = KeyTableVariant::YrkCustom;
    KeymapRegion region;
    std::span<const std::string_view> layerNames;  // core/layouts/layer_sets.h
    int macroBase = -1;  // address of the first macro record (records 512 bytes apart); -1 none
    // The original palette's LED entries 162.. shown for the firmware; 0: entry 162 alone, twice
    // as wide.
    int paletteLedKeys = 0;
    // The edition switch of the whole family: the window prepares the family's pictures at
    // start-up only when it is on.
    bool FeatureFlags::*family = nullptr;
    // The family's switch off also hides the Layout menu entries of its layouts.
    bool familyHidesLayoutEntries = false;
};

// One layout: a File > New entry (an original firmware, or a Yrk Custom layout), its Layout
// menu entry, its picture and template and its own rules.
struct FirmwareChoice {
    std::string key;  // command-line name: "orvane", "tessit-custom", ...
    FirmwareType firmwareType = firmware::kNone;
    LayoutId layoutId = layout::kNone;
    std::string layoutName;    // "Tessit Custom", "Orvane", ...
    const char* statusName = "";  // status line: "Gorsk/Velin", "Tessit_Custom"
    std::string picture;       // core/layouts/<picture>.txt draws it
    std::string firmwareId;    // "0201".. for custom layouts (ID record 0x57F0), "" otherwise
    std::string fileNameName;  // name in saved file names ("Tessit", ...), custom only
    std::string newMenuControl;  // File > New entry: mnuFileSet...
    std::string newMenuCaption;  // "&Orvane v0.9", "Yrk Tessit Custom v1.x"
    std::string confirmTitle;    // "Orvane 키맵 설정", ...
    std::string layoutMenuControl;  // Layout menu entry: mnuLayout...; "" for none
    std::string layoutMenuCaption;
    LayoutCommand layoutCommand = LayoutCommand::None;
    std::string templateName;  // file in core/templates (overlay for custom layouts)
    int templateLineCount = 0;  // lines of a fresh image
    RgbPresetRule rgbPresets = RgbPresetRule::Never;
    CodeBuild codeBuild = CodeBuild::Standard;
    // The edition switch that hides its File > New and Layout entries (and an original
    // firmware's Firmware Type entry) when off; null: always shown.
    bool FeatureFlags::*flag = nullptr;
    // Yrk Custom palette: the LED and RGB keys the layout's keyboard lacks, disabled.
    std::vector<int> paletteOff;
    int clickLast = 107;  // the largest position a click on the picture selects
    // The window prepares its picture at start-up (else it keeps its designed look until the
    // first redraw).
    bool preparedAtStart = true;
};

// The five firmware types in the Firmware Type menu's order (Orvane, Gorsk, Tessit, Nubra, Yrk
// Custom).
const std::vector<FirmwareFacts>& FirmwareFactsTable();
// nullptr for type 0 or an unknown one.
const FirmwareFacts* FactsOfFirmware(FirmwareType firmwareType);

// All layouts, in File > New's order: the originals (Orvane, Gorsk, Tessit, Nubra), then the
// custom layouts (Orvane, Gorsk, Tessit, Hesk, Banth/Cirro, Wrell).
const std::vector<FirmwareChoice>& FirmwareChoices();

const FirmwareChoice* ChoiceByKey(std::string_view key);
const FirmwareChoice* ChoiceByLayout(LayoutId layoutId);             // custom layouts only
const FirmwareChoice* LayoutRowOf(LayoutId layoutId);                // any layout
const FirmwareChoice* ChoiceByFirmwareType(FirmwareType firmwareType);   // originals only
const FirmwareChoice* ChoiceByFirmwareId(std::string_view id);  // "0201", ...

// An original firmware (Gorsk, Tessit, Nubra, Orvane).
bool IsOriginalFirmware(FirmwareType firmwareType);
// A firmware that the editor knows (an original or Yrk Custom).
bool IsKnownFirmware(FirmwareType firmwareType);
// A layout of the Yrk Custom firmware.
bool IsCustomLayout(LayoutId layoutId);
// A layout an original firmware is drawn in.
bool IsOriginalLayout(LayoutId layoutId);

// The firmware's key map region; nullopt for firmware type 0 (or unknown).
std::optional<KeymapRegion> RegionOf(FirmwareType firmwareType);

// The layer names of a firmware type; none for type 0 or an unknown one.
std::span<const std::string_view> LayerNamesOf(FirmwareType firmwareType);

// Number of Keymap layers a firmware uses: 2 for originals, 8 for Yrk Custom, 0 otherwise.
int LayerCountOf(FirmwareType firmwareType);

// The LayoutId that File > New sets for an original firmware, and the layout whose view draws
// it; 0 otherwise.
LayoutId LayoutOfOriginal(FirmwareType firmwareType);

// Firmware name for the status line and file names ("Gorsk v1.7", "Yrk Custom", ...).
std::string FirmwareName(FirmwareType firmwareType);

// Layout name ("Tessit Custom", "Gorsk", ...), "" for none.
std::string LayoutName(LayoutId layoutId);

// The key table that names a firmware's keys (the Yrk Custom table for anything else).
KeyTableVariant KeyTableOfFirmware(FirmwareType firmwareType);

// The layout's keyboard always has RGB light (see RgbPresetRule::Always).
bool AlwaysRgb(LayoutId layoutId);
// The edition offers the layout (its own switch is on, or it has none).
bool LayoutEnabled(const FirmwareChoice& row, const FeatureFlags& flags);
// The edition offers a layout whose keyboard always has RGB light.
bool AnyAlwaysRgbLayoutEnabled(const FeatureFlags& flags);

// The names of a firmware's keys as the main window shows them and the key map stores them:
// the firmware's table, with the LED names of the layout.
KeyNameTable FirmwareKeyNames(FirmwareType firmwareType, LayoutId layoutId, const FeatureFlags& flags);

}  // namespace keyloom
