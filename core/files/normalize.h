#pragma once

#include <string_view>

#include "core/files/file_result.h"
#include "core/image/firmware_image.h"

namespace keyloom {

// What NormalizeHexText did.
struct NormalizeReport {
    int records = 0;              // records read, the end record included
    int dataBytes = 0;            // bytes the data records gave
    int filledBytes = 0;          // bytes of the span no record gave, written as 0xFF
    int startRecordsDropped = 0;  // start address records (03, 05): nothing to flash, left out
    int lastAddress = -1;         // the highest address with data
};

// Reads any valid Intel HEX text whose data lies below 0x7FF0 and lays it out as an image:
// line n holds addresses n*16 .. n*16+15 from 0x0000 to the highest address with data (the last
// line as short as the data ends), bytes that no record gives are 0xFF, then the end record.
// Data records (00), the end record (01) and the extended address records (02, 04) are
// understood; start address records (03, 05) carry nothing to flash and are left out. Refused:
// a record that is not valid Intel HEX (BadRecord), any other type, records after the end
// record, no end record, no data, two records giving one address different values, data at
// 0x7FF0 or above, which an image of 2048 lines cannot hold with its end record (BadLayout).
FileResult NormalizeHexText(std::string_view text, std::string_view name, FirmwareImage& image,
                            NormalizeReport& report);

}  // namespace keyloom
