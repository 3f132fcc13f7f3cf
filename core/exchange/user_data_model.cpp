/*
 * Reads and writes the stored user data of a firmware image and gathers it into a UserDataModel.
 * UserDataOf is the entry point: it takes the in-memory key map from the document and reads the
 * rest from the image. For Yrk Custom that is the ID record, stamp, static macros and RGB presets;
 * for other recognised types it is every macro record, read through ReadMacroRecord.
 * WriteMacroRecord is the inverse of ReadMacroRecord for one slot, and RecordStart gives both the
 * same record address.
 */
#include "core/exchange/user_data_model.h"

#include <algorithm>

#include "core/catalogue/catalogue.h"
#include "core/image/image_bytes.h"
#include "core/image/version_stamp.h"
#include "core/keys/key_names.h"
#include "core/macros/macro_records.h"

namespace keyloom {

namespace {

// The firmware type must have a macro record base, since the optional is dereferenced; records lie
// kMacroSlotStride bytes apart, so slot 2 starts two strides past the base.
int RecordStart(FirmwareType firmwareType, int slot) {
    return *MacroRecordBase(firmwareType) + kMacroSlotStride * slot;
}

}  // namespace

MacroRecordData ReadMacroRecord(const FirmwareImage& image, FirmwareType firmwareType, int slot) {
    const int start = RecordStart(firmwareType, slot);
    MacroRecordData data;
    data.lengthByte = image.ReadByte(start + kMacroLengthOffset);
    const auto bytes = ReadDataBytes(image, start + kMacroDataOffset,
                                     start + kMacroDataOffset + 2 * kMacroPairCount - 1);
    // Pairs the length byte counts, and any stored after them that are not empty.
    int count = std::clamp((data.lengthByte - kMacroDataOffset) / 2, 0, kMacroPairCount);
    // Extends the count to the last non-empty pair. If the length byte counts 3 pairs but pair 5
    // is non-zero, count becomes 6, so the empty pairs 3 and 4 are kept as (0, 0).
    for (int p = count; p < kMacroPairCount; ++p)
        if (bytes[static_cast<size_t>(2 * p)] != 0 || bytes[static_cast<size_t>(2 * p + 1)] != 0)
            count = p + 1;
    for (int p = 0; p < count; ++p)
        data.pairs.emplace_back(bytes[static_cast<size_t>(2 * p)],
                                bytes[static_cast<size_t>(2 * p + 1)]);
    return data;
}

bool WriteMacroRecord(FirmwareImage& image, FirmwareType firmwareType, int slot,
                      const MacroRecordData& data) {
    const int start = RecordStart(firmwareType, slot);
    const int lengthAddress = start + kMacroLengthOffset;
    const int first = start + kMacroDataOffset;
    const int last = first + 2 * kMacroPairCount - 1;
    // Both the length byte and the whole pair area are checked before any write, so a false return
    // leaves the image untouched.
    if (!HasDataBytes(image, lengthAddress, lengthAddress) || !HasDataBytes(image, first, last))
        return false;
    std::vector<std::uint8_t> bytes(2 * kMacroPairCount, 0);
    // Pairs past kMacroPairCount are dropped, and each value keeps only its low 8 bits.
    for (size_t p = 0; p < data.pairs.size() && p < static_cast<size_t>(kMacroPairCount); ++p) {
        bytes[2 * p] = static_cast<std::uint8_t>(data.pairs[p].first);
        bytes[2 * p + 1] = static_cast<std::uint8_t>(data.pairs[p].second);
    }
    image.WriteImageByte(lengthAddress, data.lengthByte);
    return WriteDataBytes(image, first, bytes);
}

std::string StampText(const std::vector<std::uint8_t>& stamp) {
    // The stamp spells the version in KeyCodes of the Yrk Custom table; an unstamped image holds
    // 0xFF there, which ends the text at once.
    static const KeyNameTable table =
        LoadKeyNames(KeyTableVariant::YrkCustom, FeatureFlags{}, layout::kNone);
    std::string text;
    for (const std::uint8_t code : stamp) {
        // The table is loaded once with default flags and no layout, so the stamp text does not
        // depend on the edition.
        const std::string& name = table[code];
        // Compares names rather than codes, so any code whose name equals that of code 0 or 255
        // also ends the text.
        if (name == table[0] || name == table[255]) break;
        text += name;
    }
    return text;
}

std::optional<UserDataModel> UserDataOf(const Document& document) {
    const auto region = RegionOf(document.firmwareType());
    // nullopt until the key map has been read, even for a recognised firmware.
    if (!region || !document.keymapLoaded()) return std::nullopt;
    UserDataModel model;
    model.firmwareType = document.firmwareType();
    model.layoutId = document.layoutId();
    model.layerCount = region->layers;
    model.positionCount = region->positions;
    model.keymap = document.keymap();
    const FirmwareImage& image = document.image();
    if (document.firmwareType() == firmware::kYrkCustom) {
        model.firmwareId = image.ReadImageBytes(kIdRecordAddress, 2);
        model.stamp = ReadDataBytes(image, kStampFirst, kStampLast);
        StaticMacroStore store;
        ReadStaticMacrosByMarker(image, store);
        model.staticMacros = store;
        model.rgb = ReadRgbPresets(image);
    } else {
        for (int slot = 0; slot < kMacroSlotCount; ++slot)
            model.macros.push_back(ReadMacroRecord(image, document.firmwareType(), slot));
    }
    return model;
}

}  // namespace keyloom
