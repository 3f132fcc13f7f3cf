#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringConverter>
#include <QStringList>

#include "platform/process_runner.h"

class QTimer;

namespace keyloom {

// One command of the flashing tool.
struct ToolStep {
    QString caption;        // shown before it runs: "3-1. erase flash..."
    QStringList arguments;  // after the tool's path
};

// How a sequence of tool commands ended.
struct ToolRunResult {
    enum class Kind {
        Succeeded,      // every step exited with 0
        Failed,         // a step exited with another code or crashed
        FailedToStart,  // a step's program could not be started
        TimedOut,       // a step ran longer than allowed and was stopped
        Cancelled,      // stopped by Cancel()
    };
    Kind kind = Kind::Succeeded;
    int step = -1;           // index of the last step run (the failing one unless Succeeded)
    ProcessExit exit;        // how that step ended
    QByteArray output;       // what all steps wrote, both streams in the order they arrived
    QByteArray stepOutput;   // what the last step run wrote
    bool logWritten = true;  // false when the log file could not be written
};

// Runs tool commands one after another, each only when the one before exited with 0, in the
// program's folder. Their output goes, as it arrives, to outputText() and to a log file.
class ToolSequence : public QObject {
    Q_OBJECT

  public:
    enum class LogMode {
        Replace,  // the log holds exactly the tool's output (the connection check reads it)
        Append,   // appended, each command preceded by a line "> command line"
    };

    explicit ToolSequence(ProcessRunner& runner, QObject* parent = nullptr);

    // timeoutMs > 0 stops a step that runs longer and ends the run TimedOut.
    void Run(const QString& program, const QString& folder, QList<ToolStep> steps,
             const QString& logPath, LogMode mode, int timeoutMs = 0);
    // Stops the running step; the run ends Cancelled.
    void Cancel();
    bool IsRunning() const { return m_running; }

    // The command line as a user would type it, for showing only.
    static QString CommandLine(const QString& program, const QStringList& arguments);

  signals:
    void stepStarted(int index, const QString& caption, const QString& commandLine);
    // Output decoded for display, line ends as line feeds.
    void outputText(const QString& text);
    void finished(const keyloom::ToolRunResult& result);

  private:
    void StartStep();
    void OnOutput(ProcessStream stream, const QByteArray& data);
    void OnFinished(const ProcessExit& exit);
    void WriteLog(const QByteArray& data);
    void End(ToolRunResult::Kind kind);

    ProcessRunner& m_runner;
    QTimer* m_timer = nullptr;
    QString m_program;
    QString m_folder;
    QList<ToolStep> m_steps;
    LogMode m_mode = LogMode::Replace;
    int m_timeoutMs = 0;
    QFile m_log;
    bool m_running = false;
    bool m_cancelled = false;
    bool m_timedOut = false;
    ToolRunResult m_result;
    QStringDecoder m_outDecoder{QStringDecoder::System};
    QStringDecoder m_errDecoder{QStringDecoder::System};
};

}  // namespace keyloom
