// The static macro region of a Yrk Custom image, decoded in both layouts, then written back.
#include "core/image/hex_record.h"
#include "core/image/image_bytes.h"
#include "core/keys/key_names.h"
#include "core/staticmacros/static_macro_store.h"
#include "fuzz_support.h"

using namespace keyloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const EditorState& wrell = fuzz::Fresh("wrell-custom");
    static const KeyNameTable table =
        LoadKeyNames(KeyTableVariant::YrkCustom, FeatureFlags{}, wrell.layoutId);
    const FirmwareImage& fresh = wrell.image;
    // One working image, assigned from the fresh one each run: the assignment reuses the
    // lines' buffers, where a copy would allocate 2048 strings.
    static FirmwareImage image;
    image = fresh;
    const bool older = data[0] & 1;
    image.WriteImageByte(kStaticMarkerAddress, older ? 0xFF : kStaticMarkerCurrent);
    const size_t region = kStaticDataLast - kStaticTableAddress + 1;
    std::vector<std::uint8_t> bytes(data + 1, data + std::min(size, region + 1));
    WriteDataBytes(image, kStaticTableAddress, bytes);

    StaticMacroStore store;
    const StaticReadResult read = ReadStaticMacrosByMarker(image, store);
    fuzz::Require(store.TotalLength() <= kStaticDataCapacity, "what is read fits the data area");
    for (const int i : read.dropped) fuzz::Require(i >= 0 && i < kStaticMacroCount, "dropped");
    for (const auto& entry : store.entries) {
        for (const auto b : entry.data) fuzz::Require(b != 0xFF, "0xFF is never a macro byte");
        DecodeStaticMacro(table, entry.data);
    }
    const StaticWriteResult written = WriteStaticMacros(image, store);
    fuzz::Require(written.status == StaticWriteStatus::Written, "what was read can be written");
    // Nothing outside 0x57FF..0x6BFF changes, and the lines inside stay 16-byte data records.
    constexpr int kFirst = kStaticMarkerAddress / 16;
    constexpr int kLast = kStaticDataLast / 16;
    for (int line = 0; line < image.LineCount(); ++line) {
        if (line < kFirst || line > kLast) {
            fuzz::Require(image.Line(line) == fresh.Line(line), "nothing written outside");
            continue;
        }
        const HexRecord r = HexRecord::Parse(image.Line(line));
        fuzz::Require(r.ok() && r.count() == 16 && r.address() == line * 16 && r.type() == 0,
                      "the writer keeps each line a record of its place");
    }
    StaticMacroStore again;
    ReadStaticMacros(image, again);
    for (int i = 0; i < kStaticMacroCount; ++i) {
        const auto& a = store.entries[static_cast<size_t>(i)];
        const auto& b = again.entries[static_cast<size_t>(i)];
        fuzz::Require(a.delay == b.delay && a.loop == b.loop, "delays and loops read back");
        if (a.Length() != 1) fuzz::Require(a.data == b.data, "macros read back");
    }
    return 0;
}
