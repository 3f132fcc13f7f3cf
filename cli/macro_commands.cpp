#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "cli/commands.h"
#include "cli/image_file.h"
#include "core/catalogue/catalogue.h"
#include "core/keymap/keymap_codec.h"
#include "core/macros/macro_records.h"
#include "core/restore/restore_text.h"
#include "core/rgb/rgb_presets.h"
#include "core/staticmacros/static_macro_store.h"
#include "core/text_util.h"

namespace keyloom::cli {

namespace {

using nlohmann::json;

[[noreturn]] void Fail(const std::string& message, int code = 2) {
    throw CLI::RuntimeError(message, code);
}

struct LoadedImage {
    FirmwareImage image;
    FeatureFlags flags;
    Recognition recognition;
};

LoadedImage Load(const std::string& path, bool rgb = false) {
    LoadedImage loaded;
    loaded.flags.RgbBuild = rgb;
    std::string error;
    if (!LoadImageFile(path, loaded.image, error)) Fail(error);
    loaded.recognition = RecogniseImage(loaded.image, loaded.flags);
    return loaded;
}

void Save(const std::string& path, const FirmwareImage& image, bool force) {
    std::string error;
    if (!SaveImageFile(path, image, force, error)) Fail(error, 1);
}

void Print(const json& out) {
    std::cout << out.dump(2) << "\n";
}

std::string KindName(MacroKind kind) {
    return kind == MacroKind::Text ? "text" : "action";
}

std::string HexBytes(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    for (const auto b : bytes) out += HexByte(b);
    return out;
}

std::string JoinIndices(const std::vector<int>& indices, int offset) {
    std::string out;
    for (const int i : indices) out += (out.empty() ? "" : ", ") + std::to_string(i + offset);
    return out;
}

// ---- macros of the original firmwares ------------------------------------------------------

struct MacroOptions {
    std::string file;
    std::string output;
    std::optional<int> slot;  // 1..12 as the editor shows them
    std::optional<std::string> text;
    std::vector<std::string> items;
    bool capture = false;
    bool force = false;
};

int OriginalFirmwareOf(const LoadedImage& loaded, const std::string& path) {
    const int type = loaded.recognition.firmwareType;
    if (!MacroRecordBase(type))
        Fail(path + ": not an original firmware image; it has no macro records");
    return type;
}

json MacroJson(const LoadedImage& loaded, int type, int slot, const KeyNameTable& table) {
    const MacroReadResult read = ReadMacro(loaded.image, type, slot, table);
    const int base = *MacroRecordBase(type) + kMacroSlotStride * slot;
    return {{"slot", slot + 1},
            {"length_byte", loaded.image.ReadByte(base + kMacroLengthOffset)},
            {"kind", KindName(read.macro.kind)},
            {"text", read.macro.text},
            {"items", read.macro.items},
            {"unnamed_pairs", read.unnamedPairs}};
}

void ShowMacros(const MacroOptions& o) {
    const LoadedImage loaded = Load(o.file);
    const int type = OriginalFirmwareOf(loaded, o.file);
    const KeyNameTable table = LoadKeyNames(
        o.capture ? KeyTableVariant::Capture : KeyTableOfFirmware(type), loaded.flags, 0);
    json slots = json::array();
    for (int s = 0; s < kMacroSlotCount; ++s)
        if (!o.slot || *o.slot == s + 1) slots.push_back(MacroJson(loaded, type, s, table));
    Print({{"firmware_type", type}, {"firmware", FirmwareName(type)}, {"macros", slots}});
}

void SetMacro(const MacroOptions& o) {
    LoadedImage loaded = Load(o.file);
    const int type = OriginalFirmwareOf(loaded, o.file);
    const int slot = *o.slot - 1;
    const KeyNameTable own = LoadKeyNames(KeyTableOfFirmware(type), loaded.flags, 0);
    const KeyNameTable capture = LoadKeyNames(KeyTableVariant::Capture, loaded.flags, 0);
    const MacroWriteResult result =
        o.text ? WriteTextMacro(loaded.image, type, slot, *o.text, own)
               : WriteActionMacro(loaded.image, type, slot, o.items, own, &capture);
    switch (result.status) {
        case MacroStatus::Done:
            break;
        case MacroStatus::UnmappedCharacters: {
            std::string chars;
            for (const auto& c : result.unmapped)
                chars += (chars.empty() ? "\"" : ", \"") + c + "\"";
            Fail("characters that no key types: " + chars);
        }
        case MacroStatus::UnknownNames:
            Fail("unknown key names in items " + JoinIndices(result.unknownItems, 1));
        case MacroStatus::TooLong:
            Fail("the macro has " + std::to_string(result.strokes) + " strokes; at most 119 fit");
        default:
            Fail(o.file + ": the image has no data lines for macro " + std::to_string(slot + 1));
    }
    Save(o.output, loaded.image, o.force);
    Print({{"wrote", o.output}, {"macro", MacroJson(loaded, type, slot, o.text ? own : capture)}});
}

// ---- static macros ----------------------------------------------------------------------------

struct StaticOptions {
    std::string file;
    std::string output;
    std::optional<int> index;  // 1..20
    std::optional<std::string> text;
    std::vector<std::string> items;
    std::optional<std::string> bytes;
    std::optional<int> delay;
    std::optional<int> loop;
    bool rgb = false;
    bool force = false;
};

const LoadedImage& RequireCustom(const LoadedImage& loaded, const std::string& path) {
    if (loaded.recognition.firmwareType != firmware::kYrkCustom)
        Fail(path + ": not a Yrk Custom image; it has no static macros");
    return loaded;
}

json StaticEntryJson(const StaticMacroStore& store, int i, const KeyNameTable& table) {
    const StaticMacro& entry = store.entries[static_cast<size_t>(i)];
    const DecodedMacro decoded = DecodeStaticMacro(table, entry.data);
    return {{"index", i + 1},
            {"delay", entry.delay},
            {"loop", entry.loop},
            {"length", entry.Length()},
            {"bytes", HexBytes(entry.data)},
            {"kind", KindName(decoded.kind)},
            {"text", decoded.text},
            {"items", decoded.items}};
}

json ReadNotes(const StaticReadResult& read) {
    return {{"dropped", read.dropped}, {"clipped", read.clipped}};
}

void ShowStaticMacros(const StaticOptions& o) {
    const LoadedImage loaded = RequireCustom(Load(o.file, o.rgb), o.file);
    const KeyNameTable table =
        LoadKeyNames(KeyTableVariant::YrkCustom, loaded.flags, loaded.recognition.layoutId);
    StaticMacroStore store;
    const bool older = ImageHasOlderStaticLayout(loaded.image);
    const StaticReadResult read = ReadStaticMacrosByMarker(loaded.image, store);
    json entries = json::array();
    for (int i = 0; i < kStaticMacroCount; ++i)
        if (!o.index || *o.index == i + 1) entries.push_back(StaticEntryJson(store, i, table));
    Print({{"layout", older ? "older" : "current"},
           {"total_length", store.TotalLength()},
           {"read", ReadNotes(read)},
           {"static_macros", entries}});
}

std::vector<std::uint8_t> ParseByteText(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (const char c : text)
        if (c != ' ' && c != ',') digits += c;
    if (digits.size() % 2 != 0) Fail("--bytes needs pairs of hexadecimal digits");
    for (size_t i = 0; i < digits.size(); i += 2) {
        const auto value = ParseHex(std::string_view(digits).substr(i, 2));
        if (!value) Fail("--bytes needs pairs of hexadecimal digits");
        if (*value == 0xFF) Fail("--bytes: FF is free space and cannot be part of a macro");
        bytes.push_back(static_cast<std::uint8_t>(*value));
    }
    return bytes;
}

void SetStaticMacro(const StaticOptions& o) {
    LoadedImage loaded = Load(o.file, o.rgb);
    RequireCustom(loaded, o.file);
    const KeyNameTable table =
        LoadKeyNames(KeyTableVariant::YrkCustom, loaded.flags, loaded.recognition.layoutId);
    StaticMacroStore store;
    const StaticReadResult read = ReadStaticMacrosByMarker(loaded.image, store);
    StaticMacro& entry = store.entries[static_cast<size_t>(*o.index - 1)];

    if (o.text) {
        const StaticTextEncoding encoded = EncodeStaticText(table, *o.text);
        if (!encoded.unmapped.empty()) Fail("characters that no key types in the text");
        entry.data = encoded.bytes;
    } else if (!o.items.empty()) {
        const StaticItemsEncoding encoded = EncodeStaticItems(table, o.items);
        if (!encoded.unknown.empty())
            Fail("unknown key names in items " + JoinIndices(encoded.unknown, 1));
        entry.data = encoded.bytes;
    } else if (o.bytes) {
        entry.data = ParseByteText(*o.bytes);
    }
    if (o.delay) entry.delay = *o.delay;
    if (o.loop) entry.loop = *o.loop;
    if (entry.Length() == 1)
        Fail("a macro of one byte cannot be stored: the table would read it as empty");

    const StaticWriteResult written = WriteStaticMacros(loaded.image, store);
    if (written.status == StaticWriteStatus::TooLarge)
        Fail("the static macros add up to " + std::to_string(written.totalLength) +
             " bytes; at most 5000 fit");
    if (written.status != StaticWriteStatus::Written)
        Fail(o.file + ": the image has no data lines for the static macro region");
    Save(o.output, loaded.image, o.force);
    Print({{"wrote", o.output},
           {"read", ReadNotes(read)},
           {"stored_empty", written.storedEmpty},
           {"static_macro", StaticEntryJson(store, *o.index - 1, table)}});
}

// ---- RGB presets ------------------------------------------------------------------------------

struct RgbOptions {
    std::string file;
    std::string output;
    int preset = 0;  // 1..16
    std::optional<std::string> code;
    std::optional<std::string> delay;
    bool force = false;
};

json PresetsJson(const RgbPresets& presets) {
    json out = json::array();
    for (int n = 0; n < kRgbPresetCount; ++n) {
        const auto& p = presets[static_cast<size_t>(n)];
        out.push_back({{"preset", n + 1}, {"code", RgbCodeText(p)}, {"delay", p.delay}});
    }
    return out;
}

void ShowRgb(const RgbOptions& o) {
    const LoadedImage loaded = Load(o.file);
    Print({{"presets", PresetsJson(ReadRgbPresets(loaded.image))}});
}

void SetRgb(const RgbOptions& o) {
    LoadedImage loaded = Load(o.file);
    const RgbPresets presets = ReadRgbPresets(loaded.image);
    RgbBoxTexts codes;
    RgbBoxTexts delays;
    for (size_t n = 0; n < codes.size(); ++n) {
        codes[n] = RgbCodeText(presets[n]);
        delays[n] = std::to_string(presets[n].delay);
    }
    const auto index = static_cast<size_t>(o.preset - 1);
    if (o.code) {
        const std::string code = NormaliseRgbCodeText(*o.code);
        if (code.size() != 6) Fail("--code needs six hexadecimal digits RRGGBB");
        codes[index] = code;
    }
    if (o.delay) delays[index] = *o.delay;
    const RgbApplyResult result = ApplyRgbPresets(loaded.image, codes, delays);
    if (result.status == RgbApplyStatus::BadDelay) Fail("--delay needs a number 0..255");
    if (result.status == RgbApplyStatus::NoRegion)
        Fail(o.file + ": the image has no data lines at 0x6FC0..0x6FFF for RGB presets");
    if (result.status == RgbApplyStatus::NotCustomImage)
        Fail(o.file + ": not a Yrk Custom image; 0x6FC0..0x6FFF holds its program");
    if (result.status != RgbApplyStatus::Applied)
        Fail("--code needs six hexadecimal digits RRGGBB");
    Save(o.output, loaded.image, o.force);
    Print({{"wrote", o.output}, {"presets", PresetsJson(result.written)}});
}

// ---- restore ----------------------------------------------------------------------------------

struct RestoreOptions {
    std::string file;
    std::string textFile;
    std::string output;
    bool force = false;
};

void Restore(const RestoreOptions& o) {
    LoadedImage loaded = Load(o.file);
    std::ifstream in(o.textFile, std::ios::binary);
    if (!in) Fail(o.textFile + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (text.str().size() > 1 << 20) Fail(o.textFile + ": too large for a restore text");

    StaticMacroStore store;
    const RestoreResult result = ApplyRestore(loaded.image, text.str(), store);
    switch (result.status) {
        case RestoreStatus::Applied:
            break;
        case RestoreStatus::Empty:
            Fail(o.textFile + ": there is no data to restore");
        case RestoreStatus::WrongLength:
            Fail(o.textFile + ": the data check failed: 12288 hexadecimal digits expected");
        case RestoreStatus::NotHex:
            Fail(o.textFile + ": the data check failed: digit pair " +
                 std::to_string(result.badPair + 1) + " is not hexadecimal");
        case RestoreStatus::ImageIncomplete:
            Fail(o.file + ": the image has no data lines for 0x5800..0x6FFF");
        case RestoreStatus::NotCustomImage:
            Fail(o.file + ": not a Yrk Custom image; 0x5800..0x6FFF holds its program");
    }
    Save(o.output, loaded.image, o.force);
    const Recognition after = RecogniseImage(loaded.image, loaded.flags);
    Print({{"wrote", o.output},
           {"macro_layout", result.currentLayout ? "current" : "older"},
           {"firmware_type", after.firmwareType},
           {"layout_id", after.layoutId},
           {"read", ReadNotes(result.macrosRead)},
           {"stored_empty", result.macrosWritten.storedEmpty}});
}

void AddOutput(CLI::App* cmd, std::string& output, bool& force) {
    cmd->add_option("-o,--output", output, "HEX file to write")->required();
    cmd->add_flag("--force", force, "Replace the output file when it exists");
}

}  // namespace

void AddMacroCommands(CLI::App& app) {
    {
        auto o = std::make_shared<MacroOptions>();
        auto* cmd = app.add_subcommand("macros", "The twelve macros of an original firmware image");
        cmd->add_option("FILE", o->file, "HEX file")->required();
        cmd->add_option("--slot", o->slot, "Only this macro (1..12)")->check(CLI::Range(1, 12));
        cmd->add_flag("--capture", o->capture, "Name the items with the captured-key table");
        cmd->callback([o] { ShowMacros(*o); });
    }
    {
        auto o = std::make_shared<MacroOptions>();
        auto* cmd =
            app.add_subcommand("set-macro", "Write one macro of an original firmware image");
        cmd->add_option("FILE", o->file, "HEX file")->required();
        cmd->add_option("--slot", o->slot, "Macro 1..12")->required()->check(CLI::Range(1, 12));
        auto* text = cmd->add_option("--text", o->text, "Text macro (a line break is Enter)");
        auto* items = cmd->add_option("--item", o->items,
                                      "Action item such as \"Shift/L,A\" (repeat in order)");
        text->excludes(items);
        AddOutput(cmd, o->output, o->force);
        cmd->callback([o] {
            if (!o->text && o->items.empty()) Fail("set-macro needs --text or --item");
            SetMacro(*o);
        });
    }
    {
        auto o = std::make_shared<StaticOptions>();
        auto* cmd =
            app.add_subcommand("static-macros", "The twenty static macros of a Yrk Custom image");
        cmd->add_option("FILE", o->file, "HEX file")->required();
        cmd->add_option("--index", o->index, "Only this macro (1..20)")->check(CLI::Range(1, 20));
        cmd->add_flag("--rgb", o->rgb, "Name keys as an RGB build does");
        cmd->callback([o] { ShowStaticMacros(*o); });
    }
    {
        auto o = std::make_shared<StaticOptions>();
        auto* cmd = app.add_subcommand(
            "set-static-macro",
            "Change one static macro of a Yrk Custom image (older layouts are converted)");
        cmd->add_option("FILE", o->file, "HEX file")->required();
        cmd->add_option("--index", o->index, "Static macro 1..20")
            ->required()
            ->check(CLI::Range(1, 20));
        auto* text = cmd->add_option("--text", o->text, "Text macro");
        auto* items =
            cmd->add_option("--item", o->items, "Key name, one byte each (repeat in order)");
        auto* bytes = cmd->add_option("--bytes", o->bytes, "KeyCodes as hexadecimal pairs");
        text->excludes(items)->excludes(bytes);
        items->excludes(bytes);
        cmd->add_option("--delay", o->delay, "Delay in 10 ms units, 0..250")
            ->check(CLI::Range(0, 250));
        cmd->add_option("--loop", o->loop, "1 repeats the macro, 0 plays it once")
            ->check(CLI::Range(0, 1));
        cmd->add_flag("--rgb", o->rgb, "Name keys as an RGB build does");
        AddOutput(cmd, o->output, o->force);
        cmd->callback([o] { SetStaticMacro(*o); });
    }
    {
        auto o = std::make_shared<RgbOptions>();
        auto* cmd = app.add_subcommand("rgb", "The sixteen RGB colour presets of an image");
        cmd->add_option("FILE", o->file, "HEX file")->required();
        cmd->callback([o] { ShowRgb(*o); });
    }
    {
        auto o = std::make_shared<RgbOptions>();
        auto* cmd = app.add_subcommand("set-rgb", "Change one RGB colour preset");
        cmd->add_option("FILE", o->file, "HEX file")->required();
        cmd->add_option("--preset", o->preset, "Preset 1..16")
            ->required()
            ->check(CLI::Range(1, 16));
        cmd->add_option("--code", o->code, "Colour RRGGBB");
        cmd->add_option("--delay", o->delay, "Delay 0..255");
        AddOutput(cmd, o->output, o->force);
        cmd->callback([o] { SetRgb(*o); });
    }
    {
        auto o = std::make_shared<RestoreOptions>();
        auto* cmd = app.add_subcommand(
            "restore", "Write a key map and macro block typed by the keyboard into an image");
        cmd->add_option("FILE", o->file, "HEX file")->required();
        cmd->add_option("--text", o->textFile, "Text file with the typed hexadecimal block")
            ->required();
        AddOutput(cmd, o->output, o->force);
        cmd->callback([o] { Restore(*o); });
    }
}

}  // namespace keyloom::cli
