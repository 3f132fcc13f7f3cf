// keyloom-cli normalize: any Intel HEX text laid out as an image.
#include "core/files/image_file.h"
#include "core/files/normalize.h"
#include "fuzz_support.h"

using namespace keyloom;

// Input the normalizer refuses ends the run unchecked. An accepted image is printed back to text,
// loaded, and normalized a second time.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    FirmwareImage image;
    NormalizeReport report;
    if (!NormalizeHexText(fuzz::Text(data, size), "fuzz.hex", image, report).ok()) return 0;
    fuzz::RequireLayout(image, "a normalized image follows the line layout");
    std::string text;
    // Lines are joined with CRLF endings, so the second pass reads the layout that was just
    // checked.
    for (int i = 0; i < image.LineCount(); ++i) text += image.Line(i) + "\r\n";
    FirmwareImage loaded;
    fuzz::Require(LoadImageText(text, loaded, "normal.hex").ok(), "the load takes it");
    FirmwareImage twice;
    NormalizeReport again;
    // The second report is discarded; only the images are compared.
    fuzz::Require(NormalizeHexText(text, "normal.hex", twice, again).ok() && twice == image,
                  "normalizing twice changes nothing more");
    return 0;
}
