#pragma once

#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/editor_state.h"
#include "core/files/file_result.h"
#include "core/files/path_text.h"
#include "core/keymap/keymap_codec.h"

namespace keyloom::cli {

// Exit codes of every command.
inline constexpr int kExitDone = 0;
inline constexpr int kExitRefused = 1;  // the input was refused (files, values the firmware
                                        // cannot take, an output that cannot be written)
inline constexpr int kExitUsage = 2;    // the command line is wrong

// What each command's help says about them.
inline constexpr const char* kExitCodeHelp =
    "Exit codes: 0 done; 1 refused: a file that cannot be read or is not a usable firmware "
    "image, a value the firmware cannot take, an output that exists (without --force) or cannot "
    "be written; 2 usage error: an unknown command or option, a missing, conflicting or "
    "malformed option, an output name with control characters or naming an input file.\n";

// Ends a command: the message goes to standard error as one line, the code is the exit code.
class CommandFailure : public std::runtime_error {
  public:
    CommandFailure(const std::string& message, int exitCode)
        : std::runtime_error(message), m_exitCode(exitCode) {}
    int exitCode() const { return m_exitCode; }

  private:
    int m_exitCode;
};

[[noreturn]] void Refuse(const std::string& message);
[[noreturn]] void UsageError(const std::string& message);
// Refuses with the message of a failed file operation ("The file format is not valid." before a file
// that is not laid out as an image).
[[noreturn]] void Refuse(const FileResult& result);

// A name in a message: quoted, control characters escaped.
std::string Quoted(std::string_view name);

void Print(const nlohmann::json& out);

// An image read whole and recognised, as File > Open reads it.
struct LoadedImage {
    FirmwareImage image;
    FeatureFlags flags;
    Recognition recognition;
};
LoadedImage LoadImage(const std::string& path, bool rgb = false);

// The same, with the key map read into an editor state; an image that is not recognised is
// refused.
EditorState LoadRecognised(const std::string& path, bool rgb = false);

// The output of a command that writes an image. The inputs are the files the command reads:
// the output must not name one of them (the tool never changes what it reads).
struct OutputOptions {
    std::string output;
    bool force = false;
    bool backup = false;  // with force: an output that is replaced is kept as OUTPUT~
};
void AddOutputOptions(CLI::App& cmd, OutputOptions& o);
// --force and --backup alone, for a command whose -o is described by the command.
void AddReplaceOptions(CLI::App& cmd, OutputOptions& o);

// Right before the output is written: with --backup, an existing output is copied to OUTPUT~
// (the same durable write); when that fails the command is refused and the output stays.
void KeepOutputBackup(const OutputOptions& o);

// Checks the output before any work: a name without control characters, not an input file
// (also through a link), and not an existing name (a dangling link included) unless --force;
// with --backup, OUTPUT~ must not be an input file either.
void CheckOutput(const OutputOptions& o, const std::vector<std::string>& inputs);

// Writes the image to the output (CheckOutput first).
void WriteImage(const FirmwareImage& image, const OutputOptions& o,
                const std::vector<std::string>& inputs);

// Saves as File > Save does: the key map into the image, the stamp of an unstamped Yrk Custom
// image, a temporary file renamed over the output (CheckOutput first).
void SaveAsFileSave(EditorState& state, const OutputOptions& o,
                    const std::vector<std::string>& inputs);

// Static macro numbers as the user sees them ("SM 1".."SM 20") for indices 0..19.
nlohmann::json MacroNumbers(const std::vector<int>& indices);

// The usage line, the description and the exit codes of a command.
void DescribeCommand(CLI::App& cmd);

}  // namespace keyloom::cli
