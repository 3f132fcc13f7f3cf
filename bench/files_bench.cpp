// The core round trip of a firmware file for every template: open (checked whole-file load),
// recognise and read the key map, then write the key map, stamp and save (temporary file and
// rename).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/files/firmware_files.h"
#include "core/files/image_file.h"

namespace keyloom {
namespace {

std::filesystem::path BenchFolder() {
    static const auto folder = [] {
        auto f = std::filesystem::temp_directory_path() /
                 ("keyloom-files-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(f);
        return f;
    }();
    return folder;
}

void RoundTrip(benchmark::State& run, const FirmwareChoice* choice) {
    EditorState scratch;
    if (NewFirmware(scratch, *choice) != KeymapReadStatus::Recognised) {
        run.SkipWithError("template did not load");
        return;
    }
    const std::string in = choice->key + "-in.hex";
    const std::string out = choice->key + "-out.hex";
    SaveImageFile(BenchFolder() / in, scratch.image());
    EditorState state;
    state.programFolder = BenchFolder();
    for (auto _ : run) {
        const OpenResult opened = OpenWholeFile(state, in);
        if (!opened.ok() || opened.value.keymap != KeymapReadStatus::Recognised) {
            run.SkipWithError("open failed");
            return;
        }
        // An edit, so that the key map write changes a byte.
        state.AssignKey(0, {0}, state.keymap()[0][0] ^ 1);
        if (!SaveFirmware(state, out).ok()) {
            run.SkipWithError("save failed");
            return;
        }
    }
    run.SetLabel(std::to_string(scratch.image().LineCount()) + " lines");
}

const int kRegistered = [] {
    for (const FirmwareChoice& c : FirmwareChoices())
        benchmark::RegisterBenchmark(("FileRoundTrip/" + c.key).c_str(), RoundTrip, &c)
            ->Unit(benchmark::kMicrosecond);
    return 0;
}();

}  // namespace
}  // namespace keyloom

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove_all(keyloom::BenchFolder());
    return 0;
}
