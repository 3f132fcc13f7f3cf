#include <iostream>
#include <memory>
#include <system_error>

#include "cli/commands.h"
#include "cli/image_file.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/catalogue/template_set.h"
#include "core/editor_state.h"

namespace keyloom::cli {

namespace {

struct NewOptions {
    std::string name;
    std::string output;
    bool rgb = FeatureFlags{}.RgbBuild;
    int clock = FeatureFlags{}.Clock16MHz ? 16 : 8;
    bool force = false;
    std::string templatesDir;  // "" = the templates folder beside the program
};

std::filesystem::path DefaultTemplatesFolder() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    return exe.parent_path() / "templates";
}

std::string ChoiceKeys() {
    std::string keys;
    for (const auto& c : FirmwareChoices()) keys += (keys.empty() ? "" : ", ") + c.key;
    return keys;
}

void New(const NewOptions& options) {
    const FirmwareChoice* choice = ChoiceByKey(options.name);
    if (!choice)
        throw CLI::RuntimeError(
            "unknown firmware '" + options.name + "' (one of: " + ChoiceKeys() + ")", 2);

    // Templates of the user's own firmware files replace the built-in stand-ins; a file that
    // does not fit is refused with a warning and the built-in template is used.
    std::vector<VendorTemplateResult> vendor;
    const auto folder = options.templatesDir.empty() ? DefaultTemplatesFolder()
                                                     : std::filesystem::path(options.templatesDir);
    auto templates = std::make_shared<TemplateSet>(LoadVendorTemplates(folder, &vendor));
    for (const auto& r : vendor)
        if (!r.used)
            std::cerr << "keyloom-cli: warning: " << r.message << "; using the built-in " << r.name
                      << "\n";

    EditorState state;
    state.flags.RgbBuild = options.rgb;
    state.flags.Clock16MHz = options.clock == 16;
    state.templates = templates;
    if (NewFirmware(state, *choice) != KeymapReadStatus::Recognised ||
        state.firmwareType != choice->firmwareType || state.layoutId != choice->layoutId)
        throw CLI::RuntimeError(choice->key + ": the assembled image is not recognised", 1);

    std::string error;
    if (!SaveImageFile(options.output, state.image, options.force, error))
        throw CLI::RuntimeError(error, 1);
    std::cout << "wrote " << options.output << ": " << FirmwareName(state.firmwareType) << ", "
              << LayoutName(state.layoutId) << ", " << state.image.LineCount() << " lines\n";
}

}  // namespace

void AddTemplateCommands(CLI::App& app) {
    auto options = std::make_shared<NewOptions>();
    auto* cmd = app.add_subcommand("new", "Write a new firmware image assembled from its template");
    cmd->add_option("NAME", options->name, "Firmware: " + ChoiceKeys())->required();
    cmd->add_option("-o,--output", options->output, "HEX file to write")->required();
    cmd->add_flag("--rgb{true},--no-rgb{false}", options->rgb,
                  "RGB build (default: this build's value)");
    cmd->add_option("--clock", options->clock, "Clock of the build in MHz")
        ->check(CLI::IsMember({8, 16}));
    cmd->add_flag("--force", options->force, "Replace FILE when it exists");
    cmd->add_option("--templates", options->templatesDir,
                    "Folder of firmware files that replace built-in templates (default: "
                    "\"templates\" beside keyloom-cli)");
    cmd->callback([options] { New(*options); });
}

}  // namespace keyloom::cli
