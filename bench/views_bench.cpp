// Time of the main window's editing steps, each with the repaint that follows it: one palette
// click (assignment, caption, auto-advance), one layer switch through the layer list and one
// full redraw of the view. A frame at 60 Hz lasts 16 ms.
#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QWidget>
#include <memory>

#include "core/catalogue/new_firmware.h"
#include "forms/main/main_views_impl.h"
#include "tests/support/answering_dialogs.h"

namespace {

using namespace keyloom;

// The frames and layer strip with the views on them, a firmware loaded from its template.
struct Bench {
    QWidget window;
    MainState state;
    keyloom::testing::DefaultAnswerDialogs dialogs;
    MainWindowParts parts;
    std::unique_ptr<MainViewsImpl> views;

    explicit Bench(const char* choiceKey) {
        window.resize(760, 720);
        parts.sourceFrame = new QWidget(&window);
        parts.sourceFrame->setGeometry(8, 8, 737, 241);
        parts.chooseKeysFrame = new QWidget(&window);
        parts.chooseKeysFrame->setGeometry(8, 256, 737, 400);
        parts.chkApplyAllLayer = new QCheckBox(parts.sourceFrame);
        parts.cboLayer = new QComboBox(parts.sourceFrame);
        parts.cboToLayer = new QComboBox(parts.sourceFrame);
        parts.cmdLayerCopy = new QPushButton(parts.sourceFrame);
        views = std::make_unique<MainViewsImpl>(parts, state, dialogs);
        views->InitViews();
        NewFirmware(state, *ChoiceByKey(choiceKey));
        views->FillLayerList(state.firmwareType());
        views->PreparePalette();
        views->ShowView(state.layoutId());
        views->LoadPositionOrder(state.layoutId());
        views->HighlightPosition(-1);
        views->RefreshSourceView();
        window.show();
        QCoreApplication::processEvents();
    }
    ~Bench() { views.reset(); }
};

const char* const kChoices[] = {"tessit-custom", "tessit"};

void BM_AssignKey(benchmark::State& run) {
    Bench b(kChoices[run.range(0)]);
    const bool yrk = b.state.firmwareType() == firmware::kYrkCustom;
    b.views->HighlightPosition(b.state.nextIndex[0]);
    int code = 4;
    for (auto _ : run) {
        b.views->AssignKey(yrk, code);
        code = code == 29 ? 4 : code + 1;
        QCoreApplication::processEvents();
    }
    run.SetLabel(kChoices[run.range(0)]);
}
BENCHMARK(BM_AssignKey)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_LayerSwitch(benchmark::State& run) {
    Bench b(kChoices[run.range(0)]);
    const int layers = b.parts.cboLayer->count();
    int layer = 0;
    for (auto _ : run) {
        layer = (layer + 1) % layers;
        b.parts.cboLayer->setCurrentIndex(layer);
        QCoreApplication::processEvents();
    }
    run.SetLabel(kChoices[run.range(0)]);
}
BENCHMARK(BM_LayerSwitch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_RefreshSourceView(benchmark::State& run) {
    Bench b(kChoices[run.range(0)]);
    int layer = 0;
    for (auto _ : run) {
        // A different layer each time, so that every caption changes.
        b.state.currentLayer = layer = (layer + 1) % 2;
        b.views->RefreshSourceView();
        QCoreApplication::processEvents();
    }
    run.SetLabel(kChoices[run.range(0)]);
}
BENCHMARK(BM_RefreshSourceView)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
