// The whole-file load of Open and of every command: text to image, recognition, key map, stamp,
// RGB presets, static macros; what loads must stay a valid image through a key map write.
#include "core/files/firmware_files.h"
#include "core/files/image_file.h"
#include "core/image/version_stamp.h"
#include "core/rgb/rgb_presets.h"
#include "fuzz_support.h"

using namespace keyloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    EditorState state;
    FirmwareImage image;
    if (!LoadImageText(fuzz::Text(data, size), image, "fuzz.hex").ok()) return 0;
    fuzz::RequireLayout(image, "a loaded image follows the line layout");
    // The first byte decides which firmware families are enabled, as the editions do.
    state.flags.EnableYrkCustom = size > 1 && (data[1] & 1) == 0;
    const Recognition r = RecogniseImage(image, state.flags);
    const bool usable = CheckRecognisedImage(image, r, "fuzz.hex").ok();
    if (state.ReadFile(std::move(image), "fuzz.hex", state.flags) != KeymapReadStatus::Recognised)
        return 0;
    fuzz::Require(usable, "a key map is read only from an image that holds its region");
    PeekImageVersionText(state.image());
    ReadRgbPresets(state.image());
    StaticMacroStore store;
    ReadStaticMacrosByMarker(state.image(), store);
    state.AssignKey(0, {0}, 0x29);
    fuzz::Require(state.WriteKeymapToImage() == KeymapWriteStatus::Written,
                  "the key map region of a recognised image takes the key map");
    FirmwareImage stamped = state.image();
    ImageVersionText(stamped, state.flags);
    fuzz::RequireLayout(stamped, "writing the key map and the stamp keeps the layout");
    return 0;
}
