// The twelve macros of the original firmwares.
#include <memory>
#include <optional>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/macro_json.h"
#include "core/catalogue/catalogue.h"
#include "core/macros/macro_records.h"

namespace keyloom::cli {

namespace {

using nlohmann::json;

struct MacroOptions : OutputOptions {
    std::string file;
    std::optional<int> slot;  // 1..12 as the editor shows them
    std::optional<std::string> text;
    std::vector<std::string> items;
    bool capture = false;
};

FirmwareType OriginalFirmwareOf(const LoadedImage& loaded, const std::string& path) {
    const FirmwareType type = loaded.recognition.firmwareType;
    if (!MacroRecordBase(type))
        Refuse(Quoted(path) + ": not an original firmware image; it has no macro records");
    return type;
}

json MacroJson(const LoadedImage& loaded, FirmwareType type, int slot, const KeyNameTable& table) {
    const MacroReadResult read = ReadMacro(loaded.image, type, slot, table);
    const int base = *MacroRecordBase(type) + kMacroSlotStride * slot;
    return {{"slot", slot + 1},
            {"length_byte", loaded.image.ReadByte(base + kMacroLengthOffset)},
            {"kind", KindName(read.value.macro.kind)},
            {"text", read.value.macro.text},
            {"items", read.value.macro.items},
            {"unnamed_pairs", read.value.unnamedPairs}};
}

void ShowMacros(const MacroOptions& o) {
    const LoadedImage loaded = LoadImage(o.file);
    const FirmwareType type = OriginalFirmwareOf(loaded, o.file);
    const KeyNameTable table =
        LoadKeyNames(o.capture ? KeyTableVariant::Capture : KeyTableOfFirmware(type), loaded.flags,
                     layout::kNone);
    json slots = json::array();
    for (int s = 0; s < kMacroSlotCount; ++s)
        if (!o.slot || *o.slot == s + 1) slots.push_back(MacroJson(loaded, type, s, table));
    Print({{"firmware_type", type}, {"firmware", FirmwareName(type)}, {"macros", slots}});
}

void SetMacro(const MacroOptions& o) {
    if (!o.text && o.items.empty()) UsageError("set-macro needs --text or --item");
    CheckOutput(o, {o.file});
    LoadedImage loaded = LoadImage(o.file);
    const FirmwareType type = OriginalFirmwareOf(loaded, o.file);
    const int slot = *o.slot - 1;
    const KeyNameTable own = LoadKeyNames(KeyTableOfFirmware(type), loaded.flags, layout::kNone);
    const KeyNameTable capture =
        LoadKeyNames(KeyTableVariant::Capture, loaded.flags, layout::kNone);
    const MacroWriteResult result =
        o.text ? WriteTextMacro(loaded.image, type, slot, *o.text, own)
               : WriteActionMacro(loaded.image, type, slot, o.items, own, &capture);
    switch (result.status) {
        case MacroStatus::Done:
            break;
        case MacroStatus::UnmappedCharacters: {
            std::string chars;
            for (const auto& c : result.value.unmapped)
                chars += (chars.empty() ? "" : ", ") + Quoted(c);
            Refuse("characters that no key types: " + chars);
        }
        case MacroStatus::UnknownNames:
            Refuse("unknown key names in items " + JoinNumbers(result.value.unknownItems));
        case MacroStatus::TooLong:
            Refuse("the macro has " + std::to_string(result.value.strokes) +
                   " strokes; at most 119 fit");
        default:
            Refuse(Quoted(o.file) + ": the image has no data lines for macro " +
                   std::to_string(slot + 1));
    }
    WriteImage(loaded.image, o, {o.file});
    Print({{"wrote", o.output}, {"macro", MacroJson(loaded, type, slot, o.text ? own : capture)}});
}

}  // namespace

void BuildMacros(CLI::App& cmd) {
    auto o = std::make_shared<MacroOptions>();
    cmd.add_option("FILE", o->file, "HEX file")->required();
    cmd.add_option("--slot", o->slot, "Only this macro (1..12)")->check(CLI::Range(1, 12));
    cmd.add_flag("--capture", o->capture, "Name the items with the captured-key table");
    cmd.callback([o] { ShowMacros(*o); });
}

void BuildSetMacro(CLI::App& cmd) {
    auto o = std::make_shared<MacroOptions>();
    cmd.add_option("FILE", o->file, "HEX file")->required();
    cmd.add_option("--slot", o->slot, "Macro 1..12")->required()->check(CLI::Range(1, 12));
    auto* text = cmd.add_option("--text", o->text, "Text macro (a line break is Enter)");
    auto* items =
        cmd.add_option("--item", o->items, "Action item such as \"Shift/L,A\" (repeat in order)");
    text->excludes(items);
    AddOutputOptions(cmd, *o);
    cmd.callback([o] { SetMacro(*o); });
}

}  // namespace keyloom::cli
