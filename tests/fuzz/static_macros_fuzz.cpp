// The static macro region of a Yrk Custom image, decoded in both layouts, then written back.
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
    for (const int i : read.value.dropped)
        fuzz::Require(i >= 0 && i < kStaticMacroCount, "dropped");
    bool encoded = false;
    for (const auto& entry : store.entries) {
        for (const auto b : entry.data) fuzz::Require(b != 0xFF, "0xFF is never a macro byte");
        const DecodedMacro shown = DecodeStaticMacro(table, entry.data);
        // What the editor shows of the first macro goes back through its two encoders (one
        // macro per run: the text encoder's cost grows with the text).
        if (encoded || entry.data.empty()) continue;
        encoded = true;
        const StaticTextEncoding typed = EncodeStaticText(table, shown.text);
        fuzz::Require(StaticTextSize(table, shown.text) == static_cast<int>(typed.bytes.size()),
                      "the size of a text is the size of its encoding");
        const StaticItemsEncoding listed = EncodeStaticItems(table, shown.items);
        fuzz::Require(listed.bytes.size() + listed.unknown.size() == shown.items.size(),
                      "every item is a byte or refused");
    }
    const StaticWriteResult written = WriteStaticMacros(image, store);
    fuzz::Require(written.status == StaticWriteStatus::Written, "what was read can be written");
    fuzz::RequireStaticWrite(fresh, image, store);
    return 0;
}
