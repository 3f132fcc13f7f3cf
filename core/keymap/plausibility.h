#pragma once

#include <string>

#include "core/feature_flags.h"
#include "core/image/firmware_image.h"
#include "core/keymap/keymap_codec.h"

namespace keyloom {

// The probes of recognition look at a byte or two; any AVR program whose line 0 sits at 0000
// passes them. An image is only taken for the firmware they name when what that firmware keeps
// at its fixed places looks like it (the rules are data, in plausibility.cpp):
// - key map: at most one byte in eight of the region is a code the firmware's key table does
//   not name (the templates and the palette use named codes only; a few foreign codes come in
//   through a key map carried over from another firmware or a code given by number);
// - original firmwares: the macro record of slot 0 begins with the firmware's marker F0 0F and
//   every record's length byte is one the firmware holds (0, or even 16..254);
// - Yrk Custom: the macro-region marker at 0x57FF is 0x01 (current layout) or 0xFF (older
//   layout), and in the current layout every start and end of the static macro table lies in
//   the data area 0x5878..0x6BFF (entries whose start is below their end).
struct Plausibility {
    enum class Fault {
        None,
        ForeignKeyCodes,  // too many key map bytes that are no key code of the firmware
        NoMacroMarker,    // slot 0's macro record lacks F0 0F
        MacroLength,      // a length byte no macro record of the firmware holds
        MacroMarker,      // 0x57FF is neither 0x01 nor 0xFF
        MacroTable,       // a static macro table entry outside the data area
        MissingBytes,     // the image has no data where the firmware keeps its macros
    };
    Fault fault = Fault::None;
    FirmwareType firmwareType = firmware::kNone;  // the firmware the probes named
    int keyBytes = 0;                             // bytes of the key map region
    int foreignKeyBytes = 0;  // of them, bytes the firmware's key table does not name
    int address = 0;          // first address at fault (key map: the first foreign byte)
    int value = 0;            // the byte (or word, for MacroTable) found there

    bool ok() const { return fault == Fault::None; }
};

// Checks a recognised image against the signature of the firmware recognition named. An image
// that is not recognised, or whose key map region is not wholly there, is not looked at (ok).
Plausibility CheckPlausibility(const FirmwareImage& image, const Recognition& recognition,
                               const FeatureFlags& flags);

// The same for the user data of a Yrk Custom file (0x57F0..0x6F5F): the Yrk Custom signature
// whatever its ID bytes say (a file of a version before the ID record has FF FF there).
Plausibility CheckUserDataPlausibility(const FirmwareImage& image, const FeatureFlags& flags);

// True for a length byte some macro record of an original firmware holds.
bool IsPlausibleMacroLength(int lengthByte);

// One English line: which firmware the image resembled and why it is not taken for it.
std::string DescribeImplausible(const Plausibility& p);

}  // namespace keyloom
