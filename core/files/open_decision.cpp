#include "core/files/open_decision.h"

#include <array>
#include <charconv>

#include "core/catalogue/catalogue.h"
#include "core/text_util.h"

namespace keyloom {

namespace {

std::optional<int> DecimalNumber(std::string_view text) {
    if (text.empty() || text.size() > 6) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

struct NamedLayout {
    std::string_view name;
    std::string_view id;
};

// Layout names in the file names of Yrk Custom files written before the ID record existed.
constexpr std::array<NamedLayout, 4> kLayoutsOfOlderNames = {{
    {"Tessit", "0201"},
    {"Hesk", "0202"},
    {"BanthCirro", "0204"},
    {"Gorsk", "0205"},
}};

bool CanTakeUserData(std::string_view id, const FeatureFlags& flags) {
    return flags.EnableYrkCustom && ChoiceByFirmwareId(id) != nullptr;
}

}  // namespace

std::optional<ProgramVersion> ParseVersionFields(std::string_view text) {
    const auto major = DecimalNumber(FieldOf(text, 1, '.'));
    const auto minor = DecimalNumber(FieldOf(text, 2, '.'));
    const auto revision = DecimalNumber(FieldOf(text, 3, '.'));
    if (!major || !minor || !revision) return std::nullopt;
    return ProgramVersion{*major, *minor, *revision};
}

bool IsOlderThan(const ProgramVersion& file, const ProgramVersion& program) {
    if (file.major != program.major) return file.major < program.major;
    if (file.minor != program.minor) return file.minor < program.minor;
    return file.revision < program.revision;
}

std::string IdFromFileName(std::string_view fileName) {
    if (FieldOf(fileName, 1, '_') != "Yrk") return {};
    const std::string layoutName = FieldOf(fileName, 4, '_');
    for (const auto& l : kLayoutsOfOlderNames)
        if (l.name == layoutName) return std::string(l.id);
    return {};
}

bool IsNameOlderThan(std::string_view fileName, const ProgramVersion& program) {
    std::string fileText;
    for (char c : FieldOf(fileName, 3, '_'))
        if (std::string_view(".vabet").find(c) == std::string_view::npos) fileText += c;
    const std::string programText = std::to_string(program.major) + std::to_string(program.minor) +
                                    std::to_string(program.revision);
    return programText > fileText;
}

OpenDecision DecideOpen(std::string_view fileId, std::string_view fileVersion,
                        std::string_view fileName, const FeatureFlags& flags,
                        const ProgramVersion& program) {
    // An ID record whose bytes were never written (FF FF) names no layout: such a file is
    // judged by its name, as one without the record is.
    const bool unwrittenId = fileId == "FFFF" || fileId == "ffff";
    // Stamp bytes never written read as "0.0.0": the file carries no stamp of its own.
    const bool unstamped = fileVersion == "0.0.0";
    const bool ownId = !fileId.empty() && !unwrittenId;
    if (ownId && !fileVersion.empty() && !unstamped) {
        if (const auto stamp = ParseVersionFields(fileVersion)) {
            // The stamp decides; the name is not looked at.
            if (IsOlderThan(*stamp, program) && CanTakeUserData(fileId, flags))
                return {OpenDecision::Kind::AskUserData, std::string(fileId), true,
                        std::string(fileVersion)};
            return {};
        }
        // Not three numbers: no stamp of this program, so the file is judged by its name.
    }
    const std::string nameVersion = FieldOf(fileName, 3, '_');
    if (ownId && unstamped) {
        // The ID record names the layout; the name can only tell that the file is older.
        if (FieldOf(fileName, 1, '_') == "Yrk" && IsNameOlderThan(fileName, program) &&
            CanTakeUserData(fileId, flags))
            return {OpenDecision::Kind::AskUserData, std::string(fileId), false, nameVersion};
        return {};
    }
    const std::string id = IdFromFileName(fileName);
    if (!id.empty() && IsNameOlderThan(fileName, program) && CanTakeUserData(id, flags))
        return {OpenDecision::Kind::AskUserData, id, false, nameVersion};
    return {};
}

}  // namespace keyloom
