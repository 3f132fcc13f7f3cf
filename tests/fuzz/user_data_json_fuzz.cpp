// Import: a JSON export applied to a fresh image. The first input byte chooses the image.
#include "core/exchange/user_data_json.h"
#include "core/keymap/keymap_codec.h"
#include "fuzz_support.h"

using namespace keyloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const char* const kinds[] = {"hesk-custom", "wrell-custom", "gorsk", "orvane"};
    const EditorState& fresh = fuzz::Fresh(kinds[data[0] % 4]);
    static EditorState state;  // assigned each run, reusing the lines' buffers
    state = fresh;
    const ImportResult result =
        ImportUserDataText(state, fuzz::Text(data + 1, size - 1), state.flags);
    if (!result.ok()) {
        fuzz::Require(fuzz::SameImage(state.image(), fresh.image()) &&
                          state.keymap() == fresh.keymap() && !state.keymapDirty() &&
                          !state.macroDirty() && !state.rgbDirty(),
                      "a refused import changes nothing");
        fuzz::Require(!result.message.empty(), "a refusal says why");
        return 0;
    }
    fuzz::RequireLayout(state.image(), "an import keeps the image's layout");
    fuzz::Require(
        state.firmwareType() == fresh.firmwareType() && state.layoutId() == fresh.layoutId(),
        "an import keeps the firmware and layout");
    // What was imported exports and imports again as it is.
    const std::string again = ExportUserDataText(state, state.flags);
    static EditorState copy;
    copy = state;
    const ImportResult second = ImportUserDataText(copy, again, copy.flags);
    fuzz::Require(second.ok() && !second.value.changed(),
                  "the export of an import imports unchanged");
    fuzz::Require(copy.WriteKeymapToImage() == KeymapWriteStatus::Written,
                  "the imported key map can be written");
    return 0;
}
