#pragma once

#include <string>

#include "core/editor_state.h"

namespace keyloom {

// The main window's view of the document: the layer shown, the selected position and its
// auto-advance order, and the window's caption.
struct MainViewState {
    int currentLayer = -1;
    int selectedPosition = 0;
    PositionOrder nextIndex{};
    std::string windowTitle;
};

// What the main window works on: the editor state its tool windows share, and its own view of
// it.
struct MainState : EditorState, MainViewState {};

}  // namespace keyloom
