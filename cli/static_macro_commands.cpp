// The twenty static macros of the Yrk Custom firmware.
#include <memory>
#include <optional>

#include "cli/cli_support.h"
#include "cli/commands.h"
#include "cli/macro_json.h"
#include "core/catalogue/catalogue.h"
#include "core/staticmacros/static_macro_store.h"
#include "core/text_util.h"

namespace keyloom::cli {

namespace {

using nlohmann::json;

// index filters the show command and picks the target of the set command; at most one of text,
// items and bytes may be given; rgb chooses how keys are named when the image is loaded.
struct StaticOptions : OutputOptions {
    std::string file;
    std::optional<int> index;  // 1..20
    std::optional<std::string> text;
    std::vector<std::string> items;
    std::optional<std::string> bytes;
    std::optional<int> delay;
    std::optional<int> loop;
    bool rgb = false;
};

LoadedImage LoadCustom(const StaticOptions& o) {
    LoadedImage loaded = LoadImage(o.file, o.rgb);
    // Only an image recognised as Yrk Custom goes on; any other firmware type is refused before
    // its macro region is read.
    if (loaded.recognition.firmwareType != firmware::kYrkCustom)
        Refuse(Quoted(o.file) + ": not a Yrk Custom image; it has no static macros");
    return loaded;
}

// i is zero-based; the entry is decoded with the key-name table, so the JSON carries kind, text
// and items next to the raw hex bytes.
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

void ShowStaticMacros(const StaticOptions& o) {
    const LoadedImage loaded = LoadCustom(o);
    const KeyNameTable table =
        LoadKeyNames(KeyTableVariant::YrkCustom, loaded.flags, loaded.recognition.layoutId);
    StaticMacroStore store;
    const bool older = ImageHasOlderStaticLayout(loaded.image);
    const StaticReadResult read = ReadStaticMacrosByMarker(loaded.image, store);
    json entries = json::array();
    // Without --index all twenty entries are listed; with it only that one is. total_length,
    // dropped and clipped still describe the whole store.
    for (int i = 0; i < kStaticMacroCount; ++i)
        if (!o.index || *o.index == i + 1) entries.push_back(StaticEntryJson(store, i, table));
    Print({{"layout", older ? "older" : "current"},
           {"total_length", store.TotalLength()},
           {"dropped_static_macros", MacroNumbers(read.value.dropped)},
           {"clipped_static_macros", MacroNumbers(read.value.clipped)},
           {"static_macros", entries}});
}

// Spaces and commas are dropped anywhere in the text, so "0A 0B,0C" gives the digits "0A0B0C" and
// the bytes 0x0A, 0x0B, 0x0C. An odd digit count or an FF byte is refused, and empty text yields
// no bytes.
std::vector<std::uint8_t> ParseByteText(const std::string& text) {
    std::vector<std::uint8_t> bytes;
    std::string digits;
    for (const char c : text)
        if (c != ' ' && c != ',') digits += c;
    if (digits.size() % 2 != 0) UsageError("--bytes needs pairs of hexadecimal digits");
    for (size_t i = 0; i < digits.size(); i += 2) {
        const auto value = ParseHex(std::string_view(digits).substr(i, 2));
        if (!value) UsageError("--bytes needs pairs of hexadecimal digits");
        if (*value == 0xFF) UsageError("--bytes: FF is free space and cannot be part of a macro");
        bytes.push_back(static_cast<std::uint8_t>(*value));
    }
    return bytes;
}

void SetStaticMacro(const StaticOptions& o) {
    // --bytes is parsed before the output check and the image load, so malformed bytes fail first.
    const std::optional<std::vector<std::uint8_t>> givenBytes =
        o.bytes ? std::optional(ParseByteText(*o.bytes)) : std::nullopt;
    CheckOutput(o, {o.file});
    LoadedImage loaded = LoadCustom(o);
    const KeyNameTable table =
        LoadKeyNames(KeyTableVariant::YrkCustom, loaded.flags, loaded.recognition.layoutId);
    StaticMacroStore store;
    // The whole store is read, so the other nineteen macros are written back as they were read;
    // only the chosen entry changes.
    const StaticReadResult read = ReadStaticMacrosByMarker(loaded.image, store);
    // --index is required for this command, so it is set; 1..20 maps to entries 0..19.
    StaticMacro& entry = store.entries[static_cast<size_t>(*o.index - 1)];

    // The excludes rules allow at most one source. With none given, the data stays as read, and
    // only --delay or --loop can change the entry.
    if (o.text) {
        const StaticTextEncoding encoded = EncodeStaticText(table, *o.text);
        // A single character that no key types refuses the whole text; nothing is written.
        if (!encoded.unmapped.empty()) Refuse("characters that no key types in the text");
        entry.data = encoded.bytes;
    } else if (!o.items.empty()) {
        const StaticItemsEncoding encoded = EncodeStaticItems(table, o.items);
        if (!encoded.unknown.empty())
            Refuse("unknown key names in items " + JoinNumbers(encoded.unknown));
        entry.data = encoded.bytes;
    } else if (givenBytes) {
        entry.data = *givenBytes;
    }
    if (o.delay) entry.delay = *o.delay;
    if (o.loop) entry.loop = *o.loop;
    // A length of zero is allowed and stored as empty; a length of exactly one is refused.
    if (entry.Length() == 1)
        Refuse("a macro of one byte cannot be stored: the table would read it as empty");

    const StaticWriteResult written = WriteStaticMacros(loaded.image, store);
    // The total of all twenty macros is checked, not only the edited one, and the message reports
    // the sum.
    if (written.status == StaticWriteStatus::TooLarge)
        Refuse("the static macros add up to " + std::to_string(written.value.totalLength) +
               " bytes; at most 5000 fit");
    if (written.status != StaticWriteStatus::Written)
        Refuse(Quoted(o.file) + ": the image has no data lines for the static macro region");
    WriteImage(loaded.image, o, {o.file});
    Print({{"wrote", o.output},
           {"dropped_static_macros", MacroNumbers(read.value.dropped)},
           {"clipped_static_macros", MacroNumbers(read.value.clipped)},
           {"stored_empty_static_macros", MacroNumbers(written.value.storedEmpty)},
           {"static_macro", StaticEntryJson(store, *o.index - 1, table)}});
}

}  // namespace

void BuildStaticMacros(CLI::App& cmd) {
    auto o = std::make_shared<StaticOptions>();
    cmd.add_option("FILE", o->file, "HEX file")->required();
    // Here --index is optional; without it every macro is shown.
    cmd.add_option("--index", o->index, "Only this macro (1..20)")->check(CLI::Range(1, 20));
    cmd.add_flag("--rgb", o->rgb, "Name keys as an RGB build does");
    cmd.callback([o] { ShowStaticMacros(*o); });
}

void BuildSetStaticMacro(CLI::App& cmd) {
    auto o = std::make_shared<StaticOptions>();
    cmd.add_option("FILE", o->file, "HEX file")->required();
    cmd.add_option("--index", o->index, "Static macro 1..20")->required()->check(CLI::Range(1, 20));
    auto* text = cmd.add_option("--text", o->text, "Text macro");
    auto* items = cmd.add_option("--item", o->items, "Key name, one byte each (repeat in order)");
    auto* bytes = cmd.add_option("--bytes", o->bytes, "KeyCodes as hexadecimal pairs");
    // text, items and bytes exclude each other in pairs, so the command line can carry at most one
    // of them.
    text->excludes(items)->excludes(bytes);
    items->excludes(bytes);
    // Units are 10 ms, so the allowed range 0..250 spans 0..2500 ms.
    cmd.add_option("--delay", o->delay, "Delay in 10 ms units, 0..250")->check(CLI::Range(0, 250));
    cmd.add_option("--loop", o->loop, "1 repeats the macro, 0 plays it once")
        ->check(CLI::Range(0, 1));
    cmd.add_flag("--rgb", o->rgb, "Name keys as an RGB build does");
    AddOutputOptions(cmd, *o);
    cmd.callback([o] { SetStaticMacro(*o); });
}

}  // namespace keyloom::cli
