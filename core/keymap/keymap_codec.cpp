#include "core/keymap/keymap_codec.h"

#include <cstdint>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/image/hex_record.h"
#include "core/image/image_bytes.h"
#include "core/image/version_stamp.h"

namespace keyloom {

Recognition RecogniseImage(const FirmwareImage& image, const FeatureFlags& flags) {
    const HexRecord line0 = HexRecord::Parse(image.Line(0));
    if (!line0.HasHeader()) return {KeymapReadStatus::Malformed, firmware::kNone, layout::kNone};
    const int address0 = line0.address();

    // The probes compare byte values, so that a file written in lower case reads the same.
    const std::string id =
        HexByte(image.ReadByte(kIdRecordAddress)) + HexByte(image.ReadByte(kIdRecordAddress + 1));
    if (flags.EnableYrkCustom) {
        if (const FirmwareChoice* c = ChoiceByFirmwareId(id))
            return {KeymapReadStatus::Recognised, firmware::kYrkCustom, c->layoutId};
    }
    if (address0 != 0 || !flags.EnableOriginalFirmwares)
        return {KeymapReadStatus::NotRecognised, firmware::kNone, layout::kNone};

    FirmwareType type = firmware::kTessit;
    if (image.ReadByte(0x039C) == 0xF0 && image.ReadByte(0x039D) == 0x0F)
        type = firmware::kOrvane;
    else if (image.ReadByte(0x18D0) == 0x00)
        type = firmware::kNubra;
    else if (image.ReadByte(0x1910) == 0x00)
        type = firmware::kGorsk;
    return {KeymapReadStatus::Recognised, type, LayoutOfOriginal(type)};
}

Recognition ReadKeymapRegion(const FirmwareImage& image, const FeatureFlags& flags,
                             Keymap& keymap) {
    Recognition r = RecogniseImage(image, flags);
    if (r.status != KeymapReadStatus::Recognised) return r;
    // Every byte must be there and read as hexadecimal before anything changes: an image that
    // lacks a line of the region is not that firmware.
    if (MissingKeymapByte(image, r.firmwareType)) {
        r.status = KeymapReadStatus::Malformed;
        return r;
    }
    const auto region = RegionOf(r.firmwareType);
    for (int j = 0; j < region->layers; ++j) {
        for (int i = 0; i < region->positions; ++i) {
            const int value = image.ReadByte(region->base + region->stride * j + i);
            keymap[static_cast<size_t>(i)][static_cast<size_t>(j)] =
                (j == 7 && value == 0xFF) ? 0 : value;
        }
    }
    return r;
}

std::optional<int> MissingKeymapByte(const FirmwareImage& image, FirmwareType firmwareType) {
    const auto region = RegionOf(firmwareType);
    if (!region) return std::nullopt;
    for (int j = 0; j < region->layers; ++j) {
        const int first = region->base + region->stride * j;
        if (auto missing = FirstMissingDataByte(image, first, first + region->positions - 1))
            return missing;
    }
    return std::nullopt;
}

KeymapWriteStatus WriteKeymapToImage(FirmwareImage& image, FirmwareType firmwareType,
                                     const Keymap& keymap) {
    const auto region = RegionOf(firmwareType);
    if (!region) return KeymapWriteStatus::NothingToWrite;
    // Each layer's bytes go in with one rebuild (and one checksum) per line. Where the image
    // lacks a byte, the bytes before it (in layer order) are written, as writing byte by byte
    // up to the one the byte writer refuses would leave them, and the write is refused.
    const std::optional<int> missing = MissingKeymapByte(image, firmwareType);
    std::vector<std::uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(region->positions));
    for (int j = 0; j < region->layers; ++j) {
        const int first = region->base + region->stride * j;
        const bool gapHere = missing && *missing >= first && *missing < first + region->positions;
        const int count = gapHere ? *missing - first : region->positions;
        bytes.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            bytes[static_cast<size_t>(i)] =
                static_cast<std::uint8_t>(keymap[static_cast<size_t>(i)][static_cast<size_t>(j)]);
        WriteDataBytes(image, first, bytes);
        if (gapHere) return KeymapWriteStatus::Refused;
    }
    return KeymapWriteStatus::Written;
}

}  // namespace keyloom
