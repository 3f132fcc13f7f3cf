/*
 * Builds the "new" command, which assembles a fresh firmware image from a named choice and writes
 * it out. New looks the name up among the firmware choices and checks the flags. It loads any user
 * templates from a folder, which by default is the one the window uses. It then assembles the
 * image into an EditorState with the chosen RGB and clock flags. It refuses unless the image is
 * recognised as exactly that choice, writes it, and warns when the image still holds code that
 * cannot be flashed.
 */
#include <iostream>
#include <memory>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/templates_folder.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/catalogue/template_set.h"
#include "core/image/stand_in.h"

namespace keyloom::cli {

namespace {

struct NewOptions : OutputOptions {
    std::string name;
    bool rgbFlag = false;    // --rgb
    bool noRgbFlag = false;  // --no-rgb; without either, this build's value
    // The default clock follows the build's FeatureFlags: 16 when Clock16MHz is set, else 8.
    int clock = FeatureFlags{}.Clock16MHz ? 16 : 8;
    std::string templatesDir;  // "" = the templates folder the window uses (templates_folder.h)
};

std::string ChoiceKeys() {
    std::string keys;
    // The keys are joined with ", " and no trailing separator; they are used in the help text and
    // in the unknown-name message.
    for (const auto& c : FirmwareChoices()) keys += (keys.empty() ? "" : ", ") + c.key;
    return keys;
}

void New(const NewOptions& options) {
    const FirmwareChoice* choice = ChoiceByKey(options.name);
    if (!choice)
        UsageError("unknown firmware " + Quoted(options.name) + " (one of: " + ChoiceKeys() + ")");
    // Each flag alone is allowed, but giving both is a usage error.
    if (options.rgbFlag && options.noRgbFlag) UsageError("new takes --rgb or --no-rgb, not both");
    // No input files are passed, since the command reads no image.
    CheckOutput(options, {});

    // Templates of the user's own firmware files replace the built-in stand-ins; a file that
    // does not fit is refused with a warning and the built-in template is used.
    std::vector<VendorTemplateResult> vendor;
    const auto folder = options.templatesDir.empty() ? DefaultTemplatesFolder()
                                                     : PathFromUtf8(options.templatesDir);
    auto templates = std::make_shared<TemplateSet>(LoadVendorTemplates(folder, &vendor));
    // A template that failed only produces a warning naming the built-in template used instead;
    // the command goes on.
    for (const auto& r : vendor)
        if (!r.ok())
            std::cerr << "keyloom-cli: warning: " << r.message << "; using the built-in "
                      << r.value.name << "\n";

    EditorState state;
    // --rgb forces RGB on and --no-rgb forces it off; with neither, the build's own RgbBuild value
    // decides.
    state.flags.RgbBuild = options.rgbFlag || (!options.noRgbFlag && FeatureFlags{}.RgbBuild);
    state.flags.Clock16MHz = options.clock == 16;
    state.templates = templates;
    // The new image must be recognised, and its firmware type and layout must both match the
    // choice; any mismatch is refused before anything is written.
    if (NewFirmware(state, *choice) != KeymapReadStatus::Recognised ||
        state.firmwareType() != choice->firmwareType || state.layoutId() != choice->layoutId)
        Refuse(choice->key + ": the assembled image is not recognised");

    WriteImage(state.image(), options, {});
    if (HasStandInCode(state.image()))
        std::cerr << "keyloom-cli: warning: " << Quoted(options.output) << " cannot be flashed. "
                  << DescribeStandInProblem() << "\n";
    std::cout << "wrote " << Quoted(options.output) << ": " << FirmwareName(state.firmwareType())
              << ", " << LayoutName(state.layoutId()) << ", " << state.image().LineCount()
              << " lines\n";
}

}  // namespace

void BuildNew(CLI::App& cmd) {
    auto options = std::make_shared<NewOptions>();
    cmd.add_option("NAME", options->name, "Firmware: " + ChoiceKeys())->required();
    AddOutputOptions(cmd, *options);
    cmd.add_flag("--rgb", options->rgbFlag, "RGB build (default: this build's value)");
    cmd.add_flag("--no-rgb", options->noRgbFlag, "Not an RGB build");
    cmd.add_option("--clock", options->clock, "Clock of the build in MHz: 8 or 16")
        ->check(CLI::IsMember({8, 16}));
    // The default folder is worked out when the command is built, only for the help text; New
    // works it out again when --templates is empty.
    const std::string folder = Utf8Of(DefaultTemplatesFolder());
    cmd.add_option("--templates", options->templatesDir,
                   "Folder of firmware files that replace built-in templates (default: the "
                   "window's: \"templates\" in the program folder, " +
                       (folder.empty() ? std::string("none here") : Quoted(folder)) + ")");
    cmd.callback([options] { New(*options); });
}

}  // namespace keyloom::cli
