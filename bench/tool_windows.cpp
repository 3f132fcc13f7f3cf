// Opens every tool window of the program over the main window (as its menu entry does) again
// and again, and runs File > New and File > Open of two documents in turn, and prints for each:
//   - the time from the menu command to the end of the first paint of the window (for File >
//     New and Open, of the main window's repaint): the first time and the median of the later;
//   - the heap the program holds after the window has closed again, as growth per opening from
//     the fifth opening on (what a window leaves behind each time; the first few fill caches).
//
//   tool_windows [--openings N] [--accessible] [--only NAME]
//
// N defaults to 100. --accessible makes Qt's accessibility active, as a screen reader or any
// client of the accessibility bus does, so that the windows' accessibility objects are made too.
// Prints one line per window: name, first_ms, later_ms (median), worst_ms (of the later), the
// same first and later as CPU time of the program's thread, and bytes per opening. The Compare
// With list, which reads its files after its first paint, is closed once it is full; a second
// line ("compare with, full") gives the times to that.
// bench/startup.sh runs it on its X display.
#include <malloc.h>
#include <time.h>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/files/firmware_files.h"
#include "core/history/kept_files.h"
#include "core/upload/tool_lookup.h"
#include "forms/main/compare/compare_commands.h"
#include "forms/main/file_commands.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "forms/main/tool_commands.h"
#include "platform/process_runner.h"
#include "tests/platform/fake_process_runner.h"
#include "tests/support/answering_dialogs.h"
#include "tests/support/fake_key_source.h"

namespace {

using namespace keyloom;

// File > Open always picks the next of two files.
class AlternatingChooser final : public FileChooser {
  public:
    QString Choose(ChooserMode, const QString&) override {
        m_next = !m_next;
        return m_next ? QStringLiteral("bench-custom.hex") : QStringLiteral("bench-tessit.hex");
    }

  private:
    bool m_next = false;
};

// Heap in use (bytes), the allocator's own count: repeatable, unlike the resident size.
size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// CPU time of this thread, which runs the commands and paints: on a loaded machine it grows
// much less than the wall clock.
double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

// Watches every event the program handles: a paint of the watched top-level window marks it
// painted, and the end of the expose or update request that painted it is the end of the paint.
class WatchingApplication final : public QApplication {
  public:
    using QApplication::QApplication;

    // Start watching for a top-level window other than the main window and menus (or, with
    // mainWindow set, for the main window's repaint).
    void Watch(QWidget* mainWindow, bool mainWindowItself) {
        m_main = mainWindow;
        m_itself = mainWindowItself;
        m_window = nullptr;
        m_painted = false;
        m_done = false;
        m_timer.start();
        m_cpu0 = ThreadCpuMs();
    }
    bool done() const { return m_done; }
    double elapsedMs() const { return m_elapsedMs; }
    double cpuMs() const { return m_cpuMs; }
    QWidget* window() const { return m_window; }

    bool notify(QObject* receiver, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint && !m_done && receiver->isWidgetType()) {
            QWidget* top = static_cast<QWidget*>(receiver)->window();
            if (Watched(top)) {
                m_window = top;
                m_painted = true;
            }
        }
        const bool result = QApplication::notify(receiver, event);
        if (m_painted && !m_done && (type == QEvent::Expose || type == QEvent::UpdateRequest)) {
            const bool ofWindow =
                m_window && (receiver == m_window || receiver == m_window->windowHandle());
            if (ofWindow) {
                m_elapsedMs = m_timer.nsecsElapsed() / 1e6;
                m_cpuMs = ThreadCpuMs() - m_cpu0;
                m_done = true;
                m_fullMs = m_elapsedMs;
                m_fullCpuMs = m_cpuMs;
                // The Compare With list reads its files after its first paint: it is closed
                // once it is full, and the time to that is noted beside.
                auto* list = qobject_cast<CompareWithDialog*>(m_window.data());
                if (!m_itself && list && !list->filled()) {
                    connect(list, &CompareWithDialog::listFilled, list, [this, list] {
                        m_fullMs = m_timer.nsecsElapsed() / 1e6;
                        m_fullCpuMs = ThreadCpuMs() - m_cpu0;
                        Close(list);
                    });
                } else if (!m_itself) {
                    Close(m_window);
                }
            }
        }
        return result;
    }

    // To the end of the window's work after its first paint (the Compare With list reading
    // its files); the same as elapsedMs and cpuMs for the other windows.
    double fullMs() const { return m_fullMs; }
    double fullCpuMs() const { return m_fullCpuMs; }

  private:
    // Closed from the event loop, as a click on its close box would; a modal window's own loop
    // is running now, so this cannot wait for the caller. A window busy with a job (the upload
    // window checking the connection) cancels the job on the first close and closes on a later
    // one.
    static void Close(QWidget* w) {
        auto* closer = new QTimer(w);
        closer->setInterval(100);
        connect(closer, &QTimer::timeout, w, [w, closer] {
            if (w->isVisible())
                w->close();
            else
                closer->deleteLater();
        });
        closer->start();
        QTimer::singleShot(0, w, &QWidget::close);
    }
    bool Watched(QWidget* top) const {
        if (m_itself) return top == m_main;
        return top != m_main && !qobject_cast<QMenu*>(top);
    }

    QWidget* m_main = nullptr;
    bool m_itself = false;
    QPointer<QWidget> m_window;
    bool m_painted = false;
    bool m_done = true;  // nothing is watched before Watch
    double m_elapsedMs = 0;
    double m_cpu0 = 0;
    double m_cpuMs = 0;
    double m_fullMs = 0;
    double m_fullCpuMs = 0;
    QElapsedTimer m_timer;
};

void Settle() {
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
}

// Waits (handling events) until done() or the time is up; false on time-out.
template <typename Done>
bool WaitFor(Done done, int ms = 5000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
        if (t.elapsed() > ms) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Tool {
    const char* name;
    const char* action;
    const char* image = "tessit-custom";  // the document the window opens over
};

const Tool kTools[] = {
    {"File > New", nullptr},
    {"macro editor", "mnuMacroEditor", "tessit"},
    {"static macro editor", "mnuStaticMacroEditor"},
    {"key tester", "mnuKeyTester"},
    {"debounce tester", "mnuDebounceTester"},
    {"restore", "mnuRestoreKeymap"},
    {"RGB color preset", "mnuRGBColorPreset", "wrell-custom"},
    {"firmware upload", "mnuFirmwareUpload"},
    {"how to use", "mnuHelpHowToUse"},
    {"about", "mnuHelpAbout"},
    {"File > Open", "mnuOpen"},
    {"compare with", "mnuCompare"},
};

// Dates a file of the program folder an hour back, as kept copies and earlier work are: Compare
// With reads a file written in the last few seconds again at each listing, and a run of that
// window alone would measure that.
void Backdate(const std::filesystem::path& path) {
    std::filesystem::last_write_time(
        path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
}

// What File > Compare With lists in the program folder: kCompareNames HEX files, each with
// kBackupsKeptPerName backups, and kFlashedCopies flashed images. The copies differ from the
// document in a key or two, as kept copies of one's own work do.
constexpr int kCompareNames = 5;
constexpr int kFlashedCopies = 4;

void FillCompareFolder(const std::filesystem::path& folder) {
    std::filesystem::create_directories(folder / kBackupFolder);
    std::filesystem::create_directories(folder / kFlashedFolder);
    int serial = 0;
    const auto write = [&](const std::filesystem::path& path) {
        EditorState s;
        s.programFolder = path.parent_path();
        NewFirmware(s, *ChoiceByKey("tessit-custom"));
        s.AssignKey(serial % 30, {0}, 4 + serial % 20);
        ++serial;
        SaveFirmware(s, path.filename().string());
        Backdate(path);
    };
    for (int n = 0; n < kCompareNames; ++n) {
        const std::string name = "compare-" + std::to_string(n) + ".hex";
        write(folder / name);
        for (int b = 0; b < kBackupsKeptPerName; ++b)
            write(folder / kBackupFolder / KeptName(name, SaveMoment{2026, 12, 1 + b, 12, n, 0}));
    }
    for (int f = 0; f < kFlashedCopies; ++f)
        write(folder / kFlashedFolder /
              KeptName("compare-0.hex", SaveMoment{2026, 12, 1 + f, 13, 0, 0}));
}

}  // namespace

int main(int argc, char** argv) {
    int openings = 100;
    bool accessible = false;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--openings") == 0 && i + 1 < argc)
            openings = std::max(6, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--accessible") == 0)
            accessible = true;
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
    }
    WatchingApplication app(argc, argv);
    if (accessible) QAccessible::setActive(true);

    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("keyloom-tool-windows-" + std::to_string(QCoreApplication::applicationPid()));
    std::filesystem::create_directories(folder);

    testing::AgreeingDialogs dialogs;  // Yes to the testers' questions
    testing::FakeKeyboard keyboard;
    MainState state;
    state.programFolder = folder;
    // The two files File > Open alternates between: of different heights, so that each opening
    // resizes and repaints the whole window.
    for (const auto& [key, file] : {std::pair{"tessit-custom", "bench-custom.hex"},
                                    std::pair{"tessit", "bench-tessit.hex"}}) {
        EditorState s;
        s.programFolder = folder;
        NewFirmware(s, *ChoiceByKey(key));
        SaveFirmware(s, file);
        Backdate(folder / file);
    }
    FillCompareFolder(folder);
    // The upload window's connection check is played by a stand-in runner that answers as a
    // connected chip would (a tool file is placed so that the lookup finds one on any machine):
    // what is measured is the window's own cost, not dfu-programmer's start.
    {
        const auto tool = folder / HostDfuProgrammerName();
        FILE* f = std::fopen(tool.c_str(), "w");
        if (f) std::fclose(f);
        std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
    }

    auto window = std::make_unique<MainWindow>(state, dialogs, CreateMainViews);
    AttachFileCommands(*window, std::make_unique<AlternatingChooser>());
    ToolServices services;
    services.processRunner = [] {
        auto runner = std::make_unique<testing::FakeProcessRunner>();
        runner->plans.push_back(
            testing::FakeProcessRunner::Exits(0, "Bootloader Version: 0x00 (0)\n"));
        return runner;
    };
    services.keySource = keyboard.Factory();
    AttachToolCommands(*window, std::move(services));
    AttachCompareCommands(*window);
    window->show();
    if (!WaitFor([&] { return window->windowHandle() && window->windowHandle()->isExposed(); }))
        return 2;
    Settle();

    std::printf("%-22s %9s %9s %9s %9s %9s %14s\n", "window", "first_ms", "later_ms", "worst_ms",
                "first_cpu", "later_cpu", "bytes/opening");
    for (const Tool& tool : kTools) {
        if (!only.empty() && only != tool.name) continue;
        // File > New alternates between Tessit Custom and Tessit (of different heights).
        const bool isNew = !tool.action;
        const auto newEntry = [&](int i) {
            return window->action(QString::fromStdString(
                ChoiceByKey(i % 2 ? "tessit" : "tessit-custom")->newMenuControl));
        };
        if (!isNew) {
            window->RunNewCommand(*ChoiceByKey(tool.image));
            Settle();
        }
        QAction* entry = isNew ? newEntry(0) : window->action(QString::fromUtf8(tool.action));
        if (!entry || !entry->isEnabled()) {
            std::printf("%-22s (menu entry not available)\n", tool.name);
            continue;
        }
        const bool open = isNew || std::strcmp(tool.action, "mnuOpen") == 0;
        double first = 0;
        std::vector<double> later;
        double firstCpu = 0;
        std::vector<double> laterCpu;
        double firstFull = 0;
        std::vector<double> laterFull;
        double firstFullCpu = 0;
        std::vector<double> laterFullCpu;
        std::vector<size_t> heap;
        // Held before the openings, so that the heap measured does not grow with them.
        for (auto* v : {&later, &laterCpu, &laterFull, &laterFullCpu})
            v->reserve(static_cast<size_t>(openings));
        heap.reserve(static_cast<size_t>(openings));
        for (int i = 0; i < openings; ++i) {
            if (isNew) entry = newEntry(i);
            app.Watch(window.get(), open);
            // The command runs from the event loop, as a menu entry's does (a modal window's
            // own loop then runs inside it).
            QTimer::singleShot(0, entry, &QAction::trigger);
            const bool painted = WaitFor([&] {
                return app.done() && (open || !app.window() || !app.window()->isVisible());
            });
            if (!painted) {
                std::fprintf(stderr, "tool_windows: %s did not open and close\n", tool.name);
                return 1;
            }
            Settle();
            (i == 0 ? first : later.emplace_back()) = app.elapsedMs();
            (i == 0 ? firstCpu : laterCpu.emplace_back()) = app.cpuMs();
            (i == 0 ? firstFull : laterFull.emplace_back()) = app.fullMs();
            (i == 0 ? firstFullCpu : laterFullCpu.emplace_back()) = app.fullCpuMs();
            heap.push_back(HeapInUse());
        }
        constexpr int kWarm = 5;
        const double growth =
            (static_cast<double>(heap.back()) - static_cast<double>(heap[kWarm - 1])) /
            (openings - kWarm);
        std::printf("%-22s %9.1f %9.1f %9.1f %9.1f %9.1f %14.0f\n", tool.name, first, Median(later),
                    *std::max_element(later.begin(), later.end()), firstCpu, Median(laterCpu),
                    growth);
        if (firstFull != first || later != laterFull) {
            const std::string name = std::string(tool.name) + ", full";
            std::printf("%-22s %9.1f %9.1f %9.1f %9.1f %9.1f %14s\n", name.c_str(), firstFull,
                        Median(laterFull), *std::max_element(laterFull.begin(), laterFull.end()),
                        firstFullCpu, Median(laterFullCpu), "-");
        }
        std::fflush(stdout);
    }
    window.reset();
    std::filesystem::remove_all(folder);
    return 0;
}
