// Time of the restore window's progress count, which runs on every character the keyboard
// types: the whole box is counted again each time. A frame at 60 Hz lasts 16 ms.
#include <benchmark/benchmark.h>

#include <string>

#include "core/restore/restore_progress.h"
#include "core/restore/restore_text.h"

namespace {

using namespace keyloom;

std::string TypedBlock(bool lines) {
    std::string out;
    for (int i = 0; i < kRestoreDigits; ++i) {
        if (lines && i > 0 && i % 64 == 0) out += "\r\n";
        out += "0123456789ABCDEF"[(i * 7) % 16];
    }
    return out;
}

void BM_CountRestoreDigits(benchmark::State& state) {
    const std::string text = TypedBlock(state.range(0) != 0);
    for (auto _ : state) {
        const RestoreProgress p = CountRestoreDigits(text);
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(text.size()));
}
// 0: 12288 digits in one run; 1: in 192 lines of 64 separated by CR LF.
BENCHMARK(BM_CountRestoreDigits)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
