#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/commands.h"
#include "cli/image_file.h"
#include "core/catalogue/catalogue.h"
#include "core/editor_state.h"
#include "core/image/version_stamp.h"
#include "core/keymap/keymap_codec.h"

namespace keyloom::cli {

namespace {

FirmwareImage LoadOrFail(const std::string& path) {
    FirmwareImage image;
    std::string error;
    if (!LoadImageFile(path, image, error)) throw CLI::RuntimeError(error, 2);
    return image;
}

void Info(const std::string& path) {
    EditorState state;
    state.image = LoadOrFail(path);
    const Recognition r = RecogniseImage(state.image, state.flags);
    if (r.status == KeymapReadStatus::Malformed)
        throw CLI::RuntimeError(path + ": line 0 is not a HEX record", 2);
    const bool custom = r.firmwareType == firmware::kYrkCustom;
    nlohmann::json out = {
        {"firmware_type", r.firmwareType},
        {"firmware", FirmwareName(r.firmwareType)},
        {"layout_id", r.layoutId},
        {"layout", LayoutName(r.layoutId)},
        {"firmware_id", custom ? state.image.ReadImageBytes(kIdRecordAddress, 2) : ""},
        {"version", custom ? PeekImageVersionText(state.image) : ""},
        {"stamped", custom && !PeekImageVersionText(state.image).empty()},
        {"line_count", state.image.LineCount()},
    };
    std::cout << out.dump(2) << "\n";
}

void KeymapCommand(const std::string& path) {
    EditorState state;
    state.image = LoadOrFail(path);
    if (ReadKeymapFromImage(state, state.flags) != KeymapReadStatus::Recognised)
        throw CLI::RuntimeError(path + ": not a recognised firmware image", 2);
    const auto region = RegionOf(state.firmwareType);
    const KeyNameTable names = FirmwareKeyNames(state.firmwareType, state.layoutId, state.flags);
    nlohmann::json layers = nlohmann::json::array();
    for (int j = 0; j < region->layers; ++j) {
        nlohmann::json keys = nlohmann::json::array();
        for (int i = 0; i < region->positions; ++i) {
            const int code = state.keymap[static_cast<size_t>(i)][static_cast<size_t>(j)];
            keys.push_back({{"position", i},
                            {"code", code},
                            {"name", names[static_cast<size_t>(code)]}});
        }
        layers.push_back({{"layer", j}, {"keys", keys}});
    }
    nlohmann::json out = {
        {"firmware_type", state.firmwareType}, {"layout_id", state.layoutId}, {"layers", layers}};
    std::cout << out.dump(2) << "\n";
}

}  // namespace

void AddInspectCommands(CLI::App& app) {
    auto* info = app.add_subcommand("info", "Firmware, layout, ID and version of a HEX file");
    auto infoPath = std::make_shared<std::string>();
    info->add_option("FILE", *infoPath, "HEX file")->required();
    info->callback([infoPath] { Info(*infoPath); });

    auto* keymap = app.add_subcommand("keymap", "The recognised key map of a HEX file as JSON");
    auto keymapPath = std::make_shared<std::string>();
    keymap->add_option("FILE", *keymapPath, "HEX file")->required();
    keymap->callback([keymapPath] { KeymapCommand(*keymapPath); });
}

}  // namespace keyloom::cli
