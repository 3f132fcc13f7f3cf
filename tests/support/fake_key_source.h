#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/key_source.h"

namespace keyloom::testing {

// A keyboard that tests press by hand. Windows get sources from its factory; the keyboard
// records what they do with them ("start", "stop", "grab", "ungrab", each followed by what
// `observe` returns at that moment) and hands the pressed keys to the running source.
class FakeKeyboard {
  public:
    KeySourceFactory Factory() {
        return [this] { return std::make_unique<Source>(*this); };
    }

    // Key down and up as the Windows hook reports them; true when the window swallowed it.
    bool Down(int vk, std::uint32_t flags = 0) { return Send({keymsg::kKeyDown, vk, flags}); }
    bool Up(int vk, std::uint32_t flags = 0) {
        return Send({keymsg::kKeyUp, vk, flags | keyflag::kReleased});
    }
    void Tap(int vk, std::uint32_t flags = 0) {
        Down(vk, flags);
        Up(vk, flags);
    }
    bool Send(const KeyEvent& event) {
        if (!handler) throw std::logic_error("no key source is running");
        const KeySource::Handler h = handler;
        return h(event);
    }

    bool running() const { return static_cast<bool>(handler); }

    // What Start and GrabKeyboard answer.
    KeySourceStatus startStatus{KeyReach::SystemWide, ""};
    KeyGrabResult grabResult{true, ""};
    // Appended to each log entry, e.g. the capture state's flags at that moment.
    std::function<std::string()> observe;

    std::vector<std::string> log;
    int sourcesMade = 0;
    bool grabbed = false;
    KeySource::Handler handler;

  private:
    class Source final : public KeySource {
      public:
        explicit Source(FakeKeyboard& k) : m_k(k) { ++m_k.sourcesMade; }
        ~Source() override { Stop(); }
        KeySourceStatus Start(Handler handler) override {
            m_k.Note("start");
            if (m_k.startStatus.reach != KeyReach::Unavailable) {
                m_k.handler = std::move(handler);
                m_running = true;
            }
            return m_k.startStatus;
        }
        void Stop() override {
            UngrabKeyboard();
            if (!m_running) return;
            m_running = false;
            m_k.handler = nullptr;
            m_k.Note("stop");
        }
        bool running() const override { return m_running; }
        KeyGrabResult GrabKeyboard(std::uintptr_t) override {
            m_k.Note("grab");
            m_k.grabbed = m_k.grabResult.grabbed;
            return m_k.grabResult;
        }
        void UngrabKeyboard() override {
            if (!m_k.grabbed) return;
            m_k.grabbed = false;
            m_k.Note("ungrab");
        }

      private:
        FakeKeyboard& m_k;
        bool m_running = false;
    };

    void Note(const std::string& what) { log.push_back(observe ? what + " " + observe() : what); }
};

}  // namespace keyloom::testing
