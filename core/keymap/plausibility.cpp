#include "core/keymap/plausibility.h"

#include <array>
#include <cstdint>

#include "core/catalogue/catalogue.h"
#include "core/image/image_bytes.h"
#include "core/image/version_stamp.h"
#include "core/macros/macro_records.h"
#include "core/staticmacros/static_macro_store.h"

namespace keyloom {

namespace {

// What every template edition and every file the program writes holds, and what program code
// of another kind does not.
struct Signature {
    // Key map: foreign bytes allowed, as a share of the region (1 in foreignShare).
    int foreignShare = 8;
    // Original firmwares: the first two bytes of slot 0's macro record (never written by the
    // program), and the length bytes the records hold: empty, or 16 + 2 x pairs (0..119).
    std::array<std::uint8_t, 2> macroMarker{0xF0, 0x0F};
    int emptyMacroLength = 0;
    int shortestMacroLength = kMacroDataOffset;
    int longestMacroLength = kMacroDataOffset + 2 * kMacroPairCount;
    // Yrk Custom: the values of the macro-region marker, and the data area that a table entry
    // holding bytes (start below end) lies in; the firmware reads any other entry as empty.
    std::array<int, 2> regionMarkers{kStaticMarkerCurrent, 0xFF};
    int dataFirst = kStaticDataStart;
    int dataLast = kStaticDataLast;
};

constexpr Signature kSignature;

Plausibility CheckKeyCodes(const FirmwareImage& image, FirmwareType type, LayoutId layoutId,
                           const FeatureFlags& flags) {
    Plausibility p;
    p.firmwareType = type;
    const auto region = RegionOf(type);
    if (!region) return p;
    const KeyNameTable names = FirmwareKeyNames(type, layoutId, flags);
    for (int j = 0; j < region->layers; ++j) {
        for (int i = 0; i < region->positions; ++i) {
            const int address = region->base + region->stride * j + i;
            const int value = image.ReadByte(address);
            ++p.keyBytes;
            if (!names[static_cast<size_t>(value)].empty()) continue;
            if (p.foreignKeyBytes++ == 0) {
                p.address = address;
                p.value = value;
            }
        }
    }
    if (p.foreignKeyBytes * kSignature.foreignShare > p.keyBytes)
        p.fault = Plausibility::Fault::ForeignKeyCodes;
    return p;
}

Plausibility Fail(Plausibility p, Plausibility::Fault fault, int address, int value) {
    p.fault = fault;
    p.address = address;
    p.value = value;
    return p;
}

Plausibility CheckMacroRecords(const FirmwareImage& image, Plausibility p) {
    const auto base = MacroRecordBase(p.firmwareType);
    if (!base) return p;
    const int last = *base + kMacroSlotStride * (kMacroSlotCount - 1) + kMacroLengthOffset;
    if (const auto missing = FirstMissingDataByte(image, *base, last))
        return Fail(p, Plausibility::Fault::MissingBytes, *missing, 0);
    for (size_t k = 0; k < kSignature.macroMarker.size(); ++k) {
        const int address = *base + static_cast<int>(k);
        if (image.ReadByte(address) != kSignature.macroMarker[k])
            return Fail(p, Plausibility::Fault::NoMacroMarker, *base,
                        image.ReadByte(*base) << 8 | image.ReadByte(*base + 1));
    }
    for (int slot = 0; slot < kMacroSlotCount; ++slot) {
        const int address = *base + kMacroSlotStride * slot + kMacroLengthOffset;
        const int length = image.ReadByte(address);
        if (!IsPlausibleMacroLength(length))
            return Fail(p, Plausibility::Fault::MacroLength, address, length);
    }
    return p;
}

Plausibility CheckStaticMacroRegion(const FirmwareImage& image, Plausibility p) {
    if (const auto missing =
            FirstMissingDataByte(image, kStaticMarkerAddress, kStaticDataStart - 1))
        return Fail(p, Plausibility::Fault::MissingBytes, *missing, 0);
    const int marker = image.ReadByte(kStaticMarkerAddress);
    bool known = false;
    for (int m : kSignature.regionMarkers) known = known || m == marker;
    if (!known) return Fail(p, Plausibility::Fault::MacroMarker, kStaticMarkerAddress, marker);
    if (marker != kStaticMarkerCurrent) return p;  // older layout: slots of free bytes
    const auto word = [&image](int a) { return image.ReadByte(a) << 8 | image.ReadByte(a + 1); };
    for (int a = kStaticTableAddress; a < kStaticTableAddress + 4 * kStaticMacroCount; a += 4) {
        const int start = word(a);
        const int end = word(a + 2);
        if (start >= end) continue;
        if (start < kSignature.dataFirst) return Fail(p, Plausibility::Fault::MacroTable, a, start);
        if (end > kSignature.dataLast) return Fail(p, Plausibility::Fault::MacroTable, a + 2, end);
    }
    return p;
}

// The key map is counted in every case, so that a message can say how it looks; the rules of
// the macro region are reported first.
Plausibility CheckYrkCustom(const FirmwareImage& image, LayoutId layoutId,
                            const FeatureFlags& flags) {
    const Plausibility keys = CheckKeyCodes(image, firmware::kYrkCustom, layoutId, flags);
    Plausibility counted = keys;
    counted.fault = Plausibility::Fault::None;
    const Plausibility macros = CheckStaticMacroRegion(image, counted);
    return macros.ok() ? keys : macros;
}

}  // namespace

bool IsPlausibleMacroLength(int lengthByte) {
    if (lengthByte == kSignature.emptyMacroLength) return true;
    return lengthByte % 2 == 0 && lengthByte >= kSignature.shortestMacroLength &&
           lengthByte <= kSignature.longestMacroLength;
}

Plausibility CheckPlausibility(const FirmwareImage& image, const Recognition& recognition,
                               const FeatureFlags& flags) {
    Plausibility p;
    p.firmwareType = recognition.firmwareType;
    if (recognition.status != KeymapReadStatus::Recognised ||
        MissingKeymapByte(image, recognition.firmwareType))
        return p;
    if (recognition.firmwareType == firmware::kYrkCustom)
        return CheckYrkCustom(image, recognition.layoutId, flags);
    const Plausibility keys =
        CheckKeyCodes(image, recognition.firmwareType, recognition.layoutId, flags);
    Plausibility counted = keys;
    counted.fault = Plausibility::Fault::None;
    const Plausibility macros = CheckMacroRecords(image, counted);
    return macros.ok() ? keys : macros;
}

Plausibility CheckUserDataPlausibility(const FirmwareImage& image, const FeatureFlags& flags) {
    if (MissingKeymapByte(image, firmware::kYrkCustom)) return {};
    const std::string id =
        HexByte(image.ReadByte(kIdRecordAddress)) + HexByte(image.ReadByte(kIdRecordAddress + 1));
    const FirmwareChoice* choice = ChoiceByFirmwareId(id);
    return CheckYrkCustom(image, choice ? choice->layoutId : layout::kTessitCustom, flags);
}

std::string DescribeImplausible(const Plausibility& p) {
    const std::string name = FirmwareName(p.firmwareType);
    const std::string at = " at 0x" + HexWord(p.address);
    const std::string lead = "it resembles " + name + ", but ";
    switch (p.fault) {
        case Plausibility::Fault::None:
            return {};
        case Plausibility::Fault::ForeignKeyCodes:
            return lead + std::to_string(p.foreignKeyBytes) + " of the " +
                   std::to_string(p.keyBytes) + " bytes of its key map region are no key code of " +
                   name + " (the first 0x" + HexByte(p.value) + at + ")";
        case Plausibility::Fault::NoMacroMarker:
            return lead + "its first macro record" + at + " begins with " + HexWord(p.value) +
                   " instead of the firmware's marker F00F";
        case Plausibility::Fault::MacroLength:
            return lead + "the macro length byte" + at + " is 0x" + HexByte(p.value) +
                   ", which no macro record holds (0, or even 0x10..0xFE)";
        case Plausibility::Fault::MacroMarker:
            return lead + "its macro-region marker" + at + " is 0x" + HexByte(p.value) +
                   " instead of 0x01 or 0xFF";
        case Plausibility::Fault::MacroTable:
            return lead + "its static macro table points to 0x" + HexWord(p.value) + at +
                   ", outside the data area 0x5878..0x6BFF";
        case Plausibility::Fault::MissingBytes:
            return lead + "it has no data" + at + ", where that firmware keeps its macros";
    }
    return {};
}

}  // namespace keyloom
