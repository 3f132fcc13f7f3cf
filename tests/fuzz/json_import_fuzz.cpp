// The JSON import: an export (docs/export-format.md) applied to a document of its firmware.
#include "core/exchange/user_data_json.h"
#include "core/image/hex_record.h"
#include "fuzz_support.h"

using namespace keyloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size == 0) return 0;
    static const char* const kDocuments[] = {"wrell-custom", "tessit-custom", "orvane", "nubra"};
    const EditorState& fresh = fuzz::Fresh(kDocuments[data[0] % 4]);
    static EditorState state;  // assigned each run, reusing the lines' buffers
    state = fresh;
    const ImportResult result =
        ImportUserDataText(state, fuzz::Text(data + 1, size - 1), fresh.flags);
    if (!result.ok()) {
        fuzz::Require(state.image == fresh.image && state.keymap == fresh.keymap &&
                          state.staticMacros == fresh.staticMacros,
                      "a refused import changes nothing");
        return 0;
    }
    for (int line = 0; line < state.image.LineCount(); ++line) {
        const HexRecord r = HexRecord::Parse(state.image.Line(line));
        fuzz::Require(r.ok(), "every line stays a valid record");
    }
    fuzz::RequireLayout(state.image, "an import keeps the image's layout");
    // What was imported exports again and imports into the fresh document to the same result.
    const std::string again = ExportUserDataText(state, fresh.flags);
    static EditorState second;
    second = fresh;
    fuzz::Require(ImportUserDataText(second, again, fresh.flags).ok(), "an export imports");
    fuzz::Require(second.image == state.image && second.keymap == state.keymap,
                  "export and import round-trip");
    return 0;
}
