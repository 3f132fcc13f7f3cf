// The block of static macros, key map and RGB presets that the keyboard types in its control
// mode, written back into an image.
#include <memory>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "core/files/image_file.h"
#include "core/restore/restore_text.h"

namespace keyloom::cli {

namespace {

// A typed block is 12288 digits with line breaks; anything near this is not one.
constexpr std::uintmax_t kLargestRestoreText = 1 << 20;

// FILE is both the image read and one of the inputs handed to CheckOutput and WriteImage, together
// with the text file.
struct RestoreOptions : OutputOptions {
    std::string file;
    std::string textFile;
};

void Restore(const RestoreOptions& o) {
    CheckOutput(o, {o.file, o.textFile});
    LoadedImage loaded = LoadImage(o.file);
    std::string text;
    // The text read is capped at 1 << 20 = 1048576 bytes, so an oversized file is refused through
    // r before any parsing happens.
    if (const FileResult r = ReadSmallFile(PathFromUtf8(o.textFile), kLargestRestoreText, text);
        !r.ok())
        Refuse(r);

    StaticMacroStore store;
    const RestoreResult result = ApplyRestore(loaded.image, text, store);
    const std::string textName = Quoted(o.textFile);
    // The cases after Applied have no break, so each Refuse must end the command; only Applied
    // falls out of the switch and reaches the write.
    switch (result.status) {
        case RestoreStatus::Applied:
            break;
        case RestoreStatus::Empty:
            Refuse(textName + ": there is no data to restore");
        case RestoreStatus::WrongLength:
            Refuse(textName + ": the data check failed: 12288 hexadecimal digits expected");
        case RestoreStatus::NotHex:
            // badPair counts from zero, so the message adds one: a bad first pair (badPair 0) is
            // reported as "digit pair 1".
            Refuse(textName + ": the data check failed: digit pair " +
                   std::to_string(result.value.badPair + 1) + " is not hexadecimal");
        case RestoreStatus::ImageIncomplete:
            Refuse(Quoted(o.file) + ": the image has no data lines for 0x5800..0x6FFF");
        case RestoreStatus::NotCustomImage:
            Refuse(Quoted(o.file) + ": not a Yrk Custom image; 0x5800..0x6FFF holds its program");
    }
    WriteImage(loaded.image, o, {o.file, o.textFile});
    // Recognition runs again on the image just rewritten, so firmware_type and layout_id describe
    // what was written rather than what was loaded.
    const Recognition after = RecogniseImage(loaded.image, loaded.flags);
    Print({{"wrote", o.output},
           {"macro_layout", result.value.currentLayout ? "current" : "older"},
           {"firmware_type", after.firmwareType},
           {"layout_id", after.layoutId},
           {"dropped_static_macros", MacroNumbers(result.value.macrosRead.value.dropped)},
           {"clipped_static_macros", MacroNumbers(result.value.macrosRead.value.clipped)},
           {"stored_empty_static_macros",
            MacroNumbers(result.value.macrosWritten.value.storedEmpty)}});
}

}  // namespace

void BuildRestore(CLI::App& cmd) {
    // The options live in a shared_ptr that the callback lambda captures, so the fields that CLI11
    // fills while parsing still exist when the callback runs after BuildRestore has returned.
    auto o = std::make_shared<RestoreOptions>();
    cmd.add_option("FILE", o->file, "HEX file")->required();
    cmd.add_option("--text", o->textFile,
                   "Text file with the typed hexadecimal block (a regular file up to 1 MB)")
        ->required();
    AddOutputOptions(cmd, *o);
    cmd.callback([o] { Restore(*o); });
}

}  // namespace keyloom::cli
