// render: layer sheets of a firmware file as SVG, drawn by the core as the window prints them.

#include <ctime>
#include <filesystem>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/catalogue/catalogue.h"
#include "core/files/image_file.h"
#include "core/layouts/layer_sets.h"
#include "core/sheets/layer_sheet.h"

namespace keyloom::cli {

namespace {

struct RenderOptions : OutputOptions {
    std::string file;
    std::string layer = "all";
    std::string date;
    bool rgb = false;
};

std::string Today() {
    const std::time_t now = std::time(nullptr);
    char text[16] = {};
    if (const std::tm* local = std::localtime(&now))
        std::strftime(text, sizeof text, "%Y-%m-%d", local);
    return text;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    if (text.size() < tail.size()) return false;
    std::string end = text.substr(text.size() - tail.size());
    for (char& c : end) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return end == tail;
}

// The layers asked for: all of the firmware's, or one number.
std::vector<int> LayersOf(const std::string& text, int count) {
    if (text == "all") {
        std::vector<int> all;
        for (int l = 0; l < count; ++l) all.push_back(l);
        return all;
    }
    if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
        UsageError("--layer " + Quoted(text) + " is neither a layer number nor all");
    const int layer = text.size() > 3 ? count : std::stoi(text);
    if (layer >= count)
        Refuse("layer " + text + " outside 0.." + std::to_string(count - 1) + " of this firmware");
    return {layer};
}

void Render(const RenderOptions& o) {
    const bool toStdout = o.output == "-";
    if (EndsWith(o.output, ".pdf"))
        UsageError(
            "keyloom-cli writes SVG only; the window's File > Export Picture writes PDF "
            "(or convert the SVG, for example with rsvg-convert -f pdf)");
    if (!toStdout && !EndsWith(o.output, ".svg"))
        UsageError("-o " + Quoted(o.output) + " must end in .svg (or be - for standard output)");
    if (!toStdout) CheckOutput(o, {o.file});
    EditorState state = LoadRecognised(o.file, o.rgb);
    const int count = static_cast<int>(LayerNamesOf(state.firmwareType()).size());
    const std::string name = Utf8Of(PathFromUtf8(o.file).filename());
    const std::string date = o.date.empty() ? Today() : o.date;
    std::vector<LayerSheet> sheets;
    for (const int layer : LayersOf(o.layer, count)) {
        auto sheet = BuildLayerSheet(state, state.flags, layer, name, date);
        if (!sheet)
            Refuse(Quoted(o.file) + ": no keyboard view draws " +
                   FirmwareName(state.firmwareType()) + " " + LayoutName(state.layoutId()));
        sheets.push_back(std::move(*sheet));
    }
    const std::string first(LayerNamesOf(state.firmwareType()).front());
    const std::string svg = LayerSheetsSvg(
        sheets, "Thick frame and bold name: the key differs from " + first + " on another layer");
    if (toStdout) {
        std::cout << svg;
        return;
    }
    KeepOutputBackup(o);
    if (const FileResult r = SaveTextFile(PathFromUtf8(o.output), svg, o.force); !r.ok()) Refuse(r);
    nlohmann::json layers = nlohmann::json::array();
    size_t keys = 0;
    for (const LayerSheet& sheet : sheets) {
        layers.push_back({{"layer", sheet.layer}, {"name", sheet.layerName}});
        keys += sheet.keys.size();
    }
    Print({{"output", o.output},
           {"firmware", FirmwareName(state.firmwareType())},
           {"layout", LayoutName(state.layoutId())},
           {"layers", layers},
           {"keys", keys}});
}

}  // namespace

void BuildRender(CLI::App& cmd) {
    auto o = std::make_shared<RenderOptions>();
    cmd.add_option("FILE", o->file, "HEX file")->required();
    cmd.add_option("--layer", o->layer, "Layer to draw (0 and 1, or 0..7 for Yrk Custom), or all")
        ->default_str("all");
    cmd.add_option("-o,--output", o->output,
                   "SVG file to write (- for standard output); SVG only, no PDF")
        ->required();
    AddReplaceOptions(cmd, *o);
    cmd.add_option("--date", o->date, "Date in the sheets' header (today's date when not given)");
    cmd.add_flag("--rgb", o->rgb, "Name the LED keys as an RGB build does");
    cmd.callback([o] { Render(*o); });
}

}  // namespace keyloom::cli
