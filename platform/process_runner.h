#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace keyloom {

enum class ProcessStream { StandardOutput, StandardError };

// A program and its arguments, run directly: no shell reads them, so every argument reaches
// the program as one argument, unchanged, whatever characters it holds.
struct ProcessCommand {
    QString program;  // path of the executable
    QStringList arguments;
    QString workingFolder;
};

// How a run ended.
struct ProcessExit {
    enum class Kind {
        Exited,         // the program ended by itself with exitCode
        Crashed,        // the program died of a signal or fault
        FailedToStart,  // no program ran (missing, not executable, ...)
        Killed,         // stopped by Kill()
    };
    Kind kind = Kind::Exited;
    int exitCode = 0;
    QString error;  // the reason, for FailedToStart and Crashed

    bool succeeded() const { return kind == Kind::Exited && exitCode == 0; }
};

// Runs one program at a time without blocking: its output arrives as it is written, each
// piece with the stream it came from, in the order the pieces were read; then finished().
// finished() is never emitted from inside Start(), and follows every Start() exactly once.
class ProcessRunner : public QObject {
    Q_OBJECT

  public:
    using QObject::QObject;
    ~ProcessRunner() override = default;

    // Starts the command. Ignored while a program runs.
    virtual void Start(const ProcessCommand& command) = 0;
    virtual bool IsRunning() const = 0;
    // Stops the running program at once; finished() follows with Killed. Nothing when idle.
    virtual void Kill() = 0;

  signals:
    void output(keyloom::ProcessStream stream, const QByteArray& data);
    void finished(const keyloom::ProcessExit& exit);
};

using ProcessRunnerFactory = std::function<std::unique_ptr<ProcessRunner>()>;

// The platform's runner (QProcess based).
std::unique_ptr<ProcessRunner> MakeProcessRunner();

}  // namespace keyloom
