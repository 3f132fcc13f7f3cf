#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/catalogue/firmware_ids.h"
#include "core/feature_flags.h"
#include "core/keys/key_names.h"

namespace keyloom {

enum class PaletteId { Original, YrkCustom };

// Colour of an entry's text.
enum class PaletteText { White, WindowText };

// One label of a palette: an entry (code 0..255, clickable) or a group heading (code -1).
struct PaletteItem {
    int code = -1;
    std::string heading;  // caption of a heading; entries take theirs from the key table
    int left = 0;         // twips inside the palette's picture box
    int top = 0;
    int width = 495;
    int height = 375;
    int backRgb = 0x808080;  // 0xRRGGBB; -1 for the system window colour
    PaletteText text = PaletteText::White;
    bool alwaysHidden = false;  // placed, but never shown
};

struct PaletteLayout {
    PaletteId id = PaletteId::Original;
    std::string picture;       // picBHKeys, picYrkKeys
    std::string entryArray;    // lblKeyCode_BH, lblKeyCode_YrkCustom
    std::string headingArray;  // lblKeyCode_BH_Label, lblKeyCode_YrkCustom_Label
    int width = 0;
    int height = 0;
    std::vector<PaletteItem> items;

    const PaletteItem* Entry(int code) const;
};

const PaletteLayout& OriginalPalette();
const PaletteLayout& YrkCustomPalette();
const PaletteLayout& PaletteOf(PaletteId id);

// What the program may change on an entry after start-up.
struct PaletteEntryState {
    bool present = false;  // the palette has an entry for this code
    bool hidden = false;
    bool disabled = false;
    int width = 0;
};
using PaletteStates = std::array<PaletteEntryState, 256>;

// The state of a palette's entries as designed: every entry shown and enabled except the
// always-hidden ones.
PaletteStates InitialPaletteStates(PaletteId id);

// Result of preparing the palette for a firmware: which palette to show, which key table
// goes with it and which captions it rewrites from that table.
struct PaletteChoice {
    std::optional<PaletteId> shown;
    std::optional<KeyTableVariant> table;
    std::vector<int> recaption;
};

// Applies the firmware's and layout's rules to the entry states of the palette it shows and
// says what to show. Gorsk and Orvane: only LED entry 162, twice as wide; Tessit: 162..166;
// Nubra: 162..164; Yrk Custom: the LED, speed and lock entries by build and layout.
PaletteChoice PreparePaletteRules(FirmwareType firmwareType, LayoutId layoutId,
                                  const FeatureFlags& flags, PaletteStates& original,
                                  PaletteStates& yrkCustom);

}  // namespace keyloom
