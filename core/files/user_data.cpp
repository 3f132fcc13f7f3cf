#include "core/files/user_data.h"

#include "core/files/image_file.h"
#include "core/text_util.h"

namespace keyloom {

namespace {

bool IsSixteenByteDataRecordAt(const std::string& line, int imageLine) {
    if (!IsValidRecord(line)) return false;
    const auto count = ParseHex(std::string_view(line).substr(1, 2));
    const auto address = ParseHex(std::string_view(line).substr(3, 4));
    const auto type = ParseHex(std::string_view(line).substr(7, 2));
    return count == 16 && type == 0 && address == imageLine * 16;
}

}  // namespace

FileResult ReadUserData(const std::filesystem::path& path, UserData& data) {
    std::vector<std::string> lines;
    if (FileResult r = ReadTextLines(path, lines); !r.ok()) return r;
    if (lines.empty())
        return FileResult::Failure(FileResult::Code::Empty, "\"" + path.string() + "\" is empty");
    UserData read;
    for (size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        const auto lineIndex =
            line.size() >= 6 ? ParseHex(std::string_view(line).substr(3, 3)) : std::nullopt;
        if (!lineIndex || *lineIndex < kUserDataFirstLine || *lineIndex > kUserDataLastLine)
            continue;
        if (!IsSixteenByteDataRecordAt(line, *lineIndex)) {
            const int lineNumber = static_cast<int>(i) + 1;
            return FileResult::Failure(FileResult::Code::BadRecord,
                                       "\"" + path.string() + "\" line " +
                                           std::to_string(lineNumber) +
                                           ": not a 16-byte data record of the user data",
                                       lineNumber);
        }
        // The ID record begins with the family byte 0x02 of the Yrk Custom firmwares (0xFF where
        // it was never written); program code there means the file is another firmware.
        if (*lineIndex == kUserDataFirstLine) {
            const std::string family = line.substr(9, 2);
            if (family != "02" && family != "FF" && family != "ff")
                return FileResult::Failure(FileResult::Code::NotYrkCustom,
                                           "\"" + path.string() + "\" line " +
                                               std::to_string(i + 1) +
                                               ": not the ID record of a Yrk Custom firmware",
                                           static_cast<int>(i) + 1);
        }
        read.lines.emplace_back(*lineIndex, line);
    }
    data = std::move(read);
    return FileResult::Success();
}

UserDataLoad ApplyUserData(EditorState& state, const UserData& data) {
    for (const auto& [index, line] : data.lines) state.image.SetLine(index, line);
    UserDataLoad result;
    // Files from before the macro-region marker keep their macros in the older layout; they are
    // read in the layout the marker names and written back in the current one.
    result.macrosRead = ReadStaticMacrosByMarker(state.image, state.staticMacros);
    result.macros = WriteStaticMacros(state.image, state.staticMacros);
    result.keymap = ReadKeymapFromImage(state, state.flags);
    return result;
}

}  // namespace keyloom
