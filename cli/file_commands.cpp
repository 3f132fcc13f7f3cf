#include <charconv>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <system_error>

#include "cli/commands.h"
#include "core/catalogue/catalogue.h"
#include "core/files/firmware_files.h"
#include "core/files/image_file.h"
#include "core/files/user_data.h"
#include "core/image/version_stamp.h"
#include "core/keymap/keymap_codec.h"

namespace keyloom::cli {

namespace {

[[noreturn]] void Fail(const std::string& message, int code = 2) {
    throw CLI::RuntimeError(message, code);
}

struct OutputOptions {
    std::string file;
    std::string output;
    bool force = false;
    bool rgb = false;
};

// The input image read whole and its key map recognised, as File > Open leaves it.
EditorState LoadRecognised(const OutputOptions& o) {
    EditorState state;
    state.flags.RgbBuild = o.rgb;
    if (const FileResult r = LoadImageFile(o.file, state.image); !r.ok()) Fail(r.message);
    if (ReadKeymapFromImage(state, state.flags) != KeymapReadStatus::Recognised)
        Fail(o.file + ": not a recognised firmware image");
    return state;
}

// Save as File > Save does it: key map into the image, the stamp of an unstamped Yrk Custom
// image, a temporary file renamed over the output.
void SaveAs(EditorState& state, const OutputOptions& o) {
    const std::filesystem::path out(o.output);
    std::error_code ec;
    if (!o.force && std::filesystem::exists(out, ec))
        Fail(o.output + " exists (use --force to replace it)", 1);
    state.programFolder = out.has_parent_path() ? out.parent_path() : std::filesystem::path(".");
    const FileResult r = SaveFirmware(state, out.filename().string());
    if (!r.ok()) Fail(r.message, 1);
}

std::optional<int> ParseCode(const std::string& text) {
    int value = -1;
    const bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    const char* first = text.data() + (hex ? 2 : 0);
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value, hex ? 16 : 10);
    if (text.empty() || error != std::errc() || end != last || value < 0 || value > 255)
        return std::nullopt;
    return value;
}

struct SetKeyOptions : OutputOptions {
    int layer = 0;
    int position = 0;
    std::string key;
};

void SetKey(const SetKeyOptions& o) {
    EditorState state = LoadRecognised(o);
    const auto region = RegionOf(state.firmwareType);
    if (o.layer < 0 || o.layer >= region->layers)
        Fail("layer " + std::to_string(o.layer) + " outside 0.." +
             std::to_string(region->layers - 1) + " of " + FirmwareName(state.firmwareType));
    if (o.position < 0 || o.position >= region->positions)
        Fail("position " + std::to_string(o.position) + " outside 0.." +
             std::to_string(region->positions - 1) + " of " + FirmwareName(state.firmwareType));
    const KeyNameTable names = FirmwareKeyNames(state.firmwareType, state.layoutId, state.flags);
    // A key's name first (the digit keys are named "1".."0"), then a code.
    int code = KeyCodeOfName(names, o.key);
    if (code < 0) code = ParseCode(o.key).value_or(-1);
    if (code < 0)
        Fail("\"" + o.key + "\" is neither a key name of " + FirmwareName(state.firmwareType) +
             " nor a code 0..255");
    state.keymap[static_cast<size_t>(o.position)][static_cast<size_t>(o.layer)] = code;
    SaveAs(state, o);
    const nlohmann::json out = {{"output", o.output},
                                {"firmware_type", state.firmwareType},
                                {"layout_id", state.layoutId},
                                {"layer", o.layer},
                                {"position", o.position},
                                {"code", code},
                                {"name", names[static_cast<size_t>(code)]}};
    std::cout << out.dump(2) << "\n";
}

struct LoadUserDataOptions : OutputOptions {
    std::string from;
};

void LoadUserDataCommand(const LoadUserDataOptions& o) {
    EditorState state = LoadRecognised(o);
    // In an original firmware the user-data lines hold program code.
    if (const FileResult r = CheckDataLoadTarget(state); !r.ok()) Fail(o.file + ": " + r.message);
    UserData data;
    if (const FileResult r = ReadUserData(o.from, data); !r.ok()) Fail(r.message);
    const UserDataLoad load = ApplyUserData(state, data);
    if (load.keymap != KeymapReadStatus::Recognised)
        Fail(o.from + ": its user data does not make a recognised firmware image");
    StampVersion(state.image, state.flags, true, state.version);
    SaveAs(state, o);
    nlohmann::json dropped = nlohmann::json::array();
    for (int i : load.macrosRead.dropped) dropped.push_back(i + 1);
    const nlohmann::json out = {{"output", o.output},
                                {"firmware_type", state.firmwareType},
                                {"layout_id", state.layoutId},
                                {"user_data_lines", data.lines.size()},
                                {"version", PeekImageVersionText(state.image)},
                                {"dropped_static_macros", dropped}};
    std::cout << out.dump(2) << "\n";
}

void AddOutputOptions(CLI::App* cmd, OutputOptions& o) {
    cmd->add_option("FILE", o.file, "HEX file to start from")->required();
    cmd->add_option("-o,--output", o.output, "HEX file to write")->required();
    cmd->add_flag("--force", o.force, "Replace the output file when it exists");
    cmd->add_flag("--rgb", o.rgb, "Stamp as the RGB build");
}

}  // namespace

void AddFileCommands(CLI::App& app) {
    auto setKey = std::make_shared<SetKeyOptions>();
    auto* sk = app.add_subcommand(
        "set-key", "Assign a key to a position of a layer and save as File > Save does");
    AddOutputOptions(sk, *setKey);
    sk->add_option("--layer", setKey->layer, "Layer (0 and 1, or 0..7 for Yrk Custom)")->required();
    sk->add_option("--position", setKey->position, "Position in the switch matrix")->required();
    sk->add_option("--key", setKey->key,
                   "Key name of the firmware's table, or a code (decimal or 0x..)")
        ->required();
    sk->callback([setKey] { SetKey(*setKey); });

    auto load = std::make_shared<LoadUserDataOptions>();
    auto* lu = app.add_subcommand(
        "load-user-data",
        "Copy the user data (ID, stamp, static macros, key map) of another Yrk Custom file");
    AddOutputOptions(lu, *load);
    lu->add_option("--from", load->from, "HEX file whose user data is taken")->required();
    lu->callback([load] { LoadUserDataCommand(*load); });
}

}  // namespace keyloom::cli
