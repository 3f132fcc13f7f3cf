#include <memory>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/catalogue/catalogue.h"
#include "core/image/stand_in.h"
#include "core/image/version_stamp.h"

namespace keyloom::cli {

namespace {

void Info(const std::string& path) {
    const LoadedImage loaded = LoadImage(path);
    const Recognition& r = loaded.recognition;
    const bool custom = r.firmwareType == firmware::kYrkCustom;
    Print({
        {"firmware_type", r.firmwareType},
        {"firmware", FirmwareName(r.firmwareType)},
        {"layout_id", r.layoutId},
        {"layout", LayoutName(r.layoutId)},
        {"firmware_id", custom ? HexByte(loaded.image.ReadByte(kIdRecordAddress)) +
                                     HexByte(loaded.image.ReadByte(kIdRecordAddress + 1))
                               : ""},
        {"version", custom ? PeekImageVersionText(loaded.image) : ""},
        {"stamped", custom && !PeekImageVersionText(loaded.image).empty()},
        {"line_count", loaded.image.LineCount()},
        // Made from a bundled template: its program code does nothing, never flash it.
        {"stand_in", HasStandInCode(loaded.image)},
    });
}

void KeymapCommand(const std::string& path) {
    const EditorState state = LoadRecognised(path);
    const auto region = RegionOf(state.firmwareType());
    const KeyNameTable names =
        FirmwareKeyNames(state.firmwareType(), state.layoutId(), state.flags);
    nlohmann::json layers = nlohmann::json::array();
    for (int j = 0; j < region->layers; ++j) {
        nlohmann::json keys = nlohmann::json::array();
        for (int i = 0; i < region->positions; ++i) {
            const int code = state.keymap()[static_cast<size_t>(i)][static_cast<size_t>(j)];
            keys.push_back(
                {{"position", i}, {"code", code}, {"name", names[static_cast<size_t>(code)]}});
        }
        layers.push_back({{"layer", j}, {"keys", keys}});
    }
    Print({{"firmware_type", state.firmwareType()},
           {"layout_id", state.layoutId()},
           {"layers", layers}});
}

}  // namespace

void BuildInfo(CLI::App& cmd) {
    auto path = std::make_shared<std::string>();
    cmd.add_option("FILE", *path, "HEX file")->required();
    cmd.callback([path] { Info(*path); });
}

void BuildKeymap(CLI::App& cmd) {
    auto path = std::make_shared<std::string>();
    cmd.add_option("FILE", *path, "HEX file")->required();
    cmd.callback([path] { KeymapCommand(*path); });
}

}  // namespace keyloom::cli
