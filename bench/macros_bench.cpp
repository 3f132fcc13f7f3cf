/*
 * Times two static macro paths on an image the size of a Yrk Custom firmware. One writes a store
 * with every macro filled. The other applies restore text, read back from such an image after a
 * write, to a fresh image.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "core/image/firmware_image.h"
#include "core/restore/restore_text.h"
#include "core/staticmacros/static_macro_store.h"

namespace {

using namespace keyloom;

// A Yrk Custom sized image: 1792 data lines of 0xFF, the ID record of layout 0206 and the end
// record.
FirmwareImage CustomSizedImage() {
    FirmwareImage image;
    for (int line = 0; line < 1792; ++line) {
        std::string bytes = "10" + HexWord(line * 16) + "00";
        for (int k = 0; k < 16; ++k) bytes += "FF";
        image.SetLine(line, ":" + bytes + RecordChecksum(bytes));
    }
    image.SetLine(1792, kEndOfFileLine);
    image.SetLineCount(1793);
    // Both ID bytes fall inside the data lines written above.
    image.WriteImageByte(0x57F0, 0x02);
    image.WriteImageByte(0x57F1, 0x06);
    return image;
}

void BM_WriteFullStaticMacroStore(benchmark::State& state) {
    StaticMacroStore store;
    for (int i = 0; i < kStaticMacroCount; ++i)
        for (int k = 0; k < 250; ++k)
            store.entries[static_cast<size_t>(i)].data.push_back(
                static_cast<std::uint8_t>(4 + (i + k) % 96));
    FirmwareImage image = CustomSizedImage();
    // The same image is written each iteration, so every pass after the first writes over macros
    // already there.
    for (auto _ : state) {
        const auto result = WriteStaticMacros(image, store);
        benchmark::DoNotOptimize(result.status);
    }
}
BENCHMARK(BM_WriteFullStaticMacroStore)->Unit(benchmark::kMillisecond);

void BM_ApplyRestoreText(benchmark::State& state) {
    FirmwareImage source = CustomSizedImage();
    StaticMacroStore store;
    for (int i = 0; i < kStaticMacroCount; ++i)
        store.entries[static_cast<size_t>(i)].data.assign(200, 4);
    WriteStaticMacros(source, store);
    std::string typed;
    // Each line is 64 bytes from kRestoreFirst onward, ended with CR LF.
    for (int line = 0; line < 96; ++line)
        typed += source.ReadImageBytes(kRestoreFirst + 64 * line, 64) + "\r\n";
    FirmwareImage image = CustomSizedImage();
    for (auto _ : state) {
        // A fresh store each pass, so every iteration starts from the same empty state.
        StaticMacroStore restored;
        const auto result = ApplyRestore(image, typed, restored);
        benchmark::DoNotOptimize(result.status);
    }
}
BENCHMARK(BM_ApplyRestoreText)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
