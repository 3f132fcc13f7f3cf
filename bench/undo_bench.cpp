// Cost of the undo history: a palette click recorded as a step (the document copied before,
// compared after), the comparison alone for a Data Load-sized change, and one undo with its
// redraw. A frame at 60 Hz lasts 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>

#include "core/catalogue/new_firmware.h"
#include "core/files/user_data.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "forms/main/undo/document_delta.h"
#include "forms/main/undo/undo_history.h"
#include "tests/support/answering_dialogs.h"
#include "tests/support/document_moments.h"

namespace {

using namespace keyloom;

// Members are built in the order they are declared, so state and dialogs exist before the window
// that takes references to them.
struct Window {
    MainState state;
    keyloom::testing::DefaultAnswerDialogs dialogs;
    MainWindow window{state, dialogs, CreateMainViews};

    Window() {
        // The status timer is stopped so its timeouts do not run inside the timed processEvents
        // calls; the status is refreshed once directly below instead.
        window.statusTimer()->stop();
        window.show();
        window.RunNewCommand(*ChoiceByKey("tessit-custom"));
        window.RefreshStatus();
        // Handling the pending events here means the first show and paint happen before any timing
        // starts.
        QCoreApplication::processEvents();
    }
    MainViewsImpl& views() { return static_cast<MainViewsImpl&>(window.views()); }
};

// Each pass assigns the next code in 4..29, wrapping 29 back to 4, so every click changes the
// document and records a new step. history_bytes is the size of the history once all passes are
// done.
void BM_RecordedAssignKey(benchmark::State& run) {
    Window w;
    int code = 4;
    for (auto _ : run) {
        w.views().AssignKey(true, code);
        code = code == 29 ? 4 : code + 1;
        QCoreApplication::processEvents();
    }
    run.counters["history_bytes"] = static_cast<double>(w.window.history().Bytes());
}
BENCHMARK(BM_RecordedAssignKey)->Unit(benchmark::kMicrosecond);

void BM_UndoRedoAssignKey(benchmark::State& run) {
    Window w;
    // One assignment gives the loop a step to undo; each undo and redo pair brings the document
    // back to the same state.
    w.views().AssignKey(true, 41);
    for (auto _ : run) {
        w.window.history().Undo();
        w.window.history().Redo();
        QCoreApplication::processEvents();
    }
}
BENCHMARK(BM_UndoRedoAssignKey)->Unit(benchmark::kMicrosecond);

// A change of all 376 user-data lines, as Data Load makes it.
void BM_DeltaOfUserData(benchmark::State& run) {
    EditorState before;
    NewFirmware(before, *ChoiceByKey("tessit-custom"));
    EditorState after = before;
    // One byte in each user-data line (line*16) is set to 0x12, so the delta must cover every
    // line.
    keyloom::testing::EditImage(after, [](FirmwareImage& image) {
        for (int line = kUserDataFirstLine; line <= kUserDataLastLine; ++line)
            image.WriteImageByte(line * 16, 0x12);
    });
    std::size_t bytes = 0;
    for (auto _ : run) {
        DocumentDelta delta = DocumentDelta::Between(before, after);
        // The size is read from the last pass and reported after the loop.
        bytes = delta.Bytes();
        benchmark::DoNotOptimize(delta);
    }
    run.counters["step_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_DeltaOfUserData)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform lets the benchmarks run without a display; a platform the caller has
    // already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // QApplication removes the Qt options from argc and argv first, so the benchmark library
    // parses only its own options.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
