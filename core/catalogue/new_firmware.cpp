#include "core/catalogue/new_firmware.h"

#include "core/catalogue/load_template.h"
#include "core/image/version_stamp.h"

namespace keyloom {

KeymapReadStatus NewFirmware(EditorState& state, const FirmwareChoice& choice) {
    state.firmwareType = choice.firmwareType;
    state.layoutId = choice.layoutId;
    LoadTemplate(state);
    const KeymapReadStatus status = ReadKeymapFromImage(state, state.flags);
    state.NewFirmwareLoaded();
    return status;
}

bool ChangeFirmwareType(EditorState& state, FirmwareType firmwareType) {
    if (!ChoiceByFirmwareType(firmwareType)) return false;
    // The type the image already has: loading its template again would only throw away what
    // the image holds beyond the key map (macros, an opened file's own code).
    if (firmwareType == state.firmwareType) return false;
    state.firmwareType = ChoiceByFirmwareType(firmwareType)->firmwareType;
    LoadTemplate(state);
    state.FirmwareChanged();
    return true;
}

bool ChangeCustomLayout(EditorState& state, LayoutId layoutId) {
    const FirmwareChoice* choice = ChoiceByLayout(layoutId);
    if (!choice || state.firmwareType != firmware::kYrkCustom) return false;
    // The ID record holds the firmware ID as two bytes: "0206" is 0x02 0x06.
    const int number = std::stoi(choice->firmwareId.substr(2), nullptr, 16);
    if (state.image.ReadImageBytes(kIdRecordAddress, 1) != "02") return false;
    state.image.WriteImageByte(kIdRecordAddress + 1, number);
    state.ChangeLayout(choice->layoutId);
    return true;
}

}  // namespace keyloom
