#pragma once

#include <QProcess>

#include "platform/process_runner.h"

namespace keyloom {

// The runner over QProcess. QProcess starts the program itself (fork and exec on POSIX,
// CreateProcess on Windows) with the argument vector; it never involves a shell. Standard input
// is the null device, so a program that reads it sees its end at once.
class QProcessRunner final : public ProcessRunner {
    Q_OBJECT

  public:
    explicit QProcessRunner(QObject* parent = nullptr);
    ~QProcessRunner() override;

    void Start(const ProcessCommand& command) override;
    bool IsRunning() const override;
    void Kill() override;

  private:
    void ReadStream(ProcessStream stream);
    void Finish(const ProcessExit& exit);

    QProcess* m_process = nullptr;
    bool m_running = false;
    bool m_killed = false;
};

}  // namespace keyloom
