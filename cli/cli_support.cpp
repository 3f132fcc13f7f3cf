/*
 * Helpers shared by the command-line commands. Every failure is thrown as a CommandFailure that
 * carries exit code 1 (refused) or 2 (usage), and failed file results are mapped onto those two
 * codes. Images are read through LoadFirmwareFileInto. Each write runs CheckOutput, then
 * KeepOutputBackup, then the save, so nothing is copied or written before the output name has
 * passed its checks.
 */
#include "cli/cli_support.h"

#include <filesystem>
#include <iostream>
#include <system_error>

#include "core/files/file_names.h"
#include "core/files/firmware_files.h"
#include "core/files/image_file.h"
#include "core/history/kept_files.h"
#include "core/staticmacros/static_macro_store.h"

namespace keyloom::cli {

void Refuse(const std::string& message) {
    throw CommandFailure(message, kExitRefused);
}

void UsageError(const std::string& message) {
    throw CommandFailure(message, kExitUsage);
}

// Refuse and UsageError never return, so at most one branch runs: BadLayout adds the format
// prefix, BadName is a usage error (2), and anything else is refused (1).
void Refuse(const FileResult& result) {
    if (result.status == FileResult::Code::BadLayout)
        Refuse("The file format is not valid. " + result.message);
    if (result.status == FileResult::Code::BadName) UsageError(result.message);
    Refuse(result.message);
}

std::string Quoted(std::string_view name) {
    return QuotedName(name);
}

// dump(2) prints the JSON indented by two spaces, followed by one newline.
void Print(const nlohmann::json& out) {
    std::cout << out.dump(2) << "\n";
}

LoadedImage LoadImage(const std::string& path, bool rgb) {
    LoadedImage loaded;
    // The flags are passed to the loader by reference, so the RGB choice must be set before the
    // file is read.
    loaded.flags.RgbBuild = rgb;
    if (const FileResult r = LoadFirmwareFileInto(PathFromUtf8(path), loaded.flags, loaded.image,
                                                  loaded.recognition);
        !r.ok())
        Refuse(r);
    return loaded;
}

// Reading the file and recognising it are separate steps, so a file that reads without error can
// still be refused here with code 1.
EditorState LoadRecognised(const std::string& path, bool rgb) {
    EditorState state;
    state.flags.RgbBuild = rgb;
    Recognition recognition;
    FirmwareImage image;
    if (const FileResult r =
            LoadFirmwareFileInto(PathFromUtf8(path), state.flags, image, recognition);
        !r.ok())
        Refuse(r);
    if (state.ReadFile(std::move(image), path, state.flags) != KeymapReadStatus::Recognised)
        Refuse("The file format is not valid. " + Quoted(path) +
               ": not a recognised firmware image");
    return state;
}

void AddOutputOptions(CLI::App& cmd, OutputOptions& o) {
    cmd.add_option("-o,--output", o.output,
                   "HEX file to write (never one of the input files; not - for standard output)")
        ->required();
    AddReplaceOptions(cmd, o);
}

void AddReplaceOptions(CLI::App& cmd, OutputOptions& o) {
    // The --force option is kept so that --backup can need it; CLI11 then rejects --backup when it
    // is given alone.
    CLI::Option* force = cmd.add_flag("--force", o.force, "Replace the -o file when it exists");
    cmd.add_flag("--backup", o.backup,
                 "With --force: keep the replaced -o file as FILE~ beside it (as GNU tools' simple "
                 "backup); when it cannot be kept, nothing is written")
        ->needs(force);
}

void KeepOutputBackup(const OutputOptions& o) {
    // This check is repeated here so that a caller that skipped option parsing still makes no
    // backup unless both flags are set.
    if (!o.backup || !o.force) return;
    if (const FileResult r = KeepSimpleBackup(PathFromUtf8(o.output)); !r.ok())
        Refuse("cannot keep the backup " + Quoted(o.output + "~") + ", so " + Quoted(o.output) +
               " was left as it was: " + r.message);
}

void CheckOutput(const OutputOptions& o, const std::vector<std::string>& inputs) {
    if (o.output.empty()) UsageError("-o needs a file name");
    // The command prints its report on standard output, so the image cannot go there too.
    if (o.output == "-")
        UsageError(
            "-o - (standard output) is not offered for a HEX file; name a file (\"./-\" "
            "for a file named \"-\")");
    if (HasControlCharacters(o.output))
        UsageError(Quoted(o.output) + ": control characters are not allowed in a file name");
    for (const std::string& input : inputs) {
        // The error_code form of equivalent does not throw; it sets ec and gives false when a path
        // is missing, so a new output name passes. The same ec is overwritten by the next call.
        std::error_code ec;
        if (std::filesystem::equivalent(PathFromUtf8(input), PathFromUtf8(o.output), ec) && !ec)
            UsageError(Quoted(o.output) + " is the input file " + Quoted(input) +
                       "; keyloom-cli never changes a file it reads");
        if (o.backup &&
            std::filesystem::equivalent(PathFromUtf8(input), PathFromUtf8(o.output + "~"), ec) &&
            !ec)
            UsageError(Quoted(o.output + "~") + ", the backup of -o, is the input file " +
                       Quoted(input) + "; keyloom-cli never changes a file it reads");
    }
    // An existing output is refused with code 1, not 2: the command line itself is well formed.
    if (!o.force && NameExists(PathFromUtf8(o.output)))
        Refuse(Quoted(o.output) + " exists (use --force to replace it)");
}

void WriteImage(const FirmwareImage& image, const OutputOptions& o,
                const std::vector<std::string>& inputs) {
    CheckOutput(o, inputs);
    KeepOutputBackup(o);
    // Passing o.force lets the save replace a file that CheckOutput allowed through.
    if (const FileResult r = SaveImageFile(PathFromUtf8(o.output), image, o.force); !r.ok())
        Refuse(r);
}

void SaveAsFileSave(EditorState& state, const OutputOptions& o,
                    const std::vector<std::string>& inputs) {
    CheckOutput(o, inputs);
    const std::filesystem::path out = PathFromUtf8(o.output);
    // SaveFirmware gets only the file name, so the folder is put into the state first; for
    // example, "out.hex" saves as ./out.hex. The caller's state is changed by this.
    state.programFolder = out.has_parent_path() ? out.parent_path() : std::filesystem::path(".");
    // The backup is made only after every check has passed and right before the save, so a refused
    // command leaves no OUTPUT~ behind.
    KeepOutputBackup(o);
    if (const FileResult r = SaveFirmware(state, Utf8Of(out.filename())); !r.ok()) Refuse(r);
}

nlohmann::json MacroNumbers(const std::vector<int>& indices) {
    // Starting from array() makes an empty list print as [] instead of null.
    nlohmann::json out = nlohmann::json::array();
    for (const int n : StaticMacroNumbers(indices)) out.push_back(n);
    return out;
}

void DescribeCommand(CLI::App& cmd) {
    // The exit-code text is placed after each command's option list in its help.
    cmd.footer(kExitCodeHelp);
}

}  // namespace keyloom::cli
