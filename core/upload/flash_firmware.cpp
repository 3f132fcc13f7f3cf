#include "core/upload/flash_firmware.h"

#include "core/catalogue/catalogue.h"
#include "core/files/firmware_files.h"

namespace keyloom {

std::string FirmwareProblem(const std::filesystem::path& path, const FeatureFlags& flags) {
    FirmwareImage image;
    Recognition recognition;
    const FileResult r = LoadFirmwareFile(path, flags, image, recognition);
    if (!r.ok()) return "The file is not a firmware image of this editor: " + r.message + ".";
    if (recognition.firmwareType == firmware::kNone)
        return "The file is not one of the firmwares this editor knows.";
    return {};
}

}  // namespace keyloom
