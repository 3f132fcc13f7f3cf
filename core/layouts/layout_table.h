#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor_state.h"

namespace keyloom {

// One key of a layout view, its place in twips inside the view's picture box.
struct LayoutKey {
    int position = 0;      // Keymap position edited by this key
    int quarterUnits = 4;  // width in quarters of a key unit (1.25 units = 5)
    std::string legend;    // physical key ("Esc", "Space bar", ",")
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A keyboard picture: the keys of one layout (or of several that share it) and the position
// order that auto-advance follows.
struct LayoutView {
    std::string name;     // file name without ".txt"
    std::string picture;  // picOrvane, ...
    std::string labels;   // lblMatrix_Orvane, ...
    std::vector<LayoutId> layoutIds;  // the catalogue's layouts drawn in this picture
    int width = 0;  // picture box size in twips
    int height = 0;
    int resetFirst = 0;  // positions that HighlightPosition repaints
    int resetLast = 0;
    bool rightClear = false;   // right-button release clears a key
    bool functionRow = false;  // first row stands apart: the second starts 480 below it
    std::vector<LayoutKey> keys;
    std::vector<int> order;

    const LayoutKey* KeyAt(int position) const;
    bool Serves(LayoutId layoutId) const;
    bool IsCustom() const;  // it draws Yrk Custom layouts
};

inline constexpr int kKeyUnitTwips = 480;
inline constexpr int kKeyHeightTwips = 375;
inline constexpr int kRowStepTwips = 360;
inline constexpr int kFunctionRowStepTwips = 480;

// Reads one view table. On failure returns nullopt and names the line in *error.
std::optional<LayoutView> ParseLayoutView(std::string_view name, std::string_view text,
                                          std::string* error = nullptr);

// The views carried inside the program, in file-name order, each serving the layouts whose
// catalogue rows name it. Parsed once.
const std::vector<LayoutView>& BuiltinLayoutViews();

// The view that shows a layout; nullptr for a layout without one (0, 1..4, 9, ...).
const LayoutView* LayoutViewOf(LayoutId layoutId);

// The auto-advance table for an order of n positions: entries 0..n-1, entry n the first again,
// the rest 0.
PositionOrder BuildPositionOrder(const std::vector<int>& order);

// Replaces table with the order of the layout; leaves it unchanged (and returns false) for a
// layout without a view.
bool LoadPositionOrder(LayoutId layoutId, PositionOrder& table);

// Smallest index 0..255 whose entry equals position; -1 when none does.
int IndexInOrder(const PositionOrder& table, int position);

// The position after position in the order; a position outside the order is followed by the
// first of the order, the last by the first.
int NextPosition(const PositionOrder& table, int position);

}  // namespace keyloom
