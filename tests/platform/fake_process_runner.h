#pragma once

#include <QTimer>
#include <deque>
#include <utility>
#include <vector>

#include "platform/process_runner.h"

namespace keyloom::testing {

// Plays planned runs instead of starting programs: each Start takes the next plan, and the
// plan's output and end arrive from the event loop, as a real program's would. Records every
// command it was given.
class FakeProcessRunner final : public ProcessRunner {
  public:
    struct Plan {
        std::vector<std::pair<ProcessStream, QByteArray>> output;
        ProcessExit exit;
        bool hang = false;  // runs until killed
    };

    static Plan Exits(int code, QByteArray out = {}, QByteArray err = {}) {
        Plan plan;
        if (!out.isEmpty()) plan.output.push_back({ProcessStream::StandardOutput, out});
        if (!err.isEmpty()) plan.output.push_back({ProcessStream::StandardError, err});
        plan.exit.exitCode = code;
        return plan;
    }
    static Plan CannotStart() {
        Plan plan;
        plan.exit = {ProcessExit::Kind::FailedToStart, -1, QStringLiteral("No such file")};
        return plan;
    }
    static Plan Hangs() {
        Plan plan;
        plan.hang = true;
        return plan;
    }

    // A run without a plan ends at once with exit code 0 and no output.
    std::deque<Plan> plans;
    std::vector<ProcessCommand> commands;

    void Start(const ProcessCommand& command) override {
        if (m_running) return;
        m_running = true;
        commands.push_back(command);
        Plan plan;
        if (!plans.empty()) {
            plan = std::move(plans.front());
            plans.pop_front();
        }
        QTimer::singleShot(0, this, [this, plan] {
            if (!m_running) return;
            for (const auto& [stream, data] : plan.output) emit output(stream, data);
            if (!plan.hang) End(plan.exit);
        });
    }
    bool IsRunning() const override { return m_running; }
    void Kill() override {
        if (!m_running) return;
        QTimer::singleShot(0, this, [this] { End({ProcessExit::Kind::Killed, -1, {}}); });
    }

  private:
    void End(const ProcessExit& exit) {
        if (!m_running) return;
        m_running = false;
        emit finished(exit);
    }

    bool m_running = false;
};

}  // namespace keyloom::testing
