#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor_state.h"
#include "core/layouts/layout_table.h"

namespace keyloom {

// A layer sheet: one layer of a key map drawn as the main window's view draws it (the same key
// places and key names), with a header naming the layer, firmware, layout, file and date, for
// printing and pictures. Black on white; keys whose code differs from the first layer are
// marked by a thick frame and a bold name, which stays readable when printed in grey.

// The view that draws a firmware's key map: an original firmware's own view, or the custom
// layout's view for Yrk Custom; nullptr when none does.
const LayoutView* ViewDrawingKeymap(FirmwareType firmwareType, LayoutId layoutId);

// Whether the key at position carries, on some layer the views compare, another code than on
// the first layer: layer 1 for the original firmwares, layers 1..6 for Yrk Custom (the temporary
// layer 7 is not compared). Positions past the view's marked range (its reset range) are never
// marked.
bool DiffersFromFirstLayer(const Keymap& keymap, FirmwareType firmwareType, const LayoutView& view,
                           int position);

struct SheetKey {
    int position = 0;
    int left = 0, top = 0, width = 0, height = 0;  // twips, in the view
    std::string label;  // the key's name on the layer; "" where the view shows none
    bool differs = false;
};

struct LayerSheet {
    int layer = 0;
    std::string layerName;      // "Layer 1", "Layer FN", ...
    std::string firmware;       // "Yrk Custom"
    std::string layout;         // "Tessit Custom"
    std::string fileName;       // as the caller names it
    std::string date;           // as the caller writes it
    int width = 0, height = 0;  // the view, twips
    std::vector<SheetKey> keys;
};

// The sheet of one layer of a recognised document (layers 0..LayerCountOf-1); nullopt when no
// key map is loaded, no view draws it or the layer is not one of the firmware's.
std::optional<LayerSheet> BuildLayerSheet(const Document& document, const FeatureFlags& flags,
                                          int layer, std::string_view fileName,
                                          std::string_view date);

// What a sheet looks like, in twips from its top left corner: frames and texts. The SVG writer
// and the window's painter draw the same.
struct SheetBox {
    int left = 0, top = 0, width = 0, height = 0;
    int stroke = 15;    // frame width
    std::string title;  // the key's name for a key's frame
    int position = -1;  // the key's position; -1 for other frames
};
struct SheetText {
    int x = 0;         // centre of the text, or its left end
    int baseline = 0;  // of the first line
    int size = 150;    // font size (twips)
    bool bold = false;
    bool centred = true;
    std::string text;
};
struct SheetDrawing {
    int width = 0, height = 0;
    std::vector<SheetBox> boxes;
    std::vector<SheetText> texts;
};

// Lays a sheet out: the header (layer name, then firmware, layout, file and date, then note,
// which explains the marks), and under it the keys with their names, broken at blanks and made
// smaller where a name is wider than its key.
SheetDrawing DrawLayerSheet(const LayerSheet& sheet, std::string_view note);

// The sheets one under the other as an SVG document (UTF-8, sizes in millimetres), each layer a
// group with the id "layer-N" and each key a group whose title is its name.
std::string LayerSheetsSvg(const std::vector<LayerSheet>& sheets, std::string_view note);

}  // namespace keyloom
