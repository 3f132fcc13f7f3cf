#include <charconv>
#include <memory>
#include <optional>
#include <system_error>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/catalogue/catalogue.h"
#include "core/files/firmware_files.h"
#include "core/files/user_data.h"
#include "core/image/version_stamp.h"

namespace keyloom::cli {

namespace {

// A KeyCode written in decimal or as 0x.. hexadecimal, 0..255.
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
    std::string file;
    bool rgb = false;
    int layer = 0;
    int position = 0;
    std::optional<std::string> key;   // a key name of the firmware's table
    std::optional<std::string> code;  // a KeyCode, decimal or 0x..
};

void SetKey(const SetKeyOptions& o) {
    if (o.key.has_value() == o.code.has_value())
        UsageError("set-key needs one of --key NAME and --code N");
    std::optional<int> givenCode;
    if (o.code) {
        givenCode = ParseCode(*o.code);
        if (!givenCode)
            UsageError("--code " + Quoted(*o.code) + " is not a code 0..255 (decimal or 0x..)");
    } else if (o.key->empty()) {
        UsageError("--key needs a key name");
    }
    CheckOutput(o, {o.file});
    EditorState state = LoadRecognised(o.file, o.rgb);
    const auto region = RegionOf(state.firmwareType());
    if (o.layer < 0 || o.layer >= region->layers)
        Refuse("layer " + std::to_string(o.layer) + " outside 0.." +
               std::to_string(region->layers - 1) + " of " + FirmwareName(state.firmwareType()));
    if (o.position < 0 || o.position >= region->positions)
        Refuse("position " + std::to_string(o.position) + " outside 0.." +
               std::to_string(region->positions - 1) + " of " + FirmwareName(state.firmwareType()));
    const KeyNameTable names =
        FirmwareKeyNames(state.firmwareType(), state.layoutId(), state.flags);
    int code = givenCode.value_or(-1);
    if (o.key) {
        code = KeyCodeOfName(names, *o.key);
        if (code < 0)
            Refuse(Quoted(*o.key) + " is not a key name of " + FirmwareName(state.firmwareType()) +
                   " (give a code with --code)");
    }
    state.AssignKey(o.position, {o.layer}, code);
    SaveAsFileSave(state, o, {o.file});
    Print({{"output", o.output},
           {"firmware_type", state.firmwareType()},
           {"layout_id", state.layoutId()},
           {"layer", o.layer},
           {"position", o.position},
           {"code", code},
           {"name", names[static_cast<size_t>(code)]}});
}

struct LoadUserDataOptions : OutputOptions {
    std::string file;
    std::string from;
    bool rgb = false;
};

void LoadUserDataCommand(const LoadUserDataOptions& o) {
    CheckOutput(o, {o.file, o.from});
    EditorState state = LoadRecognised(o.file, o.rgb);
    // In an original firmware the user-data lines hold program code.
    if (const FileResult r = CheckDataLoadTarget(state); !r.ok())
        Refuse(Quoted(o.file) + ": " + r.message);
    UserData data;
    if (const FileResult r = ReadUserData(PathFromUtf8(o.from), data); !r.ok()) Refuse(r);
    const UserDataLoad load =
        state.LoadUserData(data, state.flags, state.version, UserDataEntry::DataLoad);
    if (load.keymap != KeymapReadStatus::Recognised)
        Refuse(Quoted(o.from) + ": its user data does not make a recognised firmware image");
    SaveAsFileSave(state, o, {o.file, o.from});
    Print({{"output", o.output},
           {"firmware_type", state.firmwareType()},
           {"layout_id", state.layoutId()},
           {"user_data_lines", data.lines.size()},
           {"version", PeekImageVersionText(state.image())},
           {"dropped_static_macros", MacroNumbers(load.macrosRead.value.dropped)},
           {"clipped_static_macros", MacroNumbers(load.macrosRead.value.clipped)}});
}

void AddInputOptions(CLI::App& cmd, std::string& file, bool& rgb) {
    cmd.add_option("FILE", file, "HEX file to start from")->required();
    cmd.add_flag("--rgb", rgb, "Stamp and name keys as the RGB build");
}

}  // namespace

void BuildSetKey(CLI::App& cmd) {
    auto o = std::make_shared<SetKeyOptions>();
    AddInputOptions(cmd, o->file, o->rgb);
    AddOutputOptions(cmd, *o);
    cmd.add_option("--layer", o->layer, "Layer (0 and 1, or 0..7 for Yrk Custom)")->required();
    cmd.add_option("--position", o->position, "Position in the switch matrix")->required();
    // One of the two: the callback refuses both and neither (as a usage error).
    cmd.add_option("--key", o->key,
                   "Key name of the firmware's table (\"A\", \"0\", \"Esc\", ...); or --code");
    cmd.add_option("--code", o->code, "KeyCode 0..255, decimal or 0x..; or --key");
    cmd.callback([o] { SetKey(*o); });
}

void BuildLoadUserData(CLI::App& cmd) {
    auto o = std::make_shared<LoadUserDataOptions>();
    AddInputOptions(cmd, o->file, o->rgb);
    AddOutputOptions(cmd, *o);
    cmd.add_option("--from", o->from, "HEX file whose user data is taken")->required();
    cmd.callback([o] { LoadUserDataCommand(*o); });
}

}  // namespace keyloom::cli
