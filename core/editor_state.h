#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/catalogue/firmware_ids.h"
#include "core/feature_flags.h"
#include "core/image/firmware_image.h"
#include "core/staticmacros/static_macro_store.h"
#include "core/version.h"

namespace keyloom {

class TemplateSet;

inline constexpr int kKeymapPositions = 256;
inline constexpr int kKeymapLayers = 8;

// The edited key assignment: 256 positions by 8 layers of KeyCodes, indexed [position][layer].
using Keymap = std::array<std::array<int, kKeymapLayers>, kKeymapPositions>;

// Position order for auto-advance: for an order of n positions, entries 0..n-1 hold them,
// entry n the first again, every other entry 0.
using PositionOrder = std::array<int, 257>;

// The firmware being edited: the image, what it was recognised as, the key map read from it,
// the static macros, whether anything changed since, and the file it came from.
struct Document {
    FirmwareImage image;
    FirmwareType firmwareType = firmware::kNone;
    LayoutId layoutId = layout::kNone;
    Keymap keymap{};
    bool keymapLoaded = false;
    bool keymapDirty = false;
    bool macroDirty = false;
    bool rgbDirty = false;
    StaticMacroStore staticMacros;
    std::string currentFileName;
    std::string firmwareVersionText;
};

// What is fixed at start-up: the edition switches, the program's version and folder, and the
// templates.
struct Settings {
    FeatureFlags flags{};
    ProgramVersion version = kProgramVersion;
    // Every file the program reads or writes lies in this folder.
    std::filesystem::path programFolder;
    // Templates found at start-up in the "templates" folder beside the program, replacing
    // built-in ones; null: the built-in templates.
    std::shared_ptr<const TemplateSet> templates;

    // "Yrk Keyloom - v1.6.458"
    std::string BaseWindowTitle() const { return "Yrk Keyloom - v" + version.Text(); }
};

// The main window's view of the document: the layer shown, the selected position and its
// auto-advance order, and what the status refresh last brought the menus in line with.
struct MainViewState {
    int currentLayer = -1;
    int selectedPosition = 0;
    PositionOrder nextIndex{};
    int lastSeenFirmwareType = 255;
    int lastSeenLayoutId = 255;
    std::string windowTitle;
};

// The shared state of the editor: the main window owns one and hands it to the windows it
// opens. Functions take the part they touch (a Document, the Settings); the whole converts to
// each part.
struct EditorState : Document, Settings, MainViewState {};

}  // namespace keyloom
