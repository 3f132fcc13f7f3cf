#include "core/files/file_names.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

#include "core/catalogue/catalogue.h"

namespace keyloom {

namespace {

char LowerAscii(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Bytes compare as unsigned, so that names in other scripts (UTF-8 bytes 0x80 and up) follow
// the Latin ones instead of preceding them.
bool LessByte(char x, char y) {
    return static_cast<unsigned char>(LowerAscii(x)) < static_cast<unsigned char>(LowerAscii(y));
}

bool HasHexExtension(const std::string& name) {
    if (name.size() <= 4) return false;
    std::string ext = name.substr(name.size() - 4);
    std::transform(ext.begin(), ext.end(), ext.begin(), LowerAscii);
    return ext == ".hex";
}

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    const bool less =
        std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), LessByte);
    const bool greater =
        std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), LessByte);
    return less || (!greater && a < b);  // names equal but for case: a fixed order
}

std::string TwoDigits(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
    return buffer;
}

// The prefix of a saved file's name for each firmware type.
std::string PrefixOf(int firmwareType, int layoutId, const FeatureFlags& flags,
                     const ProgramVersion& version) {
    if (firmwareType != firmware::kYrkCustom) {
        const FirmwareFacts* f = FactsOfFirmware(firmwareType);
        return f ? f->fileNamePrefix : "";
    }
    std::string prefix = "Yrk_Custom_v" + version.Text() + "_";
    if (const FirmwareChoice* c = ChoiceByLayout(layoutId); c && !c->fileNameName.empty())
        prefix += c->fileNameName + "_";
    if (flags.RgbBuild) prefix += "RGB_";
    if (flags.Clock16MHz) prefix += "16MHz_";
    return prefix;
}

}  // namespace

FileResult CheckFileName(std::string_view name) {
    const auto refuse = [&](const std::string& why) {
        return FileResult::Failure(FileResult::Code::BadName,
                                   "\"" + std::string(name) + "\": " + why);
    };
    if (name.empty()) return refuse("no file name");
    if (name.find('/') != name.npos || name.find('\\') != name.npos)
        return refuse("a file name without folder is needed");
    if (name.find("..") != name.npos || name == ".")
        return refuse("\"..\" is not allowed in a file name");
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')))
        return refuse("a drive is not allowed in a file name");
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            return refuse("control characters are not allowed in a file name");
    return FileResult::Success();
}

std::filesystem::path PathInFolder(const std::filesystem::path& folder, std::string_view name) {
    return folder / std::filesystem::path(std::string(name));
}

FileResult ListHexFiles(const std::filesystem::path& folder, std::vector<std::string>& names) {
    names.clear();
    std::error_code ec;
    std::filesystem::directory_iterator it(folder, ec);
    const auto unreadable = [&] {
        names.clear();
        return FileResult::Failure(FileResult::Code::CannotRead,
                                   "cannot list the folder \"" + folder.string() + "\"" +
                                       (ec ? ": " + ec.message() : std::string()));
    };
    if (ec) return unreadable();
    for (; it != std::filesystem::directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        const std::string name = it->path().filename().string();
        if (HasHexExtension(name) && !it->is_directory(typeError)) names.push_back(name);
    }
    if (ec) return unreadable();
    std::sort(names.begin(), names.end(), LessIgnoringCase);
    return FileResult::Success();
}

std::string ProposedFileName(int firmwareType, int layoutId, const FeatureFlags& flags,
                             const ProgramVersion& version, const SaveMoment& when) {
    return PrefixOf(firmwareType, layoutId, flags, version) + std::to_string(when.year) +
           TwoDigits(when.month) + TwoDigits(when.day) + "_" + TwoDigits(when.hour) +
           TwoDigits(when.minute) + TwoDigits(when.second) + ".hex";
}

}  // namespace keyloom
