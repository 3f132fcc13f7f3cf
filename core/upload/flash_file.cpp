#include "core/upload/flash_file.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/files/firmware_files.h"
#include "core/image/firmware_image.h"
#include "core/keymap/keymap_codec.h"

namespace keyloom {

namespace {

// A HEX file of the whole application area in one-byte records is about 400 KB; anything far
// larger is not a firmware for this controller and is refused before it is read.
constexpr uintmax_t kMaxFileSize = 4u << 20;

enum RecordType : int {
    kData = 0,
    kEnd = 1,
    kSegmentAddress = 2,
    kStartSegment = 3,
    kLinearAddress = 4,
    kStartLinear = 5,
};

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

bool IsBlankLine(std::string_view line) {
    return line.find_first_not_of(" \t\r") == std::string_view::npos;
}

// The bytes of a record line (after ':'), nullopt when it is not hexadecimal pairs.
std::optional<std::vector<uint8_t>> RecordBytes(std::string_view line) {
    if (line.size() < 3 || line.front() != ':' || (line.size() - 1) % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    bytes.reserve((line.size() - 1) / 2);
    for (size_t i = 1; i + 1 < line.size(); i += 2) {
        const int hi = HexDigit(line[i]);
        const int lo = HexDigit(line[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        bytes.push_back(static_cast<uint8_t>(hi * 16 + lo));
    }
    return bytes;
}

std::string Hex(uint32_t value) {
    std::ostringstream out;
    out << "0x" << std::uppercase << std::hex << value;
    return out.str();
}

}  // namespace

FlashFileCheck CheckFlashFile(const std::filesystem::path& path, uint32_t limit) {
    FlashFileCheck check;
    const auto fail = [&check](FlashFileCheck::Code code, int line, uint32_t address = 0) {
        check.code = code;
        check.line = line;
        check.address = address;
        return check;
    };
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec))
        return fail(FlashFileCheck::Code::CannotRead, 0);
    check.fileSize = std::filesystem::file_size(path, ec);
    if (ec) return fail(FlashFileCheck::Code::CannotRead, 0);
    if (check.fileSize > kMaxFileSize) return fail(FlashFileCheck::Code::TooLarge, 0);
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail(FlashFileCheck::Code::CannotRead, 0);

    uint32_t base = 0;
    bool ended = false;
    std::string text;
    int lineNumber = 0;
    while (std::getline(in, text)) {
        ++lineNumber;
        std::string_view line = text;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (IsBlankLine(line)) continue;
        if (ended) return fail(FlashFileCheck::Code::AfterEnd, lineNumber);
        const auto bytes = RecordBytes(line);
        if (!bytes || bytes->size() < 5 || bytes->size() != 5u + (*bytes)[0])
            return fail(FlashFileCheck::Code::BadRecord, lineNumber);
        unsigned sum = 0;
        for (uint8_t b : *bytes) sum += b;
        if ((sum & 0xFF) != 0) return fail(FlashFileCheck::Code::BadChecksum, lineNumber);

        const uint32_t count = (*bytes)[0];
        const uint32_t offset = (uint32_t{(*bytes)[1]} << 8) | (*bytes)[2];
        const int type = (*bytes)[3];
        const auto word = [&] { return (uint32_t{(*bytes)[4]} << 8) | (*bytes)[5]; };
        switch (type) {
            case kData: {
                if (count == 0) break;
                const uint32_t first = base + offset;
                const uint32_t end = first + count;
                if (end > limit)
                    return fail(FlashFileCheck::Code::OutOfRange, lineNumber,
                                first < limit ? limit : first);
                check.dataBytes += count;
                if (end > check.highestEnd) check.highestEnd = end;
                break;
            }
            case kEnd:
                ended = true;
                break;
            case kSegmentAddress:
                if (count != 2) return fail(FlashFileCheck::Code::BadRecord, lineNumber);
                base = word() << 4;
                break;
            case kLinearAddress:
                if (count != 2) return fail(FlashFileCheck::Code::BadRecord, lineNumber);
                base = word() << 16;
                break;
            case kStartSegment:
            case kStartLinear:
                if (count != 4) return fail(FlashFileCheck::Code::BadRecord, lineNumber);
                break;
            default:
                return fail(FlashFileCheck::Code::BadRecord, lineNumber);
        }
    }
    if (in.bad()) return fail(FlashFileCheck::Code::CannotRead, 0);
    if (!ended) return fail(FlashFileCheck::Code::NoEndRecord, 0);
    if (check.dataBytes == 0) return fail(FlashFileCheck::Code::NoData, 0);
    return check;
}

std::string DescribeFlashFileProblem(const FlashFileCheck& check) {
    const std::string at = "line " + std::to_string(check.line);
    switch (check.code) {
        case FlashFileCheck::Code::Ok:
            return {};
        case FlashFileCheck::Code::CannotRead:
            return "The file cannot be read.";
        case FlashFileCheck::Code::TooLarge:
            return "The file is far too large for a firmware of the atmega32u4.";
        case FlashFileCheck::Code::BadRecord:
            return "The file is not an Intel HEX file: " + at + " is not a valid record.";
        case FlashFileCheck::Code::BadChecksum:
            return "The file is damaged: the checksum of " + at + " does not match.";
        case FlashFileCheck::Code::NoEndRecord:
            return "The file is incomplete: it has no end record (:00000001FF).";
        case FlashFileCheck::Code::AfterEnd:
            return "The file goes on after its end record (" + at + ").";
        case FlashFileCheck::Code::OutOfRange:
            return "The file writes to " + Hex(check.address) + " (" + at +
                   "), beyond the application area below " + Hex(kApplicationEnd) +
                   "; flashing it would reach the bootloader.";
        case FlashFileCheck::Code::NoData:
            return "The file holds no data to flash.";
    }
    return {};
}

std::string ToolArgumentProblem(std::string_view fileName) {
    if (!fileName.empty() && fileName.front() == '-')
        return "The file name starts with \"-\", which the flashing tool would read as an option. "
               "Rename the file.";
    if (fileName == "STDIN")
        return "The flashing tool reads the name \"STDIN\" as its standard input, not as a file. "
               "Rename the file.";
    return {};
}

std::string RecognisedFirmwareText(const std::filesystem::path& path, const FeatureFlags& flags) {
    FirmwareImage image;
    Recognition r;
    // An image that only resembles a firmware (LoadFirmwareFile refuses it) is none.
    if (!LoadFirmwareFile(path, flags, image, r).ok()) return "unknown firmware";
    if (r.firmwareType == firmware::kNone) return "unknown firmware";
    std::string text = FirmwareName(r.firmwareType);
    if (r.firmwareType == firmware::kYrkCustom && !LayoutName(r.layoutId).empty())
        text += ", " + LayoutName(r.layoutId);
    return text;
}

}  // namespace keyloom
