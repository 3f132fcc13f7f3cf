#pragma once

#include <string>

#include "core/files/file_result.h"
#include "core/image/firmware_image.h"
#include "core/image/hex_record.h"

namespace keyloom {

// The line layout every image follows, checked record by record as a file is read:
// - every record before the end is a data record (type 00) of 1 to 16 bytes;
// - the records follow each other in address order without gap or overlap, from 0x0000;
// - every record holds 16 bytes at address 16 x its line index, except the short records
//   that close the image: the last line's bytes may be split into several short records (the
//   original firmwares end so), and only the end record follows them;
// - exactly one end record ":00000001FF", and it is the last line.
// A file laid out otherwise (longer records, address records, a gap) would be edited in the
// wrong place by the positional byte access, so it is refused, never misread.
class ImageLayoutCheck {
  public:
    // Takes the next line's record; false at the first problem (problem() then says which,
    // for the line index line()). A record that is not valid Intel HEX is a problem too
    // (badRecord() true).
    bool Next(const HexRecord& record);
    // After the last line: false when the end record is missing.
    bool Finish();

    int line() const { return m_problemLine; }  // 0-based index of the offending line
    const std::string& problem() const { return m_problem; }
    bool badRecord() const { return m_badRecord; }
    int linesSeen() const { return m_index; }

  private:
    bool Fail(std::string problem, bool badRecord = false);

    int m_index = 0;
    int m_next = 0;         // address the next data record must begin at
    int m_closingEnd = -1;  // after a short record: end of the last line (exclusive)
    bool m_ended = false;
    int m_problemLine = -1;
    std::string m_problem;
    bool m_badRecord = false;
};

// The check of a whole image: BadRecord (a line that is not Intel HEX) or BadLayout, the
// problem as the message and the 1-based line of the first offending line.
using ImageLayoutResult = FileResult;

// The check over lines 0..count-1 of an image.
ImageLayoutResult CheckImageLayout(const FirmwareImage& image);

// "keyloom-cli normalize IN -o OUT": what a refusal suggests to a user with a file of another
// tool's layout.
inline constexpr const char* kNormalizeHint =
    "keyloom-cli normalize IN -o OUT rewrites such a file in the program's line layout";

}  // namespace keyloom
