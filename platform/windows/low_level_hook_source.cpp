#include "platform/windows/low_level_hook_source.h"

#include <windows.h>

#include <cstring>
#include <string>

// Marks a text for the catalogue under keyloom::KeySource; the window shows it translated.
#ifndef KEYLOOM_TEXT
#define KEYLOOM_TEXT(context, text) text
#endif

namespace keyloom {

namespace {

constexpr int kLowLevelKeyboardHook = 13;  // WH_KEYBOARD_LL

class LowLevelHookSource final : public KeySource {
  public:
    ~LowLevelHookSource() override { Stop(); }

    KeySourceStatus Start(Handler handler) override {
        if (m_hook) return {KeyReach::SystemWide, ""};
        if (activeSource)
            return {KeyReach::Unavailable,
                    KEYLOOM_TEXT("keyloom::KeySource",
                                 "키보드 후크가 이미 다른 창에 설치되어 있습니다.")};
        m_handler = std::move(handler);
        activeSource = this;
        m_hook = SetWindowsHookExA(kLowLevelKeyboardHook, &HookProc, GetModuleHandleA(nullptr), 0);
        if (!m_hook) {
            const unsigned long error = GetLastError();
            activeSource = nullptr;
            m_handler = nullptr;
            // The system's error number follows the text, for whoever looks into it.
            return {KeyReach::Unavailable,
                    std::string(KEYLOOM_TEXT("keyloom::KeySource",
                                             "키보드 후크를 설치할 수 없습니다.")) +
                        " (" + std::to_string(error) + ")"};
        }
        return {KeyReach::SystemWide, ""};
    }

    void Stop() override {
        // A failed removal is ignored: the hook is gone with the program at the latest.
        if (m_hook) UnhookWindowsHookEx(m_hook);
        m_hook = nullptr;
        if (activeSource == this) activeSource = nullptr;
        m_handler = nullptr;
    }

    bool running() const override { return m_hook != nullptr; }

    // The hook itself swallows every key while the key tester is open.
    KeyGrabResult GrabKeyboard(std::uintptr_t) override { return {true, ""}; }
    void UngrabKeyboard() override {}

  private:
    static LRESULT CALLBACK HookProc(int code, WPARAM message, LPARAM record) {
        // Windows' rule: a negative code goes on untouched. A low-level hook is only ever
        // called with HC_ACTION (0).
        if (code == HC_ACTION && activeSource && activeSource->m_handler) {
            KBDLLHOOKSTRUCT copy;
            std::memcpy(&copy, reinterpret_cast<const void*>(record), sizeof copy);
            // Only the bits that say which key and how: keys another program sends (an
            // on-screen keyboard, SendInput) also carry "injected" bits (0x10, 0x02), which
            // would make their main Enter read as the keypad Enter.
            constexpr std::uint32_t kKeyBits =
                keyflag::kExtended | keyflag::kAltDown | keyflag::kReleased;
            const KeyEvent event{static_cast<int>(message), static_cast<int>(copy.vkCode),
                                 static_cast<std::uint32_t>(copy.flags) & kKeyBits};
            if (activeSource->m_handler(event)) return -1;
        }
        return CallNextHookEx(nullptr, code, message, record);
    }

    static inline LowLevelHookSource* activeSource = nullptr;
    HHOOK m_hook = nullptr;
    Handler m_handler;
};

}  // namespace

std::unique_ptr<KeySource> CreateLowLevelHookSource() {
    return std::make_unique<LowLevelHookSource>();
}

}  // namespace keyloom
