#include "cli/commands.h"

#include "cli/cli_support.h"

namespace keyloom::cli {

const std::vector<Command>& Commands() {
    static const std::vector<Command> commands = {
        {"info", "Firmware, layout, ID and version of a HEX file", BuildInfo},
        {"keymap", "The recognised key map of a HEX file as JSON", BuildKeymap},
        {"new", "Write a new firmware image assembled from its template", BuildNew},
        {"normalize",
         "Rewrite any Intel HEX file (data below 0x8000) in the line layout the program reads",
         BuildNormalize},
        {"set-key", "Assign a key to a position of a layer and save as File > Save does",
         BuildSetKey},
        {"load-user-data",
         "Copy the user data (ID, stamp, static macros, key map) of another Yrk Custom file",
         BuildLoadUserData},
        {"macros", "The twelve macros of an original firmware image", BuildMacros},
        {"set-macro", "Write one macro of an original firmware image", BuildSetMacro},
        {"static-macros", "The twenty static macros of a Yrk Custom image", BuildStaticMacros},
        {"set-static-macro",
         "Change one static macro of a Yrk Custom image (older layouts are converted)",
         BuildSetStaticMacro},
        {"rgb", "The sixteen RGB colour presets of a Yrk Custom image", BuildRgb},
        {"set-rgb", "Change one RGB colour preset", BuildSetRgb},
        {"restore", "Write a key map and macro block typed by the keyboard into an image",
         BuildRestore},
        {"export", "The user data (key map, macros, RGB presets, stamp) of a HEX file as JSON",
         BuildExport},
        {"import", "Apply an export to a HEX file of the same firmware and layout", BuildImport},
        {"diff",
         "What differs between the user data of two HEX files, as JSON; exit 0 when equal, 1 "
         "when they differ, 2 on error",
         BuildDiff},
        {"render",
         "Layer sheets of a HEX file as SVG: every key with its name, as the window prints them",
         BuildRender},
    };
    return commands;
}

void AddCommands(CLI::App& app, std::string_view chosen) {
    bool known = false;
    for (const Command& c : Commands()) known = known || c.name == chosen;
    for (const Command& c : Commands()) {
        if (known && c.name != chosen) continue;
        CLI::App* cmd = app.add_subcommand(std::string(c.name), std::string(c.description));
        DescribeCommand(*cmd);
        c.build(*cmd);
    }
}

}  // namespace keyloom::cli
