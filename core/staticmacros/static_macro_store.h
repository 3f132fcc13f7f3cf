#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/image/firmware_image.h"
#include "core/keys/key_names.h"
#include "core/macros/macro_kind.h"
#include "core/result.h"

namespace keyloom {

// The Yrk Custom static macro region. The marker at 0x57FF tells the layout: 0x01 for the
// table layout below, 0xFF for the older layout of twenty 256-byte slots.
inline constexpr int kStaticMacroCount = 20;
inline constexpr int kStaticMarkerAddress = 0x57FF;
inline constexpr int kStaticMarkerCurrent = 0x01;
inline constexpr int kStaticTableAddress = 0x5800;  // start and end word of macro i at +4i
inline constexpr int kStaticDelayAddress = 0x5850;
inline constexpr int kStaticLoopAddress = 0x5864;
inline constexpr int kStaticDataStart = 0x5878;
inline constexpr int kStaticDataLast = 0x6BFF;  // the key map region begins at 0x6C00
inline constexpr int kStaticDataCapacity = kStaticDataLast - kStaticDataStart + 1;  // 5000
inline constexpr int kOlderSlotSize = 256;  // older layout: delay byte, then 255 data bytes

// One static macro: KeyCodes of the Yrk Custom table (never 0xFF), its delay in 10 ms units
// (0..250) and its loop flag (1 repeats, 0 plays once).
struct StaticMacro {
    std::vector<std::uint8_t> data;
    int delay = 0;
    int loop = 0;

    int Length() const { return static_cast<int>(data.size()); }
    bool operator==(const StaticMacro&) const = default;
};

// The twenty static macros in memory ("SM 1" .. "SM 20").
struct StaticMacroStore {
    std::array<StaticMacro, kStaticMacroCount> entries{};

    // Sum of the lengths of all entries; at most 5000 fit the data area.
    int TotalLength() const;
    bool operator==(const StaticMacroStore&) const = default;
};

// A read always succeeds (its one status); what it had to leave out is in the payload, and the
// windows word it from there.
enum class StaticReadStatus { Read };
struct StaticMacrosRead {
    // Macros emptied because they did not fit the 5000-byte data area after the ones before
    // them (whole macros are kept in index order while they fit).
    std::vector<int> dropped;
    // Current layout: entries whose table pointed outside the data area; only the bytes
    // inside the area were taken.
    std::vector<int> clipped;
};
using StaticReadResult = Result<StaticReadStatus, StaticMacrosRead>;

// The numbers the user knows the macros by ("SM 1".."SM 20") for store indices 0..19; every
// report of dropped, clipped or emptied macros shows these.
std::vector<int> StaticMacroNumbers(const std::vector<int>& indices);

// Fills the store from the image in the current (table) layout.
StaticReadResult ReadStaticMacros(const FirmwareImage& image, StaticMacroStore& store);

// Fills the store from the image in the older layout (loop flags become 0).
StaticReadResult ReadStaticMacrosOlder(const FirmwareImage& image, StaticMacroStore& store);

// The decoder the marker at 0x57FF asks for: the older layout when it is 0xFF.
bool ImageHasOlderStaticLayout(const FirmwareImage& image);
StaticReadResult ReadStaticMacrosByMarker(const FirmwareImage& image, StaticMacroStore& store);

enum class StaticWriteStatus {
    Written,
    TooLarge,         // the macros add up to more than 5000 bytes; nothing written
    InvalidEntry,     // a delay or loop outside 0..255, or a 0xFF data byte; nothing written
    ImageIncomplete,  // the image has no data bytes for some address of 0x57FF..0x6BFF; nothing
                      // written
};

struct StaticMacrosWritten {
    int totalLength = 0;
    // Macros of exactly one byte: the table cannot tell them from empty ones, so they were
    // stored empty. Editors refuse such macros before they reach the store.
    std::vector<int> storedEmpty;
    std::vector<int> invalid;  // entries behind InvalidEntry
};
using StaticWriteResult = Result<StaticWriteStatus, StaticMacrosWritten>;

// Writes the whole store into the image in the current layout and sets the marker. Nothing is
// ever written outside 0x57FF..0x6BFF.
StaticWriteResult WriteStaticMacros(FirmwareImage& image, const StaticMacroStore& store);

// Editor conversions. The table is the Yrk Custom KeyNameTable.

struct StaticTextEncoding {
    std::vector<std::uint8_t> bytes;
    // Characters that no key types (a Hangul syllable, say), in text order. They are left out
    // of bytes; an editor refuses the text when this is not empty.
    std::vector<std::string> unmapped;
};

// A typed text as KeyCodes, with "Shift/L" (151) pressed and released around shifted strokes.
// CR LF, a lone LF and a lone CR each are one Enter stroke; a tab is the Tab key.
StaticTextEncoding EncodeStaticText(const KeyNameTable& table, std::string_view text);

// Number of bytes EncodeStaticText gives for the text.
int StaticTextSize(const KeyNameTable& table, std::string_view text);

struct StaticItemsEncoding {
    std::vector<std::uint8_t> bytes;
    // Indices of items whose names the table does not hold (or that name 0xFF "Empty"); they
    // are left out of bytes, and an editor refuses the list when this is not empty.
    std::vector<int> unknown;
};

// One byte per item: the code of the item's whole name.
StaticItemsEncoding EncodeStaticItems(const KeyNameTable& table,
                                      const std::vector<std::string>& items);

// What the static macro editor shows for a macro's bytes.
DecodedMacro DecodeStaticMacro(const KeyNameTable& table, const std::vector<std::uint8_t>& bytes);

}  // namespace keyloom
