#pragma once

#include <string>
#include <string_view>

#include "core/image/firmware_image.h"
#include "core/result.h"
#include "core/staticmacros/static_macro_store.h"

namespace keyloom {

// In its control mode a Yrk Custom keyboard types its block 0x5800..0x6FFF (static macros,
// key map, RGB presets) as 6144 pairs of hexadecimal digits.
inline constexpr int kRestoreFirst = 0x5800;
inline constexpr int kRestoreLast = 0x6FFF;
inline constexpr int kRestoreDigits = 2 * (kRestoreLast - kRestoreFirst + 1);  // 12288

enum class RestoreStatus {
    Applied,
    Empty,            // nothing but blanks and line breaks: "복원할 데이터가 없습니다."
    WrongLength,      // not 12288 characters: "데이터 확인에 실패하였습니다."
    NotHex,           // a pair is not hexadecimal; refused like a wrong length
    ImageIncomplete,  // the image has no data bytes for 0x57FF..0x6FFF
    NotCustomImage,   // no Yrk Custom ID record at 0x57F0: the block would overwrite program code
};

struct RestoreText {
    RestoreStatus status = RestoreStatus::Applied;
    std::string digits;          // the text after trimming and removing line breaks
    bool currentLayout = false;  // the text begins "5878": macros in the table layout
    int badPair = -1;            // NotHex: index of the first pair that is not hexadecimal
};

// The restore text of what the text box holds: spaces trimmed at both ends, then every line
// break removed (CR LF, and the lone LF or CR that other platforms type), then checked.
RestoreText BuildRestoreText(std::string_view boxText);

// The message stays empty: the window words each refusal from the status and the payload.
struct Restored {
    bool currentLayout = false;
    int badPair = -1;
    StaticReadResult macrosRead;      // macros that did not fit the data area
    StaticWriteResult macrosWritten;  // macros stored empty
};
using RestoreResult = Result<RestoreStatus, Restored>;

// Writes the block into the image byte for byte, then decodes the static macros in the layout
// the text names and writes them back in the table layout. Nothing is written unless the text
// and the image pass every check. The firmware ID record stays as it was; only the marker at
// 0x57FF is set. The caller then reads the key map again and redraws.
RestoreResult ApplyRestore(FirmwareImage& image, std::string_view boxText, StaticMacroStore& store);

// ApplyRestore in two steps, for a caller that reads the key map and redraws in between:
// first the checks and the block write (status Applied when written, nothing written
// otherwise), then, after an Applied block, the static macros decoded in the layout the text
// named and written back in the table layout.
RestoreResult WriteRestoreBlock(FirmwareImage& image, std::string_view boxText);
void ConvertRestoredMacros(FirmwareImage& image, StaticMacroStore& store, RestoreResult& result);

}  // namespace keyloom
