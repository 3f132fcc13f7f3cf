// The restore text typed by the keyboard, applied to a Yrk Custom image.
#include "core/image/hex_record.h"
#include "core/restore/restore_text.h"
#include "fuzz_support.h"

using namespace keyloom;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    const FirmwareImage& fresh = fuzz::Fresh("wrell-custom").image();
    // Most texts fail the check before anything is written: they need no image of their own.
    const RestoreText text = BuildRestoreText(fuzz::Text(data, size));
    if (text.status != RestoreStatus::Applied) return 0;
    static FirmwareImage image;  // assigned each run, reusing the lines' buffers
    image = fresh;
    StaticMacroStore store;
    const RestoreResult result = ApplyRestore(image, fuzz::Text(data, size), store);
    fuzz::Require(result.status == RestoreStatus::Applied, "a checked text applies");
    for (int line = 0; line < image.LineCount(); ++line) {
        if (line < kIdRecordLine) {
            fuzz::Require(image.Line(line) == fresh.Line(line), "the program code stays");
            continue;
        }
        const HexRecord r = HexRecord::Parse(image.Line(line));
        fuzz::Require(r.ok() && r.address() == (r.type() == 0 ? line * 16 : 0),
                      "every line stays a record of its place");
    }
    return 0;
}
