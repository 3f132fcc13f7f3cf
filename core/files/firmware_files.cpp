#include "core/files/firmware_files.h"

#include <utility>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/files/file_names.h"
#include "core/files/image_file.h"
#include "core/image/version_stamp.h"

namespace keyloom {

FileResult CheckRecognisedImage(const FirmwareImage& image, const Recognition& recognition,
                                std::string_view name) {
    if (recognition.status != KeymapReadStatus::Recognised) return FileResult::Success();
    const auto missing = MissingKeymapByte(image, recognition.firmwareType);
    if (!missing) return FileResult::Success();
    const int lineNumber = *missing / 16 + 1;
    return FileResult::Failure(FileResult::Code::BadLayout,
                               QuotedName(name) + " line " + std::to_string(lineNumber) +
                                   ": the probes name " + FirmwareName(recognition.firmwareType) +
                                   ", but the file has no data byte at 0x" + HexWord(*missing) +
                                   " of its key map region, so it is not that firmware",
                               lineNumber);
}

FileResult LoadFirmwareFileInto(const std::filesystem::path& path, const FeatureFlags& flags,
                                FirmwareImage& image, Recognition& recognition,
                                Plausibility* plausibility) {
    if (FileResult r = LoadImageFile(path, image); !r.ok()) return r;
    const Recognition found = RecogniseImage(image, flags);
    if (FileResult r = CheckRecognisedImage(image, found, Utf8Of(path)); !r.ok()) return r;
    const Plausibility p = CheckPlausibility(image, found, flags);
    if (plausibility) *plausibility = p;
    if (!p.ok())
        return FileResult::Failure(FileResult::Code::Implausible,
                                   QuotedName(Utf8Of(path)) + ": " + DescribeImplausible(p));
    recognition = found;
    return FileResult::Success();
}

FileResult LoadFirmwareFile(const std::filesystem::path& path, const FeatureFlags& flags,
                            FirmwareImage& image, Recognition& recognition,
                            Plausibility* plausibility) {
    FirmwareImage loaded;
    const FileResult r = LoadFirmwareFileInto(path, flags, loaded, recognition, plausibility);
    if (r.ok()) image = std::move(loaded);
    return r;
}

OpenResult OpenWholeFile(EditorState& state, std::string_view fileName) {
    OpenResult result;
    result.Take(CheckFileName(fileName));
    if (!result.ok()) return result;
    FirmwareImage loaded;
    Recognition recognition;
    result.Take(LoadFirmwareFileInto(PathInFolder(state.programFolder, fileName), state.flags,
                                     loaded, recognition, &result.value.plausibility));
    if (!result.ok()) return result;
    result.value.keymap =
        state.OpenFile(std::move(loaded), std::string(fileName), state.flags, state.version);
    return result;
}

UserDataResult LoadUserDataFile(EditorState& state, std::string_view fileName,
                                UserDataEntry entry) {
    UserDataResult result;
    result.Take(CheckFileName(fileName));
    if (!result.ok()) return result;
    UserData data;
    result.Take(ReadUserData(PathInFolder(state.programFolder, fileName), data,
                             &result.value.plausibility));
    if (!result.ok()) return result;
    result.value.load = state.LoadUserData(data, state.flags, state.version, entry);
    return result;
}

FileResult CheckDataLoadTarget(const EditorState& state) {
    if (state.firmwareType() == firmware::kYrkCustom) return FileResult::Success();
    return FileResult::Failure(FileResult::Code::NotYrkCustom,
                               "the image being edited is not a Yrk Custom firmware; its program "
                               "code would be overwritten by the user data");
}

UserDataResult DataLoad(EditorState& state, std::string_view fileName) {
    if (FileResult r = CheckDataLoadTarget(state); !r.ok()) return UserDataResult::From(r);
    return LoadUserDataFile(state, fileName, UserDataEntry::DataLoad);
}

UserDataResult OpenUserDataInto(EditorState& state, const UserData& data) {
    UserDataResult result;
    result.value.load =
        state.LoadUserData(data, state.flags, state.version, UserDataEntry::OpenAsNew);
    return result;
}

FileResult SaveFirmware(EditorState& state, std::string_view fileName) {
    if (FileResult r = CheckFileName(fileName); !r.ok()) return r;
    FileResult result = FileResult::Success();
    state.Save(std::string(fileName), [&](FirmwareImage& image) {
        // The key-map write and the stamp touch only the key map region and the ID record line;
        // those lines are kept aside so that a failed save leaves the image as it was.
        std::vector<std::pair<int, std::string>> touched;
        const auto keepLine = [&](int line) {
            if (line >= 0 && line < kImageLineCapacity)
                touched.emplace_back(line, image.Line(line));
        };
        if (const auto region = RegionOf(state.firmwareType())) {
            const int last =
                region->base + region->stride * (region->layers - 1) + region->positions - 1;
            for (int line = region->base / 16; line <= last / 16; ++line) keepLine(line);
        }
        keepLine(kIdRecordLine);
        const auto restore = [&](FileResult failure) {
            for (auto& [line, text] : touched) image.SetLine(line, std::move(text));
            result = std::move(failure);
            return false;
        };
        if (const auto missing = MissingKeymapByte(image, state.firmwareType()))
            return restore(FileResult::Failure(
                FileResult::Code::KeymapRefused,
                "the image has no data byte at 0x" + HexWord(*missing) + " (line " +
                    std::to_string(*missing / 16 + 1) + ") of the " +
                    FirmwareName(state.firmwareType()) + " key map region; nothing was saved"));
        if (WriteKeymapToImage(image, state.firmwareType(), state.keymap()) ==
            KeymapWriteStatus::Refused)
            return restore(
                FileResult::Failure(FileResult::Code::KeymapRefused,
                                    "the key map does not fit the image's key map region"));
        StampVersion(image, state.flags, false, state.version);
        if (FileResult r = SaveImageFile(PathInFolder(state.programFolder, fileName), image);
            !r.ok())
            return restore(std::move(r));
        return true;
    });
    return result;
}

}  // namespace keyloom
