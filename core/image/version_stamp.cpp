#include "core/image/version_stamp.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "core/files/image_file.h"
#include "core/image/hex_record.h"
#include "core/image/image_bytes.h"
#include "core/keys/key_names.h"
#include "core/text_util.h"

namespace keyloom {

namespace {

constexpr int kDot = 55;

int DigitCode(int digit) {
    return digit == 0 ? 39 : digit + 29;
}

// Decodes stamp bytes (hex text) through the Yrk Custom names, stopping before the first byte
// named " " or "Empty"; codes without a name add nothing.
std::string DecodeStamp(const std::string& hexBytes) {
    static const KeyNameTable table =
        LoadKeyNames(KeyTableVariant::YrkCustom, FeatureFlags{}, layout::kNone);
    std::string out;
    for (size_t i = 0; i + 1 < hexBytes.size(); i += 2) {
        const int code = ParseHex(std::string_view(hexBytes).substr(i, 2)).value_or(0);
        const std::string& name = table[static_cast<size_t>(code)];
        if (name == table[0] || name == table[255]) break;
        out += name;
    }
    return out;
}

std::string ProgramVersionText(const FeatureFlags& flags, const ProgramVersion& version) {
    return version.Text() + (flags.RgbBuild ? ".RGB" : "");
}

// The four bytes 0x57F2..0x57F5 all 0xFF, compared by value (a file may write "ff").
bool IsUnstamped(const FirmwareImage& image) {
    for (int a = kStampAddress; a < kStampAddress + 4; ++a)
        if (image.ReadByte(a) != 0xFF) return false;
    return true;
}

// Calls onLine for each record of the file whose address is written "57F0" until it returns
// false. A lower-case "57f0" does not count: the program writes upper case. The lines are
// looked at in the text as read (split as SplitLines splits them, without a copy of each), and
// only a line with those four characters in its address is parsed.
void ForEachIdLine(const std::filesystem::path& file,
                   const std::function<bool(const HexRecord&)>& onLine) {
    std::string text;
    if (!ReadSmallFile(file, kLargestImageFile, text).ok()) return;
    const std::string_view all = text;
    for (size_t start = 0; start < all.size();) {
        size_t end = all.find('\n', start);
        const size_t next = end == std::string_view::npos ? all.size() : end + 1;
        if (end == std::string_view::npos) end = all.size();
        if (end > start && all[end - 1] == '\r') --end;
        const std::string_view line = all.substr(start, end - start);
        start = next;
        if (line.size() < 7 || line.substr(3, 4) != "57F0") continue;
        const HexRecord record = HexRecord::Parse(line);
        if (record.AddressDigits() == "57F0" && !onLine(record)) return;
    }
}

// The hex digits of data bytes from..from+count-1 of a record, "00" for a missing one.
std::string RecordBytes(const HexRecord& record, int from, int count) {
    std::string out;
    for (int k = from; k < from + count; ++k) {
        const int byte = record.Byte(k);
        out += byte < 0 ? std::string("00") : HexByte(byte);
    }
    return out;
}

}  // namespace

void StampVersion(FirmwareImage& image, const FeatureFlags& flags, bool force,
                  const ProgramVersion& version) {
    if (!force && image.ReadByte(kStampAddress) != 0xFF) return;
    std::vector<std::uint8_t> stamp;
    stamp.push_back(static_cast<std::uint8_t>(version.major + 29));
    stamp.push_back(kDot);
    stamp.push_back(static_cast<std::uint8_t>(version.minor + 29));
    stamp.push_back(kDot);
    const int r = version.revision;
    const int digits[] = {r / 1000, (r % 1000) / 100, (r % 100) / 10, r % 10};
    bool started = false;
    for (int d : digits) {
        if (d == 0 && !started) continue;
        started = true;
        stamp.push_back(static_cast<std::uint8_t>(DigitCode(d)));
    }
    if (flags.RgbBuild)
        for (int code : {kDot, 21, 10, 5}) stamp.push_back(static_cast<std::uint8_t>(code));
    // One rebuild of the ID record line where it holds every byte; otherwise byte by byte, so
    // that the bytes it has are written as the byte writer writes them.
    if (WriteDataBytes(image, kStampAddress, stamp)) return;
    int address = kStampAddress;
    for (const std::uint8_t byte : stamp) image.WriteImageByte(address++, byte);
}

std::string ImageVersionText(FirmwareImage& image, const FeatureFlags& flags,
                             const ProgramVersion& version) {
    if (IsUnstamped(image)) {
        StampVersion(image, flags, true, version);
        return ProgramVersionText(flags, version);
    }
    return DecodeStamp(image.ReadImageBytes(kStampAddress, 14));
}

std::string PeekImageVersionText(const FirmwareImage& image) {
    if (IsUnstamped(image)) return {};
    return DecodeStamp(image.ReadImageBytes(kStampAddress, 14));
}

std::string ReadFileId(const std::filesystem::path& file) {
    std::string id;
    ForEachIdLine(file, [&](const HexRecord& record) {
        const std::string_view text = record.text();
        id = std::string(text.substr(std::min<size_t>(9, text.size()), 4));
        return false;
    });
    return id;
}

std::string ReadFileVersion(const std::filesystem::path& file) {
    std::string version;
    ForEachIdLine(file, [&](const HexRecord& record) {
        bool unstamped = true;
        for (int k = 2; k < 6; ++k) unstamped = unstamped && record.Byte(k) == 0xFF;
        if (unstamped) {
            version = "0.0.0";
            return false;
        }
        version = DecodeStamp(RecordBytes(record, 2, 8));
        return true;
    });
    return version;
}

bool HasCustomIdRecord(const FirmwareImage& image) {
    constexpr int kCustomFamily = 0x02;
    return image.ReadByte(kIdRecordAddress) == kCustomFamily;
}

}  // namespace keyloom
