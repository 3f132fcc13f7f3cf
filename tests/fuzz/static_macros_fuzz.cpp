// The static macro region of a Yrk Custom image, decoded in both layouts, then written back.
#include <algorithm>
#include <cstring>
#include <span>
#include <vector>

#include "core/image/hex_record.h"
#include "core/image/image_bytes.h"
#include "core/keys/key_names.h"
#include "core/staticmacros/static_macro_store.h"
#include "fuzz_support.h"

using namespace keyloom;

namespace {

constexpr int kFirstLine = kStaticMarkerAddress / 16;
constexpr int kLastLine = kStaticDataLast / 16;

// Brings the lines 0x57F0..0x6BFF of image to region (their bytes, the marker's line first) as
// 16-byte data records of their place. laid holds the records of the region of the last run
// and held its bytes: only the lines whose bytes changed are rebuilt there (a rebuild costs
// more than the comparison of a line), and image takes from laid the lines the last write
// changed.
KEYLOOM_FUZZ_HARNESS void LayRegion(const std::vector<std::uint8_t>& region,
                                    std::vector<std::uint8_t>& held, FirmwareImage& laid,
                                    FirmwareImage& image) {
    for (int line = kFirstLine; line <= kLastLine; ++line) {
        const size_t at = static_cast<size_t>(line - kFirstLine) * 16;
        if (std::memcmp(region.data() + at, held.data() + at, 16) != 0) {
            std::memcpy(held.data() + at, region.data() + at, 16);
            laid.SetLineRecord(line, line * 16, kDataRecord,
                               std::span<const std::uint8_t>(held).subspan(at, 16));
        }
        if (image.Line(line) != laid.Line(line)) image.SetLine(line, laid.Line(line));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const EditorState& wrell = fuzz::Fresh("wrell-custom");
    static const KeyNameTable table =
        LoadKeyNames(KeyTableVariant::YrkCustom, FeatureFlags{}, wrell.layoutId());
    const FirmwareImage& fresh = wrell.image();
    // The lines 0x57F0..0x6BFF of the fresh image as bytes, the marker's line first: each run
    // lays the marker and the input over them and brings just these lines to it, which is all a
    // run changes (RequireStaticWrite holds the writer to that). Its whole lines are 16-byte
    // data records of their place in the template; the target checks that once.
    static const std::vector<std::uint8_t> freshRegion = [&fresh] {
        for (int line = kFirstLine; line <= kLastLine; ++line) {
            const HexRecord r = HexRecord::Parse(fresh.Line(line));
            fuzz::Require(r.ok() && r.count() == 16 && r.address() == line * 16 && r.type() == 0,
                          "the template's static macro lines are whole data records");
        }
        return ReadDataBytes(fresh, kFirstLine * 16, kLastLine * 16 + 15);
    }();
    static FirmwareImage image = fresh;
    static FirmwareImage laid = fresh;
    static std::vector<std::uint8_t> held = freshRegion;
    static std::vector<std::uint8_t> region;
    region = freshRegion;
    const bool older = data[0] & 1;
    region[kStaticMarkerAddress - kFirstLine * 16] = older ? 0xFF : kStaticMarkerCurrent;
    const size_t input =
        std::min(size - 1, region.size() - (kStaticTableAddress - kFirstLine * 16));
    std::copy(data + 1, data + 1 + input, region.begin() + (kStaticTableAddress - kFirstLine * 16));
    LayRegion(region, held, laid, image);

    StaticMacroStore store;
    const StaticReadResult read = ReadStaticMacrosByMarker(image, store);
    fuzz::Require(store.TotalLength() <= kStaticDataCapacity, "what is read fits the data area");
    for (const int i : read.value.dropped)
        fuzz::Require(i >= 0 && i < kStaticMacroCount, "dropped");
    bool shown = false;
    for (const auto& entry : store.entries) {
        for (const auto b : entry.data) fuzz::Require(b != 0xFF, "0xFF is never a macro byte");
        // What the editor shows of the first macro that holds bytes, and that goes back through
        // its two encoders (one macro per run: the decoder reads a byte at a time, the same for
        // every macro, and the text encoder's cost grows with the text).
        if (shown || entry.data.empty()) continue;
        shown = true;
        const DecodedMacro decoded = DecodeStaticMacro(table, entry.data);
        const StaticTextEncoding typed = EncodeStaticText(table, decoded.text);
        fuzz::Require(StaticTextSize(table, decoded.text) == static_cast<int>(typed.bytes.size()),
                      "the size of a text is the size of its encoding");
        const StaticItemsEncoding listed = EncodeStaticItems(table, decoded.items);
        fuzz::Require(listed.bytes.size() + listed.unknown.size() == decoded.items.size(),
                      "every item is a byte or refused");
    }
    const StaticWriteResult written = WriteStaticMacros(image, store);
    fuzz::Require(written.status == StaticWriteStatus::Written, "what was read can be written");
    // The image before the write is laid: fresh outside the region, records of their place
    // inside (LayRegion built them).
    fuzz::RequireStaticWrite(laid, image, store, fuzz::RegionBefore::Records);
    return 0;
}
