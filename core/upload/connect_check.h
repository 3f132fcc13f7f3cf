#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace keyloom {

// What the bootloader query's log says, read from its first line.
enum class ConnectAnswer {
    BootloaderFound,  // "Bootloader Version: 0x00 (0)"
    NoDevice,         // "dfu-programmer: no device present."
    OtherLine,        // any other first line, an empty first line included
    EmptyLog,         // nothing at all was written
};

inline constexpr std::string_view kBootloaderFoundLine = "Bootloader Version: 0x00 (0)";
inline constexpr std::string_view kNoDeviceLine = "dfu-programmer: no device present.";

// The first line of a text: up to the first line feed, without a carriage return before it.
std::string_view FirstLine(std::string_view text);

// The first line compared, with the blanks around it removed, with the two answers the tool
// gives; the whole text is empty for EmptyLog.
ConnectAnswer ClassifyConnectLog(std::string_view log);

// Whether the tool's output tells of a device it was not allowed to open ("Permission
// denied", "LIBUSB_ERROR_ACCESS", "access denied", ...).
bool ReportsPermissionProblem(std::string_view output);

// The last count non-empty lines of a text, carriage returns removed, oldest first.
std::vector<std::string> LastLines(std::string_view text, size_t count);

}  // namespace keyloom
