#pragma once

namespace keyloom {

// Firmware types and layout ids as the editor state holds them. They stay plain enumerations
// with the numbers that saved files, menus and the command line use, so that they read and
// print as those numbers.
namespace firmware {
enum Type : int {
    kNone = 0,
    kGorsk = 3,   // Gorsk v1.7
    kTessit = 4,  // Tessit v1.9a
    kNubra = 5,   // Nubra v1.12
    kOrvane = 6,  // Orvane v0.9
    kYrkCustom = 7,
};
}  // namespace firmware

namespace layout {
enum Id : int {
    kNone = 0,
    kGorsk = 5,
    kTessit = 6,
    kNubra = 7,
    kOrvane = 8,
    kTessitCustom = 10,
    kHeskCustom = 11,
    kBanthCirroCustom = 12,
    kGorskCustom = 13,
    kWrellCustom = 14,
    kOrvaneCustom = 15,
};
}  // namespace layout

using FirmwareType = firmware::Type;
using LayoutId = layout::Id;

// An original firmware (Gorsk, Tessit, Nubra, Orvane).
constexpr bool IsOriginalFirmware(int firmwareType) {
    return firmwareType >= firmware::kGorsk && firmwareType <= firmware::kOrvane;
}

// A firmware that the editor knows (an original or Yrk Custom).
constexpr bool IsKnownFirmware(int firmwareType) {
    return IsOriginalFirmware(firmwareType) || firmwareType == firmware::kYrkCustom;
}

// A layout of the Yrk Custom firmware.
constexpr bool IsCustomLayout(int layoutId) {
    return layoutId >= layout::kTessitCustom && layoutId <= layout::kOrvaneCustom;
}

}  // namespace keyloom
