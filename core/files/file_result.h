#pragma once

#include "core/result.h"

namespace keyloom {

// Outcome of a file operation. The message is one line naming the file (and the line, for a
// bad record); windows put their own headline above it.
enum class FileStatus {
    Ok,
    BadName,     // not a plain name in the program's folder
    CannotRead,  // missing, unreadable, or a folder that cannot be listed
    Empty,       // no lines
    TooLarge,    // more lines than an image holds
    BadRecord,   // a line that is not an Intel HEX record
    BadLayout,   // valid Intel HEX, but not laid out as an image (record types, lengths,
                // addresses), or without lines the firmware needs: "형식이 맞지 않습니다."
    NotYrkCustom,   // user data asked of a file whose 0x57F0 line is another firmware's
    CannotWrite,    // temporary file, flush or rename failed; the target is untouched
    KeymapRefused,  // a key map byte could not be written into the image
    Implausible,    // recognised by the probes, but not laid out as that firmware keeps its
                    // key map and macros (an AVR program of another kind)
};

// line: the 1-based line of the file for BadRecord, BadLayout and NotYrkCustom, else 0.
using FileResult = Result<FileStatus>;

}  // namespace keyloom
