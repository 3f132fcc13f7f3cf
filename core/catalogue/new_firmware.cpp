#include "core/catalogue/new_firmware.h"

#include "core/catalogue/template_set.h"

namespace keyloom {

namespace {

const TemplateSet& TemplatesOf(const EditorState& state) {
    return state.templates ? *state.templates : TemplateSet::Builtin();
}

}  // namespace

KeymapReadStatus NewFirmware(EditorState& state, const FirmwareChoice& choice) {
    return state.LoadNewFirmware(choice.firmwareType, choice.layoutId, state.flags,
                                 TemplatesOf(state));
}

bool ChangeFirmwareType(EditorState& state, FirmwareType firmwareType) {
    const FirmwareChoice* choice = ChoiceByFirmwareType(firmwareType);
    if (!choice) return false;
    // The type the image already has: loading its template again would only throw away what
    // the image holds beyond the key map (macros, an opened file's own code).
    if (firmwareType == state.firmwareType()) return false;
    state.SwitchFirmwareType(choice->firmwareType, state.flags, TemplatesOf(state));
    return true;
}

bool ChangeCustomLayout(EditorState& state, LayoutId layoutId) {
    const FirmwareChoice* choice = ChoiceByLayout(layoutId);
    if (!choice || state.firmwareType() != firmware::kYrkCustom) return false;
    // The ID record holds the firmware ID as two bytes: "0206" is 0x02 0x06.
    const int number = std::stoi(choice->firmwareId.substr(2), nullptr, 16);
    return state.ChangeCustomLayout(choice->layoutId, number);
}

}  // namespace keyloom
