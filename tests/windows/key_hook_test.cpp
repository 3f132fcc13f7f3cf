// The Windows key source driven as Windows drives it: the low-level keyboard hook is installed,
// keys are sent with SendInput, and what reaches the capture code (message kind, virtual-key
// code, flags) and what reaches a window of the program are checked. Runs under wine on an X
// display (scripts/check-windows-build.sh starts one).
#include "core/capture/key_hook.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/windows/low_level_hook_source.h"

namespace keyloom {
namespace {

// Lets this thread handle its messages (Windows calls the hook between them) until done() holds
// or two seconds pass.
bool PumpUntil(const std::function<bool()>& done) {
    const ULONGLONG start = GetTickCount64();
    for (;;) {
        MSG msg;
        while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageW(&msg);
        }
        if (done()) return true;
        if (GetTickCount64() - start > 2000) return false;
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// Lets whatever is under way arrive, for checks that something did not happen.
void PumpFor(DWORD milliseconds) {
    const ULONGLONG end = GetTickCount64() + milliseconds;
    PumpUntil([&] { return GetTickCount64() >= end; });
}

struct Stroke {
    WORD vk;
    bool up;
    bool extended = false;
};

void Send(const std::vector<Stroke>& strokes) {
    std::vector<INPUT> inputs;
    for (const Stroke& s : strokes) {
        INPUT in{};
        in.type = INPUT_KEYBOARD;
        in.ki.wVk = s.vk;
        in.ki.wScan = static_cast<WORD>(MapVirtualKeyW(s.vk, MAPVK_VK_TO_VSC));
        in.ki.dwFlags = (s.up ? KEYEVENTF_KEYUP : 0) | (s.extended ? KEYEVENTF_EXTENDEDKEY : 0);
        inputs.push_back(in);
    }
    ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)),
              inputs.size());
}

std::string Describe(const std::vector<KeyEvent>& events) {
    std::string text;
    for (const KeyEvent& e : events)
        text += "(" + std::to_string(e.message) + ", " + std::to_string(e.vk) + ", 0x" +
                [](unsigned v) {
                    char b[8];
                    snprintf(b, sizeof b, "%02x", v);
                    return std::string(b);
                }(e.flags) +
                ") ";
    return text;
}

// Wine (8.0) gives keys pressed while Alt is held the system message kinds, but leaves their
// Alt bit (0x20) out of the flags; Windows sets it.
bool RunsUnderWine() {
    const HMODULE ntdll = GetModuleHandleW(L"ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::uint32_t AltBit() {
    return RunsUnderWine() ? 0 : keyflag::kAltDown;
}

TEST(WindowsKeyHook, TheCaptureCodeGetsKindVirtualKeyAndFlagsOfEachEvent) {
    std::vector<KeyEvent> seen;
    auto source = CreateLowLevelHookSource();
    ASSERT_EQ(source
                  ->Start([&](const KeyEvent& e) {
                      seen.push_back(e);
                      return false;
                  })
                  .reach,
              KeyReach::SystemWide);
    using namespace keymsg;
    const std::uint32_t alt = AltBit();
    const struct {
        const char* name;
        std::vector<Stroke> strokes;
        std::vector<KeyEvent> expected;
    } cases[] = {
        {"letter", {{'A', false}, {'A', true}}, {{kKeyDown, 'A', 0}, {kKeyUp, 'A', 0x80}}},
        {"digit", {{'7', false}, {'7', true}}, {{kKeyDown, '7', 0}, {kKeyUp, '7', 0x80}}},
        {"main Enter",
         {{VK_RETURN, false}, {VK_RETURN, true}},
         {{kKeyDown, VK_RETURN, 0}, {kKeyUp, VK_RETURN, 0x80}}},
        {"keypad Enter",
         {{VK_RETURN, false, true}, {VK_RETURN, true, true}},
         {{kKeyDown, VK_RETURN, 0x01}, {kKeyUp, VK_RETURN, 0x81}}},
        {"extended arrow",
         {{VK_RIGHT, false, true}, {VK_RIGHT, true, true}},
         {{kKeyDown, VK_RIGHT, 0x01}, {kKeyUp, VK_RIGHT, 0x81}}},
        {"right Ctrl",
         {{VK_RCONTROL, false, true}, {VK_RCONTROL, true, true}},
         {{kKeyDown, VK_RCONTROL, 0x01}, {kKeyUp, VK_RCONTROL, 0x81}}},
        {"Shift held over a letter",
         {{VK_LSHIFT, false}, {'B', false}, {'B', true}, {VK_LSHIFT, true}},
         {{kKeyDown, VK_LSHIFT, 0},
          {kKeyDown, 'B', 0},
          {kKeyUp, 'B', 0x80},
          {kKeyUp, VK_LSHIFT, 0x80}}},
        {"Alt held over a letter: system key messages",
         {{VK_LMENU, false}, {'X', false}, {'X', true}, {VK_LMENU, true}},
         {{kSysKeyDown, VK_LMENU, alt},
          {kSysKeyDown, 'X', alt},
          {kSysKeyUp, 'X', alt | 0x80},
          {kKeyUp, VK_LMENU, 0x80}}},
        {"Enter with Alt held",
         {{VK_LMENU, false}, {VK_RETURN, false}, {VK_RETURN, true}, {VK_LMENU, true}},
         {{kSysKeyDown, VK_LMENU, alt},
          {kSysKeyDown, VK_RETURN, alt},
          {kSysKeyUp, VK_RETURN, alt | 0x80},
          {kKeyUp, VK_LMENU, 0x80}}},
        {"Hangul and Hanja keys",
         {{VK_HANGUL, false}, {VK_HANGUL, true}, {VK_HANJA, false}, {VK_HANJA, true}},
         {{kKeyDown, VK_HANGUL, 0},
          {kKeyUp, VK_HANGUL, 0x80},
          {kKeyDown, VK_HANJA, 0},
          {kKeyUp, VK_HANJA, 0x80}}},
    };
    for (const auto& c : cases) {
        seen.clear();
        Send(c.strokes);
        EXPECT_TRUE(PumpUntil([&] { return seen.size() >= c.expected.size(); })) << c.name;
        PumpFor(50);
        EXPECT_EQ(Describe(seen), Describe(c.expected)) << c.name;
        // The key numbers the routing takes from them: the keypad Enter is 108, the main
        // Enter 13, although SendInput marks both as "injected".
        if (c.strokes.front().vk == VK_RETURN) {
            for (const KeyEvent& e : seen) {
                EXPECT_EQ(KeyNumberOf(e.vk, e.flags), c.strokes.front().extended ? 108 : 13)
                    << c.name;
            }
        }
    }
    source->Stop();
    seen.clear();
    Send({{'C', false}, {'C', true}});
    PumpFor(100);
    EXPECT_TRUE(seen.empty()) << "a stopped source still hears " << Describe(seen);
}

// A window of the program that has the keyboard focus, noting the keys it receives.
class FocusedWindow {
  public:
    FocusedWindow() {
        WNDCLASSW wc{};
        wc.lpfnWndProc = &Proc;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = L"KeyloomHookTestWindow";
        RegisterClassW(&wc);
        m_window = CreateWindowExW(0, wc.lpszClassName, L"hook test", WS_OVERLAPPEDWINDOW, 10, 10,
                                   200, 100, nullptr, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrW(m_window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
        ShowWindow(m_window, SW_SHOW);
        TakeFocus();
    }
    // Another window of the display (wine's own, on a fresh prefix) can take the focus meanwhile.
    void TakeFocus() {
        SetForegroundWindow(m_window);
        SetFocus(m_window);
    }
    ~FocusedWindow() { DestroyWindow(m_window); }
    bool focused() const { return GetFocus() == m_window; }
    std::vector<WPARAM> keysDown;

  private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM w, LPARAM l) {
        auto* self = reinterpret_cast<FocusedWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
        if (self && (message == WM_KEYDOWN || message == WM_SYSKEYDOWN))
            self->keysDown.push_back(w);
        return DefWindowProcW(window, message, w, l);
    }
    HWND m_window = nullptr;
};

// What the capture routing sees and answers: the key tester's lines.
class Tester final : public CaptureConsumer {
  public:
    void AppendLogLine(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// While the key tester is open the hook swallows every key: the routing gets it, the focused
// window does not. With a macro editor recording, the key is noted and still reaches the window.
TEST(WindowsKeyHook, TheKeyTesterSwallowsKeysAndOtherConsumersPassThemOn) {
    FocusedWindow window;
    ASSERT_TRUE(PumpUntil([&] { return window.focused(); })) << "the window never got the focus";
    const KeyNameTable names = LoadKeyNames(KeyTableVariant::Capture, FeatureFlags{}, layout::kNone);
    const VkTable vk = LoadVkTable(VkTableVariant::Capture);
    for (const bool tester : {true, false}) {
        CaptureState state;
        state.keyTesterActive = tester;
        Tester consumer;
        auto source = CreateLowLevelHookSource();
        ASSERT_EQ(
            source
                ->Start([&](const KeyEvent& e) {
                    return KeyHookProc(state, e, {names, vk}, consumer) == HookResult::Swallow;
                })
                .reach,
            KeyReach::SystemWide);
        window.TakeFocus();
        ASSERT_TRUE(PumpUntil([&] { return window.focused(); })) << "the window lost the focus";
        window.keysDown.clear();
        Send({{'A', false}, {'A', true}});
        if (tester) {
            EXPECT_TRUE(PumpUntil([&] { return !consumer.lines.empty(); }));
            PumpFor(150);
            EXPECT_EQ(consumer.lines, std::vector<std::string>{"A, 65"});
            EXPECT_TRUE(window.keysDown.empty()) << "a swallowed key reached the window";
        } else {
            EXPECT_TRUE(PumpUntil([&] { return !window.keysDown.empty(); }))
                << "a key passed on never reached the window";
            EXPECT_EQ(window.keysDown, std::vector<WPARAM>{'A'});
        }
        source->Stop();
    }
}

TEST(WindowsKeyHook, OneSourceRunsAtATime) {
    auto first = CreateLowLevelHookSource();
    auto second = CreateLowLevelHookSource();
    ASSERT_EQ(first->Start([](const KeyEvent&) { return false; }).reach, KeyReach::SystemWide);
    const KeySourceStatus refused = second->Start([](const KeyEvent&) { return false; });
    EXPECT_EQ(refused.reach, KeyReach::Unavailable);
    EXPECT_FALSE(refused.problem.empty());
    first->Stop();
    EXPECT_EQ(second->Start([](const KeyEvent&) { return false; }).reach, KeyReach::SystemWide);
}

}  // namespace
}  // namespace keyloom
