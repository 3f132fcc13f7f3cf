// export, import and diff: the user data of firmware files as JSON (docs/export-format.md).

#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/exchange/user_data_json.h"
#include "core/files/image_file.h"
#include "core/keymap/keymap_codec.h"

namespace keyloom::cli {

namespace {

using json = nlohmann::ordered_json;

// diff answers as diff does: 0 equal, 1 different, 2 on an error.
constexpr int kDiffDifferent = 1;
constexpr int kDiffError = 2;

// An export is a few hundred kilobytes; anything far larger is not one.
constexpr std::uintmax_t kLargestExport = 16u << 20;

void PrintOrdered(const json& out) {
    std::cout << out.dump(2, ' ', false, json::error_handler_t::replace) << "\n";
}

struct ExportOptions : OutputOptions {
    std::string file;
    bool rgb = false;
};

void Export(const ExportOptions& o) {
    const bool toStdout = o.output == "-";
    if (!toStdout) CheckOutput(o, {o.file});
    const EditorState state = LoadRecognised(o.file, o.rgb);
    const std::string text = ExportUserDataText(state, state.flags);
    if (toStdout) {
        std::cout << text;
        return;
    }
    KeepOutputBackup(o);
    if (const FileResult r = SaveTextFile(PathFromUtf8(o.output), text, o.force); !r.ok())
        Refuse(r);
    PrintOrdered({{"output", o.output},
                  {"firmware_type", static_cast<int>(state.firmwareType())},
                  {"layout_id", static_cast<int>(state.layoutId())}});
}

struct ImportOptions : OutputOptions {
    std::string file;
    std::string from;
    bool rgb = false;
};

void Import(const ImportOptions& o) {
    CheckOutput(o, {o.file, o.from});
    EditorState state = LoadRecognised(o.file, o.rgb);
    std::string text;
    if (const FileResult r = ReadTextFile(PathFromUtf8(o.from), kLargestExport, text); !r.ok())
        Refuse(r);
    const ImportResult result = ImportUserDataText(state, text, state.flags);
    if (!result.ok()) Refuse(Quoted(o.from) + ": " + result.message);
    // The key map goes into the image as Save writes it; the stamp stays as the file gave it.
    if (state.WriteKeymapToImage() == KeymapWriteStatus::Refused)
        Refuse(Quoted(o.file) + ": the image has no data bytes for the key map");
    WriteImage(state.image(), o, {o.file, o.from});
    PrintOrdered({{"output", o.output},
                  {"keymap_changed", result.value.keymapChanged},
                  {"macros_changed", result.value.macrosChanged},
                  {"rgb_changed", result.value.rgbChanged}});
}

struct DiffOptions {
    std::string a;
    std::string b;
    bool rgb = false;
};

EditorState LoadForDiff(const std::string& path, bool rgb) {
    try {
        return LoadRecognised(path, rgb);
    } catch (const CommandFailure& e) {
        throw CommandFailure(e.what(), kDiffError);
    }
}

void Diff(const DiffOptions& o) {
    const EditorState a = LoadForDiff(o.a, o.rgb);
    const EditorState b = LoadForDiff(o.b, o.rgb);
    const json differences = DiffUserData(a, b, a.flags);
    PrintOrdered(differences);
    if (!differences.empty()) throw CommandFailure("", kDiffDifferent);
}

void AddRgbFlag(CLI::App& cmd, bool& rgb) {
    cmd.add_flag("--rgb", rgb, "Name the LED keys as an RGB build does");
}

}  // namespace

void BuildExport(CLI::App& cmd) {
    auto o = std::make_shared<ExportOptions>();
    cmd.add_option("FILE", o->file, "HEX file")->required();
    cmd.add_option("-o,--output", o->output, "JSON file to write (- for standard output)")
        ->required();
    AddReplaceOptions(cmd, *o);
    AddRgbFlag(cmd, o->rgb);
    cmd.callback([o] { Export(*o); });
}

void BuildImport(CLI::App& cmd) {
    auto o = std::make_shared<ImportOptions>();
    cmd.add_option("FILE", o->file, "HEX file to start from")->required();
    cmd.add_option("--from", o->from, "JSON file written by export")->required();
    AddOutputOptions(cmd, *o);
    AddRgbFlag(cmd, o->rgb);
    cmd.callback([o] { Import(*o); });
}

void BuildDiff(CLI::App& cmd) {
    auto o = std::make_shared<DiffOptions>();
    cmd.add_option("A", o->a, "HEX file")->required();
    cmd.add_option("B", o->b, "HEX file")->required();
    AddRgbFlag(cmd, o->rgb);
    cmd.footer(
        "Exit codes, as diff has them: 0 the user data are equal; 1 they differ; 2 an error (a "
        "file that cannot be read or is not a recognised firmware image, or a usage error).\n");
    cmd.callback([o] { Diff(*o); });
}

}  // namespace keyloom::cli
