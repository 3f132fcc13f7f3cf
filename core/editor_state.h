#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>

#include "core/catalogue/firmware_ids.h"
#include "core/document/document.h"
#include "core/feature_flags.h"
#include "core/version.h"

namespace keyloom {

class TemplateSet;

// Position order for auto-advance: for an order of n positions, entries 0..n-1 hold them,
// entry n the first again, every other entry 0.
using PositionOrder = std::array<int, 257>;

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

// The shared state of the editor: the document and the settings. The main window works on one
// (with its own view of it) and hands it to the windows it opens. Functions take the part they
// touch (a Document, the Settings); the whole converts to each part.
struct EditorState : Document, Settings {};

}  // namespace keyloom
