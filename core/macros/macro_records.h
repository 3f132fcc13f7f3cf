#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/catalogue/firmware_ids.h"
#include "core/image/firmware_image.h"
#include "core/keys/key_names.h"
#include "core/macros/macro_kind.h"
#include "core/result.h"

namespace keyloom {

// The original firmwares keep twelve macro records 512 bytes apart. A record holds a length
// byte at +2 (16 + 2 x stored pairs) and 119 pairs of (HID modifier byte, KeyCode) from +16.
inline constexpr int kMacroSlotCount = 12;
inline constexpr int kMacroSlotStride = 512;
inline constexpr int kMacroPairCount = 119;
inline constexpr int kMacroLengthOffset = 2;
inline constexpr int kMacroDataOffset = 16;

// Start of slot 0's record: 0x00B0 for Gorsk, Tessit and Nubra, 0x039C for Orvane; nullopt
// for a firmware without macro records.
std::optional<int> MacroRecordBase(FirmwareType firmwareType);

// The modifier names of the bits 1, 2, 4, ..., 128 of a modifier byte.
inline constexpr std::string_view kModifierNames[8] = {"Ctrl/L", "Shift/L", "Alt/L", "Gui/L",
                                                       "Ctrl/R", "Shift/R", "Alt/R", "Gui/R"};

// Names of the bits set in modifier, from 128 down to 1, joined by ","; "" for 0.
std::string ModifierText(int modifier);

// One action item: the modifier text, "," when both it and code are not empty, the code's name.
std::string ActionItemText(const KeyNameTable& table, int modifier, int code);

enum class MacroStatus {
    Done,
    UnsupportedFirmware,  // no macro records in this firmware; nothing read or written
    BadSlot,              // slot outside 0..11
    TooLong,              // more than 119 strokes or items; nothing written
    UnmappedCharacters,   // text characters that no key types; nothing written
    UnknownNames,         // item names no table holds; nothing written
    ImageIncomplete,      // the image has no data bytes for the record; nothing written
};

// The message stays empty: the editor and the CLI name the characters or items of the payload.
struct MacroWritten {
    int strokes = 0;                    // strokes or items of the macro
    std::vector<std::string> unmapped;  // UnmappedCharacters: the characters, in text order
    std::vector<int> unknownItems;      // UnknownNames: indices of the items
};
using MacroWriteResult = Result<MacroStatus, MacroWritten>;

// Writes a typed text as strokes: upper case and shifted symbols with left Shift, CR LF (or a
// lone LF or CR) as Enter, a tab as Tab. All 119 pairs and the length byte are written.
MacroWriteResult WriteTextMacro(FirmwareImage& image, FirmwareType firmwareType, int slot,
                                std::string_view text, const KeyNameTable& table);

// Writes action items, one pair per item. Item names are looked up in names (the table that
// named the items), then in alsoNames when given; a missing name refuses the whole write.
// An item for the comma key ("," or "Shift/L,,") writes the comma key.
MacroWriteResult WriteActionMacro(FirmwareImage& image, FirmwareType firmwareType, int slot,
                                  const std::vector<std::string>& items, const KeyNameTable& names,
                                  const KeyNameTable* alsoNames = nullptr);

struct MacroRead {
    DecodedMacro macro;
    // Pairs whose KeyCode has no name in the table: their items cannot name the key.
    std::vector<int> unnamedPairs;
};
using MacroReadResult = Result<MacroStatus, MacroRead>;

// Decodes a slot into its text, its items (named with table) and the kind it looks like.
MacroReadResult ReadMacro(const FirmwareImage& image, FirmwareType firmwareType, int slot,
                          const KeyNameTable& table);

}  // namespace keyloom
