#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/feature_flags.h"
#include "core/image/firmware_image.h"
#include "core/keys/key_names.h"
#include "core/keys/vk_table.h"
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

// The shared state of the editor. The main window owns one and hands it by reference to every
// window it opens; nothing else keeps state of its own that another window reads.
struct EditorState {
    FeatureFlags flags{};
    ProgramVersion version = kProgramVersion;

    int firmwareType = 0;
    int layoutId = 0;
    int currentLayer = -1;
    int selectedPosition = 0;
    Keymap keymap{};
    bool keymapLoaded = false;
    bool keymapDirty = false;
    bool macroDirty = false;
    bool rgbDirty = false;
    int lastSeenFirmwareType = 255;
    int lastSeenLayoutId = 255;
    std::string windowTitle;

    FirmwareImage image;
    KeyNameTable keyNames{};
    VkTable vkTable{};
    PositionOrder nextIndex{};
    StaticMacroStore staticMacros;

    // Every file the program reads or writes lies in this folder.
    std::filesystem::path programFolder;
    // Templates found at start-up in the "templates" folder beside the program, replacing
    // built-in ones; null: the built-in templates.
    std::shared_ptr<const TemplateSet> templates;
    std::string currentFileName;
    std::string firmwareVersionText;

    // Capture state of the keyboard hook.
    bool keyTesterActive = false;
    bool debounceTesterActive = false;
    int captureTarget = 0;
    int lastHookKey = 0;

    // "Yrk Keyloom - v1.6.458"
    std::string BaseWindowTitle() const { return "Yrk Keyloom - v" + version.Text(); }
};

}  // namespace keyloom
