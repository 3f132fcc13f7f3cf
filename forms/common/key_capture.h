#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "core/capture/key_hook.h"
#include "platform/key_source.h"

namespace keyloom {

class DialogService;

// What the windows that take keys share for the life of the program: the hook's capture state
// and the way to make a key source. The tool commands own one.
struct KeyCaptureContext {
    CaptureState state;
    KeySourceFactory makeSource;
    // A source that could not see the whole system has been reported in a message box.
    bool problemReported = false;
};

// A key source's reason ("X 서버에 RECORD 확장이 없습니다.") in the language now in force.
QString KeySourceProblemText(const std::string& problem);

// One window's use of the keyboard: while started, every event of a key source goes through
// KeyHookProc with the window's tables and the window as consumer, and the hook's answer decides
// whether the event is swallowed. The tables and the consumer must outlive the session.
// Destroying the session stops the source and ends any keyboard grab.
class CaptureSession {
  public:
    CaptureSession(KeyCaptureContext& context, CaptureTables tables, CaptureConsumer& consumer)
        : m_context(context), m_tables(tables), m_consumer(consumer) {}
    CaptureSession(const CaptureSession&) = delete;
    CaptureSession& operator=(const CaptureSession&) = delete;
    ~CaptureSession() { Stop(); }

    // Installs a new source (Start Recording, a tester's load). Without a factory, or when the
    // factory makes none, nothing is installed and the status says so.
    KeySourceStatus Start();
    // Removes the source (End Recording, a window's unload); harmless when none runs.
    void Stop();
    bool running() const { return m_source && m_source->running(); }
    const KeySourceStatus& status() const { return m_status; }

    // Locks the keyboard to a window (the key tester).
    KeyGrabResult Grab(std::uintptr_t nativeWindow);

  private:
    KeyCaptureContext& m_context;
    CaptureTables m_tables;
    CaptureConsumer& m_consumer;
    std::unique_ptr<KeySource> m_source;
    KeySourceStatus m_status;
};

// The line a window shows while its source does not see the whole system (on XWayland: sees
// the X programs only); "" when it sees everything.
QString CaptureReachLine(const KeySourceStatus& status);

// Shows why the source does not see the whole system, in a message box the first time in the
// program's life (later windows show only their line).
void ReportCaptureProblemOnce(KeyCaptureContext& context, const KeySourceStatus& status,
                              DialogService& dialogs, const QString& title);

}  // namespace keyloom
