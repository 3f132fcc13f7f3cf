#include "core/keymap/keymap_codec.h"

#include "core/catalogue/catalogue.h"
#include "core/image/version_stamp.h"
#include "core/text_util.h"

namespace keyloom {

Recognition RecogniseImage(const FirmwareImage& image, const FeatureFlags& flags) {
    const std::string& line0 = image.Line(0);
    const auto address0 =
        line0.size() >= 7 ? ParseHex(std::string_view(line0).substr(3, 4)) : std::nullopt;
    if (!address0) return {KeymapReadStatus::Malformed, firmware::kNone, layout::kNone};

    const std::string id = image.ReadImageBytes(kIdRecordAddress, 2);
    if (flags.EnableYrkCustom) {
        if (const FirmwareChoice* c = ChoiceByFirmwareId(id))
            return {KeymapReadStatus::Recognised, firmware::kYrkCustom, c->layoutId};
    }
    if (*address0 != 0 || !flags.EnableOriginalFirmwares)
        return {KeymapReadStatus::NotRecognised, firmware::kNone, layout::kNone};

    FirmwareType type = firmware::kTessit;
    if (image.ReadImageBytes(0x039C, 2) == "F00F")
        type = firmware::kOrvane;
    else if (image.ReadImageBytes(0x18D0, 1) == "00")
        type = firmware::kNubra;
    else if (image.ReadImageBytes(0x1910, 1) == "00")
        type = firmware::kGorsk;
    return {KeymapReadStatus::Recognised, type, LayoutOfOriginal(type)};
}

KeymapReadStatus ReadKeymapFromImage(Document& state, const FeatureFlags& flags) {
    const Recognition r = RecogniseImage(state.image, flags);
    if (r.status == KeymapReadStatus::Malformed) return r.status;
    if (r.status == KeymapReadStatus::NotRecognised) {
        state.firmwareType = firmware::kNone;
        return r.status;
    }
    const auto region = RegionOf(r.firmwareType);
    // Every byte must read as hexadecimal before anything changes.
    Keymap keymap = state.keymap;
    for (int j = 0; j < region->layers; ++j) {
        for (int i = 0; i < region->positions; ++i) {
            const auto value =
                ParseHex(state.image.ReadImageBytes(region->base + region->stride * j + i, 1));
            if (!value) return KeymapReadStatus::Malformed;
            keymap[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                (j == 7 && *value == 0xFF) ? 0 : *value;
        }
    }
    state.firmwareType = r.firmwareType;
    state.layoutId = r.layoutId;
    state.keymap = keymap;
    state.keymapLoaded = true;
    return KeymapReadStatus::Recognised;
}

KeymapWriteStatus WriteKeymapToImage(Document& state) {
    const auto region = RegionOf(state.firmwareType);
    if (!region) return KeymapWriteStatus::NothingToWrite;
    for (int j = 0; j < region->layers; ++j)
        for (int i = 0; i < region->positions; ++i)
            if (!state.image.WriteImageByte(
                    region->base + region->stride * j + i,
                    state.keymap[static_cast<size_t>(i)][static_cast<size_t>(j)]))
                return KeymapWriteStatus::Refused;
    return KeymapWriteStatus::Written;
}

}  // namespace keyloom
