#include "core/image/version_stamp.h"

#include <fstream>
#include <functional>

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
    static const KeyNameTable table = LoadKeyNames(KeyTableVariant::YrkCustom, FeatureFlags{}, 0);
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

bool IsUnstamped(const FirmwareImage& image) {
    const std::string& line = image.Line(kIdRecordLine);
    return line.size() >= 21 && line.substr(13, 8) == "FFFFFFFF";
}

// Calls onLine for each line of the file whose address field is "57F0" until it returns false.
void ForEachIdLine(const std::filesystem::path& file,
                   const std::function<bool(const std::string&)>& onLine) {
    std::ifstream in(file, std::ios::binary);
    std::string line;
    while (in && std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() >= 7 && line.substr(3, 4) == "57F0" && !onLine(line)) return;
    }
}

}  // namespace

void StampVersion(FirmwareImage& image, const FeatureFlags& flags, bool force,
                  const ProgramVersion& version) {
    if (!force && image.ReadImageBytes(kStampAddress, 1) != "FF") return;
    int address = kStampAddress;
    image.WriteImageByte(address++, version.major + 29);
    image.WriteImageByte(address++, kDot);
    image.WriteImageByte(address++, version.minor + 29);
    image.WriteImageByte(address++, kDot);
    const int r = version.revision;
    const int digits[] = {r / 1000, (r % 1000) / 100, (r % 100) / 10, r % 10};
    bool started = false;
    for (int d : digits) {
        if (d == 0 && !started) continue;
        started = true;
        image.WriteImageByte(address++, DigitCode(d));
    }
    if (flags.RgbBuild)
        for (int code : {kDot, 21, 10, 5}) image.WriteImageByte(address++, code);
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
    ForEachIdLine(file, [&](const std::string& line) {
        id = line.size() >= 13 ? line.substr(9, 4) : line.substr(std::min<size_t>(9, line.size()));
        return false;
    });
    return id;
}

std::string ReadFileVersion(const std::filesystem::path& file) {
    std::string version;
    ForEachIdLine(file, [&](const std::string& line) {
        if (line.size() >= 21 && line.substr(13, 8) == "FFFFFFFF") {
            version = "0.0.0";
            return false;
        }
        std::string bytes = line.size() > 13 ? line.substr(13, 16) : std::string();
        while (bytes.size() < 16) bytes += "00";
        version = DecodeStamp(bytes);
        return true;
    });
    return version;
}

}  // namespace keyloom
