#include "core/files/firmware_files.h"

#include "core/catalogue/catalogue.h"
#include "core/files/file_names.h"
#include "core/files/image_file.h"
#include "core/image/version_stamp.h"

namespace keyloom {

OpenResult OpenWholeFile(EditorState& state, std::string_view fileName) {
    OpenResult result;
    result.file = CheckFileName(fileName);
    if (!result.file.ok()) return result;
    FirmwareImage loaded;
    result.file = LoadImageFile(PathInFolder(state.programFolder, fileName), loaded);
    if (!result.file.ok()) return result;
    state.image = std::move(loaded);
    state.currentFileName = std::string(fileName);
    result.keymap = ReadKeymapFromImage(state);
    if (state.firmwareType == firmware::kYrkCustom)
        state.firmwareVersionText = ImageVersionText(state.image, state.flags, state.version);
    return result;
}

UserDataResult LoadUserDataFile(EditorState& state, std::string_view fileName) {
    UserDataResult result;
    result.file = CheckFileName(fileName);
    if (!result.file.ok()) return result;
    UserData data;
    result.file = ReadUserData(PathInFolder(state.programFolder, fileName), data);
    if (!result.file.ok()) return result;
    result.load = ApplyUserData(state, data);
    return result;
}

UserDataResult DataLoad(EditorState& state, std::string_view fileName) {
    UserDataResult result = LoadUserDataFile(state, fileName);
    if (!result.file.ok()) return result;
    StampVersion(state.image, state.flags, true, state.version);
    state.firmwareVersionText = ImageVersionText(state.image, state.flags, state.version);
    return result;
}

UserDataResult OpenUserDataInto(EditorState& state, const UserData& data) {
    UserDataResult result;
    result.load = ApplyUserData(state, data);
    StampVersion(state.image, state.flags, true, state.version);
    state.firmwareVersionText = ImageVersionText(state.image, state.flags, state.version);
    state.keymapDirty = state.macroDirty = state.rgbDirty = true;
    return result;
}

FileResult SaveFirmware(EditorState& state, std::string_view fileName) {
    if (FileResult r = CheckFileName(fileName); !r.ok()) return r;
    const FirmwareImage before = state.image;
    const auto keep = [&](FileResult failure) {
        state.image = before;
        return failure;
    };
    if (WriteKeymapToImage(state) == KeymapWriteStatus::Refused)
        return keep(FileResult::Failure(FileResult::Code::KeymapRefused,
                                        "the key map does not fit the image's key map region"));
    StampVersion(state.image, state.flags, false, state.version);
    if (FileResult r = SaveImageFile(PathInFolder(state.programFolder, fileName), state.image);
        !r.ok())
        return keep(std::move(r));
    state.currentFileName = std::string(fileName);
    state.keymapDirty = state.macroDirty = state.rgbDirty = false;
    return FileResult::Success();
}

}  // namespace keyloom
