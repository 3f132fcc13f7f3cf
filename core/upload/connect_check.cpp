/*
 * Reads what a firmware tool prints: it classifies a bootloader query's log by its first line,
 * looks for words of refused device access, and keeps the last non-empty lines of output. The
 * helpers work on string_view and keep no state.
 */
#include "core/upload/connect_check.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace keyloom {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::string_view FirstLine(std::string_view text) {
    // With no line feed, find gives npos and substr takes the whole text.
    std::string_view line = text.substr(0, text.find('\n'));
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

ConnectAnswer ClassifyConnectLog(std::string_view log) {
    if (log.empty()) return ConnectAnswer::EmptyLog;
    // A log holding only a line feed is not empty here and is classified as OtherLine.
    const std::string_view first = TrimBlanks(FirstLine(log));
    if (first == kBootloaderFoundLine) return ConnectAnswer::BootloaderFound;
    if (first == kNoDeviceLine) return ConnectAnswer::NoDevice;
    return ConnectAnswer::OtherLine;
}

bool ReportsPermissionProblem(std::string_view output) {
    static constexpr std::array<std::string_view, 4> kSigns = {
        "permission denied", "libusb_error_access", "access denied", "insufficient permissions"};
    // The output is lowered once so that the lowercase signs match any case.
    const std::string lower = Lower(output);
    return std::any_of(kSigns.begin(), kSigns.end(), [&](std::string_view sign) {
        return lower.find(sign) != std::string::npos;
    });
}

std::vector<std::string> LastLines(std::string_view text, size_t count) {
    std::vector<std::string> lines;
    size_t end = text.size();
    while (lines.size() < count && end > 0) {
        // Searching back from end - 1 skips the line feed that ended the previous pass; a text
        // ending in a line feed yields an empty last line, which the blank test drops.
        const size_t start = text.rfind('\n', end - 1);
        const size_t from = start == std::string_view::npos ? 0 : start + 1;
        std::string line(text.substr(from, end - from));
        line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
        if (!TrimBlanks(line).empty()) lines.push_back(std::move(line));
        if (start == std::string_view::npos) break;
        end = start;
    }
    // The lines were gathered newest first.
    std::reverse(lines.begin(), lines.end());
    return lines;
}

}  // namespace keyloom
