// The twelve macro records of an original firmware, decoded, and text macros written back.
#include "core/image/hex_record.h"
#include "core/image/image_bytes.h"
#include "core/keys/key_names.h"
#include "core/macros/macro_records.h"
#include "fuzz_support.h"

using namespace keyloom;

// The first input byte picks one of the four original firmwares, and the bytes after it overwrite
// the macro record area. Every slot is then read, and each text slot is written back from its own
// text. An empty input returns before data[0] is read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kOriginals[] = {"orvane", "gorsk", "tessit", "nubra"};
    const EditorState& fresh = fuzz::Fresh(kOriginals[data[0] % 4]);
    const FirmwareType type = fresh.firmwareType();
    // The tables are kept across runs, so each firmware type's key names are loaded at most once.
    static std::map<FirmwareType, KeyNameTable> tables;
    if (!tables.count(type))
        tables[type] = LoadKeyNames(KeyTableOfFirmware(type), FeatureFlags{}, layout::kNone);
    const KeyNameTable& table = tables[type];
    static FirmwareImage image;  // assigned each run, reusing the lines' buffers
    image = fresh.image();
    const int base = *MacroRecordBase(type);
    const int span = kMacroSlotCount * kMacroSlotStride;
    // At most span bytes after the selector byte are taken. With size 5, bytes 1 through 4 are
    // written, and the rest of the records keep the fresh image's bytes.
    std::vector<std::uint8_t> bytes(data + 1, data + std::min(size, size_t{1} + span));
    WriteDataBytes(image, base, bytes);
    for (int slot = 0; slot < kMacroSlotCount; ++slot) {
        const MacroReadResult read = ReadMacro(image, type, slot, table);
        fuzz::Require(read.status == MacroStatus::Done, "every slot of a template reads");
        if (read.value.macro.kind == MacroKind::Text)
            WriteTextMacro(image, type, slot, read.value.macro.text, table);
    }
    // Writes stay inside the records, and every line there stays a record of its place.
    for (int line = 0; line < image.LineCount(); ++line) {
        if (line < base / 16 || line > (base + span - 1) / 16) {
            fuzz::Require(image.Line(line) == fresh.image().Line(line), "nothing written outside");
            continue;
        }
        // Each line inside the range must still parse as a full 16-byte record whose address is
        // line*16.
        const HexRecord r = HexRecord::Parse(image.Line(line));
        fuzz::Require(r.ok() && r.count() == 16 && r.address() == line * 16,
                      "the writer keeps each line a record of its place");
    }
    return 0;
}
