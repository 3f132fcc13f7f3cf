#pragma once

#include "forms/rgb/color_chooser.h"

namespace keyloom {

class MainWindow;

// The OS services the tool windows reach; each entry is filled by the program and replaced by
// fakes in tests.
struct ToolServices {
    // The colour dialog that a click on an RGB colour sample opens.
    ColorChooser colorChooser = QtColorChooser();
};

// Connects the Tools, Help and File-tool menu entries (Firmware Upload, Restore) of the window
// to the tool windows, which are opened over a host of the window and live as its children.
void AttachToolCommands(MainWindow& window, ToolServices services = {});

}  // namespace keyloom
