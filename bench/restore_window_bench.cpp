// Time of one character typed into the restore window's text box when it already holds
// almost the whole block: the box takes the character and the progress count and bar follow.
// Each iteration types one digit and takes it back with Backspace (two text changes). A frame
// at 60 Hz lasts 16 ms.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <memory>

#include "forms/main/command_host.h"
#include "forms/main/main_window.h"
#include "forms/restore/restore_window.h"
#include "tests/support/answering_dialogs.h"

namespace {

using namespace keyloom;

void BM_RestoreBoxKeystroke(benchmark::State& state) {
    MainState editor;
    keyloom::testing::DefaultAnswerDialogs dialogs;
    MainWindow main(editor, dialogs);
    main.statusTimer()->stop();
    const std::unique_ptr<CommandHost> host = MakeMainWindowHost(main);
    RestoreWindow window(*host, host->dialogs(), *host, *host, &main);
    window.show();
    auto* box = window.findChild<QPlainTextEdit*>(QStringLiteral("txtData"));
    // 12287 digits in lines of 64, as the keyboard types them.
    QString text;
    for (int i = 0; i < 12287; ++i) {
        if (i > 0 && i % 64 == 0) text += QStringLiteral("\n");
        text += QLatin1Char("0123456789ABCDEF"[(i * 7) % 16]);
    }
    box->setPlainText(text);
    QTextCursor cursor = box->textCursor();
    cursor.movePosition(QTextCursor::End);
    for (auto _ : state) {
        cursor.insertText(QStringLiteral("F"));
        cursor.deletePreviousChar();
    }
}
BENCHMARK(BM_RestoreBoxKeystroke)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
