#pragma once

#include <string>
#include <vector>

namespace keyloom {

// What a stored macro looks like to the editors: typed text, or a list of key strokes.
enum class MacroKind { Text = 0, Action = 1 };

// A macro as the editors show it: its text, its item list and the kind it looks like.
struct DecodedMacro {
    std::string text;
    std::vector<std::string> items;
    MacroKind kind = MacroKind::Text;
};

}  // namespace keyloom
