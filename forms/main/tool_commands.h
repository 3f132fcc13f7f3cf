#pragma once

#include "forms/rgb/color_chooser.h"
#include "platform/key_source.h"
#include "platform/process_runner.h"

namespace keyloom {

class MainWindow;

// The OS services the tool windows reach; each entry is filled by the program and replaced by
// fakes in tests.
struct ToolServices {
    // The colour dialog that a click on an RGB colour sample opens.
    ColorChooser colorChooser = QtColorChooser();
    // The firmware upload runs dfu-programmer through these (the platform's runner when empty).
    ProcessRunnerFactory processRunner;
    // The keyboard events of the key tester, the debounce tester and the macro editors.
    KeySourceFactory keySource;
};

// Connects the Tools, Help and File-tool menu entries (Firmware Upload, Restore) of the window
// to the tool windows, which are opened over a host of the window and live as its children.
void AttachToolCommands(MainWindow& window, ToolServices services = {});

}  // namespace keyloom
