// export, import and diff: the user data of firmware files as JSON.

#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <system_error>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/exchange/user_data_json.h"
#include "core/files/image_file.h"
#include "core/keymap/keymap_codec.h"

namespace keyloom::cli {

namespace {

using json = nlohmann::ordered_json;

// Exit codes: 1 for a file or value that is refused, 2 for an error of diff (as diff has it).
constexpr int kRefused = 1;
constexpr int kDiffError = 2;

// An export is a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kLargestExport = 16u << 20;

[[noreturn]] void Fail(const std::string& message, int code = kRefused) {
    throw CommandFailure(message, code);
}

std::string Dump(const json& value) {
    return value.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

// The image of a file read whole with its key map recognised, as File > Open leaves it.
EditorState LoadRecognisedOr(const std::string& path, bool rgb, int code) {
    EditorState state;
    state.flags.RgbBuild = rgb;
    if (const FileResult r = LoadImageFile(path, state.image); !r.ok()) Fail(r.message, code);
    if (ReadKeymapFromImage(state, state.flags) != KeymapReadStatus::Recognised)
        Fail(path + ": not a recognised firmware image", code);
    return state;
}

// The output's name, that it names no input and that it is new (or --force): before any work.
void RefuseBadOutput(const std::string& output, bool force, const std::vector<std::string>& inputs) {
    CheckOutput(OutputOptions{output, force}, inputs);
}

struct ExportOptions {
    std::string file;
    std::string output;
    bool force = false;
    bool rgb = false;
};

void Export(const ExportOptions& o) {
    const EditorState state = LoadRecognisedOr(o.file, o.rgb, kRefused);
    const std::string text = ExportUserDataText(state, state.flags);
    if (o.output == "-") {
        std::cout << text;
        return;
    }
    RefuseBadOutput(o.output, o.force, {o.file});
    if (const FileResult r = SaveTextFile(o.output, text); !r.ok()) Fail(r.message);
    std::cout << Dump({{"wrote", o.output},
                       {"firmware_type", static_cast<int>(state.firmwareType)},
                       {"layout_id", static_cast<int>(state.layoutId)}});
}

struct ImportOptions : ExportOptions {
    std::string from;
};

void Import(const ImportOptions& o) {
    EditorState state = LoadRecognisedOr(o.file, o.rgb, kRefused);
    std::string text;
    if (const FileResult r = ReadTextFile(o.from, kLargestExport, text); !r.ok()) Fail(r.message);
    const ImportResult result = ImportUserDataText(state, text, state.flags);
    if (!result.ok()) Fail(o.from + ": " + result.error);
    // The key map goes into the image as Save writes it; the stamp stays as the file gave it.
    if (WriteKeymapToImage(state) == KeymapWriteStatus::Refused)
        Fail(o.file + ": the image has no data bytes for the key map");
    RefuseBadOutput(o.output, o.force, {o.file, o.from});
    if (const FileResult r = SaveImageFile(o.output, state.image); !r.ok()) Fail(r.message);
    std::cout << Dump({{"wrote", o.output},
                       {"keymap_changed", result.keymapChanged},
                       {"macros_changed", result.macrosChanged},
                       {"rgb_changed", result.rgbChanged}});
}

struct DiffOptions {
    std::string a;
    std::string b;
    bool rgb = false;
};

void Diff(const DiffOptions& o) {
    const EditorState a = LoadRecognisedOr(o.a, o.rgb, kDiffError);
    const EditorState b = LoadRecognisedOr(o.b, o.rgb, kDiffError);
    const json differences = DiffUserData(a, b, a.flags);
    std::cout << Dump(differences);
    // As diff does it: 0 when equal, 1 when they differ; no message on standard error.
    if (!differences.empty()) throw CommandFailure("", 1);
}

void AddRgbFlag(CLI::App* cmd, bool& rgb) {
    cmd->add_flag("--rgb", rgb, "Name the LED keys as an RGB build does");
}

}  // namespace

void BuildExport(CLI::App& cmd) {
    auto o = std::make_shared<ExportOptions>();
    cmd.add_option("FILE", o->file, "HEX file")->required();
    cmd.add_option("-o,--output", o->output, "JSON file to write (- for standard output)")
        ->required();
    cmd.add_flag("--force", o->force, "Replace the output file when it exists");
    AddRgbFlag(&cmd, o->rgb);
    cmd.callback([o] { Export(*o); });
}

void BuildImport(CLI::App& cmd) {
    auto o = std::make_shared<ImportOptions>();
    cmd.add_option("FILE", o->file, "HEX file to start from")->required();
    cmd.add_option("--from", o->from, "JSON file written by export")->required();
    cmd.add_option("-o,--output", o->output, "HEX file to write")->required();
    cmd.add_flag("--force", o->force, "Replace the output file when it exists");
    AddRgbFlag(&cmd, o->rgb);
    cmd.callback([o] { Import(*o); });
}

void BuildDiff(CLI::App& cmd) {
    auto o = std::make_shared<DiffOptions>();
    cmd.add_option("A", o->a, "HEX file")->required();
    cmd.add_option("B", o->b, "HEX file")->required();
    AddRgbFlag(&cmd, o->rgb);
    cmd.callback([o] { Diff(*o); });
}

}  // namespace keyloom::cli
