#pragma once

namespace keyloom {

// Firmware types and layout ids as the editor state holds them. They stay plain enumerations
// with the numbers that saved files, menus and the command line use, so that they read and
// print as those numbers. The firmware types are fixed by the firmware files; the layouts are
// the catalogue's rows (core/catalogue/catalogue.cpp), which give each its number.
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
};
}  // namespace layout

using FirmwareType = firmware::Type;
using LayoutId = layout::Id;

}  // namespace keyloom
