#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "core/feature_flags.h"

namespace keyloom {

// The application area of the atmega32u4: below its 4 KB bootloader at 0x7000.
inline constexpr uint32_t kApplicationEnd = 0x7000;

// Outcome of checking a file before it is flashed.
struct FlashFileCheck {
    enum class Code {
        Ok,
        CannotRead,   // missing, a folder, unreadable
        TooLarge,     // far larger than any image of the application area
        BadRecord,    // not ':' and hexadecimal digits, a wrong byte count, an unknown type
        BadChecksum,  // a record whose checksum does not match
        NoEndRecord,  // the file ends without ":00000001FF"
        AfterEnd,     // records after the end record
        OutOfRange,   // data at or above kApplicationEnd (bootloader) or a bad address record
        NoData,       // no data record at all
    };

    Code code = Code::Ok;
    int line = 0;             // 1-based line of the fault, 0 when none
    uint32_t address = 0;     // first address at fault for OutOfRange
    uintmax_t fileSize = 0;   // bytes of the file
    uint32_t dataBytes = 0;   // data bytes of all data records
    uint32_t highestEnd = 0;  // one past the highest data address

    bool ok() const { return code == Code::Ok; }
};

// Reads an Intel HEX file and checks every record: format, byte count, checksum, record type
// (data, end, extended segment or linear address, start address), an end record with nothing
// but blank lines after it, and every data byte below limit. LF and CR LF line ends.
FlashFileCheck CheckFlashFile(const std::filesystem::path& path, uint32_t limit = kApplicationEnd);

// One line in English naming what is wrong with the file (empty for Ok).
std::string DescribeFlashFileProblem(const FlashFileCheck& check);

// Why the flashing tool cannot be given this bare name: it would read a name starting with "-"
// as an option and the name "STDIN" as its standard input. Empty when the name is fine.
std::string ToolArgumentProblem(std::string_view fileName);

// The firmware in the file as the editor recognises it: "Yrk Custom, Tessit Custom",
// "Gorsk v1.7", or "unknown firmware" (also for a file the editor cannot load).
std::string RecognisedFirmwareText(const std::filesystem::path& path, const FeatureFlags& flags);

}  // namespace keyloom
