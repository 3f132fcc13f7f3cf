// Watches a program from outside on an X display: starts it, waits for the first paint of its
// main window (the first DAMAGE event on the first top-level window it maps), reads its peak
// memory, counts its wake-ups and CPU time over an idle period, and optionally drives File > New
// through the keyboard (XTEST) and times each command up to the repaint of the resized window.
// The same method serves every program measured, so that their figures compare.
//
//   startup_probe [--settle MS] [--idle S] [--new N] -- PROGRAM [ARGS...]
//
// Prints key=value lines: first_paint_ms, first_paint_cpu_ms (CPU time of all its threads up to
// then), peak_rss_kb, idle_s, idle_wakeups, idle_cpu_ms and,
// with --new, one new_ms line per command (and new_cpu_ms, the CPU time the program spent
// meanwhile).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t0) {
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "startup_probe: %s\n", what);
    std::exit(2);
}

// Sum over the process's threads of voluntary and involuntary context switches: each is a time
// a thread went to sleep or was put to sleep, so their growth counts wake-ups.
long ContextSwitches(pid_t pid) {
    long total = 0;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return -1;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream status(dir + "/" + e->d_name + "/status");
        std::string line;
        while (std::getline(status, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                total += std::stol(line.substr(line.find(':') + 1));
    }
    closedir(d);
    return total;
}

// Time the process's threads have run on a CPU, in ms (schedstat counts nanoseconds): unlike
// the wall clock, it does not grow with the load of other programs on the machine.
double CpuMs(pid_t pid) {
    double total = 0;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR* d = opendir(dir.c_str());
    if (!d) return -1;
    while (dirent* e = readdir(d)) {
        if (e->d_name[0] == '.') continue;
        std::ifstream schedstat(dir + "/" + e->d_name + "/schedstat");
        double ns = 0;
        if (schedstat >> ns) total += ns / 1e6;
    }
    closedir(d);
    return total;
}

// utime + stime of the whole process, in clock ticks.
long CpuTicks(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), {});
    const auto close = text.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stol(field);
        if (i == 15) stime = std::stol(field);
    }
    return utime + stime;
}

long StatusKb(pid_t pid, const char* key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(line.find(':') + 1));
    return -1;
}

class Display {
  public:
    Display() {
        m_c = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(m_c)) Fail("cannot open the display");
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        xcb_prefetch_extension_data(m_c, &xcb_damage_id);
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_c, &xcb_damage_id);
        if (!damage || !damage->present) Fail("no DAMAGE extension");
        m_damageEvent = damage->first_event;
        free(xcb_damage_query_version_reply(m_c, xcb_damage_query_version(m_c, 1, 1), nullptr));
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, m_root, XCB_CW_EVENT_MASK, &mask);
        LoadKeyboardMap();
        xcb_flush(m_c);
    }
    ~Display() { xcb_disconnect(m_c); }

    struct Event {
        enum Kind { None, Created, Mapped, Configured, Damaged } kind = None;
        xcb_window_t window = 0;
        bool overrideRedirect = false;
        int width = 0, height = 0;
    };

    // The next event, or None after timeoutMs.
    Event Next(int timeoutMs) {
        const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
        for (;;) {
            xcb_generic_event_t* e = xcb_poll_for_event(m_c);
            if (!e) {
                if (Clock::now() >= deadline) return {};
                WaitReadable(deadline);
                continue;
            }
            Event out = Translate(e);
            free(e);
            if (out.kind != Event::None) return out;
        }
    }

    void WatchDamage(xcb_window_t w) {
        const xcb_damage_damage_t d = xcb_generate_id(m_c);
        xcb_damage_create(m_c, d, w, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_flush(m_c);
    }

    void Focus(xcb_window_t w) {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        xcb_flush(m_c);
    }

    // Presses (and releases) a key given by keysym; with alt, Alt_L is held around it.
    void Key(uint32_t keysym, bool alt = false) {
        if (alt) Fake(XCB_KEY_PRESS, 0xffe9);
        Fake(XCB_KEY_PRESS, keysym);
        Fake(XCB_KEY_RELEASE, keysym);
        if (alt) Fake(XCB_KEY_RELEASE, 0xffe9);
        xcb_flush(m_c);
    }

  private:
    Event Translate(xcb_generic_event_t* e) {
        const uint8_t type = e->response_type & 0x7f;
        Event out;
        if (type == XCB_CREATE_NOTIFY) {
            auto* c = reinterpret_cast<xcb_create_notify_event_t*>(e);
            if (c->parent != m_root) return {};
            out = {Event::Created, c->window, c->override_redirect != 0, c->width, c->height};
        } else if (type == XCB_MAP_NOTIFY) {
            auto* m = reinterpret_cast<xcb_map_notify_event_t*>(e);
            out = {Event::Mapped, m->window, m->override_redirect != 0};
        } else if (type == XCB_CONFIGURE_NOTIFY) {
            auto* c = reinterpret_cast<xcb_configure_notify_event_t*>(e);
            out = {Event::Configured, c->window, c->override_redirect != 0, c->width, c->height};
        } else if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
            auto* d = reinterpret_cast<xcb_damage_notify_event_t*>(e);
            out = {Event::Damaged, d->drawable};
            out.width = d->area.x + d->area.width;
            out.height = d->area.y + d->area.height;
        }
        return out;
    }

    void WaitReadable(Clock::time_point deadline) {
        const int fd = xcb_get_file_descriptor(m_c);
        const auto left =
            std::chrono::duration_cast<std::chrono::microseconds>(deadline - Clock::now());
        if (left.count() <= 0) return;
        fd_set set;
        FD_ZERO(&set);
        FD_SET(fd, &set);
        timeval tv{static_cast<time_t>(left.count() / 1000000),
                   static_cast<suseconds_t>(left.count() % 1000000)};
        select(fd + 1, &set, nullptr, nullptr, &tv);
    }

    void LoadKeyboardMap() {
        const xcb_setup_t* setup = xcb_get_setup(m_c);
        m_minKeycode = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        auto* reply = xcb_get_keyboard_mapping_reply(
            m_c, xcb_get_keyboard_mapping(m_c, setup->min_keycode, count), nullptr);
        if (!reply) Fail("no keyboard map");
        m_perCode = reply->keysyms_per_keycode;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
        m_keysyms.assign(syms, syms + xcb_get_keyboard_mapping_keysyms_length(reply));
        free(reply);
    }

    void Fake(uint8_t type, uint32_t keysym) {
        for (size_t i = 0; i < m_keysyms.size(); ++i)
            if (m_keysyms[i] == keysym) {
                const uint8_t code = static_cast<uint8_t>(m_minKeycode + i / m_perCode);
                xcb_test_fake_input(m_c, type, code, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
                return;
            }
        Fail("key not on the keyboard map");
    }

    xcb_connection_t* m_c = nullptr;
    xcb_window_t m_root = 0;
    uint8_t m_damageEvent = 0;
    uint8_t m_minKeycode = 0;
    int m_perCode = 1;
    std::vector<xcb_keysym_t> m_keysyms;
};

struct Options {
    int settleMs = 1500;
    int idleS = 0;
    int newCommands = 0;
    std::vector<char*> program;
};

Options Parse(int argc, char** argv) {
    Options o;
    int i = 1;
    for (; i < argc && std::strcmp(argv[i], "--") != 0; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) Fail("option without value");
        if (a == "--settle")
            o.settleMs = std::atoi(argv[++i]);
        else if (a == "--idle")
            o.idleS = std::atoi(argv[++i]);
        else if (a == "--new")
            o.newCommands = std::atoi(argv[++i]);
        else
            Fail("unknown option");
    }
    for (++i; i < argc; ++i) o.program.push_back(argv[i]);
    if (o.program.empty()) Fail("no program given");
    o.program.push_back(nullptr);
    return o;
}

constexpr uint32_t kKeyF = 0x66, kKeyN = 0x6e, kKeyT = 0x74, kKeyEnd = 0xff57, kKeyUp = 0xff52,
                   kKeyReturn = 0xff0d;

}  // namespace

int main(int argc, char** argv) {
    const Options opt = Parse(argc, argv);
    Display x;

    const auto start = Clock::now();
    const pid_t pid = fork();
    if (pid < 0) Fail("fork");
    if (pid == 0) {
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) dup2(null, STDOUT_FILENO);
        execvp(opt.program[0], opt.program.data());
        _exit(127);
    }

    // The first top-level window that is mapped is the main window; its first damage is its
    // first paint. Damage is watched from creation so that no early paint is missed.
    std::set<xcb_window_t> created;
    xcb_window_t mainWindow = 0;
    int mainHeight = 0;
    double firstPaint = -1;
    while (firstPaint < 0) {
        if (MsSince(start) > 30000) {
            kill(pid, SIGKILL);
            Fail("no paint within 30 s");
        }
        const Display::Event e = x.Next(100);
        if (e.kind == Display::Event::Created && !e.overrideRedirect) {
            created.insert(e.window);
            x.WatchDamage(e.window);
        } else if (e.kind == Display::Event::Mapped && !mainWindow && created.count(e.window)) {
            mainWindow = e.window;
        } else if (e.kind == Display::Event::Configured && e.window == mainWindow) {
            mainHeight = e.height;
        } else if (e.kind == Display::Event::Damaged && e.window == mainWindow) {
            firstPaint = MsSince(start);
        }
    }
    std::printf("first_paint_ms=%.1f\nfirst_paint_cpu_ms=%.1f\n", firstPaint, CpuMs(pid));

    // Let the start-up finish (fonts, the first status refresh), then read its peak memory.
    const auto settleEnd = Clock::now() + std::chrono::milliseconds(opt.settleMs);
    while (Clock::now() < settleEnd) {
        const Display::Event e = x.Next(50);
        if (e.kind == Display::Event::Configured && e.window == mainWindow) mainHeight = e.height;
    }
    std::printf("peak_rss_kb=%ld\n", StatusKb(pid, "VmHWM:"));
    // The part of it that is the program's own (heap, stacks, private mappings): the rest is
    // pages of shared libraries and font files, which the kernel maps 64 kB around each page
    // read.
    std::printf("anon_rss_kb=%ld\n", StatusKb(pid, "RssAnon:"));

    if (opt.idleS > 0) {
        const long switches0 = ContextSwitches(pid);
        const long ticks0 = CpuTicks(pid);
        const auto idleStart = Clock::now();
        const auto idleEnd = idleStart + std::chrono::seconds(opt.idleS);
        while (Clock::now() < idleEnd) x.Next(200);
        const double seconds = MsSince(idleStart) / 1000.0;
        const long switches = ContextSwitches(pid) - switches0;
        const long ticks = CpuTicks(pid) - ticks0;
        std::printf("idle_s=%.1f\nidle_wakeups=%ld\nidle_cpu_ms=%.1f\n", seconds, switches,
                    ticks * 1000.0 / sysconf(_SC_CLK_TCK));
    }

    // File > New from the keyboard: Alt+F, N opens the New submenu; T is "&Tessit v1.9a", and
    // End, Up x3, Return is "Yrk Tessit Custom v1.x". The two alternate, so each command changes
    // the window's height; the time runs from the last key to the first damage after that resize.
    x.Focus(mainWindow);
    for (int i = 0; i < opt.newCommands; ++i) {
        x.Key(kKeyF, true);
        x.Key(kKeyN);
        // Wait for the File menu and the New submenu to be on the screen.
        for (int popups = 0; popups < 2;) {
            const Display::Event e = x.Next(3000);
            if (e.kind == Display::Event::None) Fail("the New submenu did not open");
            if (e.kind == Display::Event::Mapped && e.overrideRedirect) ++popups;
        }
        x.Next(100);  // let the submenu take the keyboard
        const bool custom = i % 2 == 0;
        if (custom) {
            x.Key(kKeyEnd);
            for (int up = 0; up < 3; ++up) x.Key(kKeyUp);
        }
        const double cpu0 = CpuMs(pid);
        const auto t0 = Clock::now();
        x.Key(custom ? kKeyReturn : kKeyT);
        bool resized = false;
        double latency = -1;
        while (latency < 0) {
            if (MsSince(t0) > 5000) Fail("no repaint after File > New");
            const Display::Event e = x.Next(100);
            if (e.window != mainWindow) continue;
            if (e.kind == Display::Event::Configured && e.height != mainHeight) {
                mainHeight = e.height;
                resized = true;
            } else if (e.kind == Display::Event::Damaged && resized) {
                latency = MsSince(t0);
            }
        }
        std::printf("new_ms=%.1f\nnew_cpu_ms=%.1f\n", latency, CpuMs(pid) - cpu0);
        // Let the repaint finish before the next command.
        const auto quiet = Clock::now() + std::chrono::milliseconds(300);
        while (Clock::now() < quiet) x.Next(50);
    }

    kill(pid, SIGTERM);
    int status = 0;
    waitpid(pid, &status, 0);
    return 0;
}
