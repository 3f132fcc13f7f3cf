/*
 * Drives one ProcessRunner through a list of steps. Run resets the state and opens the log, and
 * StartStep launches the next step. Each finish from the runner either starts the following step
 * or ends the run through End, which closes the log and emits finished with the gathered result.
 * OnOutput copies every chunk into the result and the log, and sends it decoded per stream to
 * outputText. A single-shot timer and Cancel both kill the runner, and OnFinished reads the flags
 * they set before it looks at the exit.
 */
#include "forms/upload/tool_sequence.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTimer>

namespace keyloom {

ToolSequence::ToolSequence(ProcessRunner& runner, QObject* parent)
    : QObject(parent), m_runner(runner), m_timer(new QTimer(this)) {
    m_timer->setSingleShot(true);
    // The timer only kills the process; the runner's finish that follows is reported as TimedOut
    // because the flag is checked first in OnFinished.
    connect(m_timer, &QTimer::timeout, this, [this] {
        if (!m_running) return;
        m_timedOut = true;
        m_runner.Kill();
    });
    connect(&m_runner, &ProcessRunner::output, this, &ToolSequence::OnOutput);
    connect(&m_runner, &ProcessRunner::finished, this, &ToolSequence::OnFinished);
}

QString ToolSequence::CommandLine(const QString& program, const QStringList& arguments) {
    // Arguments made only of these characters are shown bare. Any other is wrapped in single
    // quotes, with each inner quote written as '\''. For example, "a b" shows as 'a b', and an
    // empty argument, which the + never matches, shows as ''.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_.,:=+/@%-]+$"));
    QStringList words{QFileInfo(program).fileName()};
    for (const QString& a : arguments) {
        if (plain.match(a).hasMatch())
            words << a;
        else
            words << QLatin1Char('\'') +
                         QString(a).replace(QLatin1Char('\''), QStringLiteral("'\\''")) +
                         QLatin1Char('\'');
    }
    return words.join(QLatin1Char(' '));
}

void ToolSequence::Run(const QString& program, const QString& folder, QList<ToolStep> steps,
                       const QString& logPath, LogMode mode, int timeoutMs) {
    // A Run while one is going is ignored, and no finished signal comes for it.
    if (m_running || m_runner.IsRunning()) return;
    m_program = program;
    m_folder = folder;
    m_steps = std::move(steps);
    m_mode = mode;
    m_timeoutMs = timeoutMs;
    m_cancelled = false;
    m_timedOut = false;
    m_result = {};
    // The decoders keep partial multibyte sequences between chunks; they are reset so leftover
    // bytes from one run do not join the next.
    m_outDecoder.resetState();
    m_errDecoder.resetState();
    m_log.setFileName(logPath);
    const QIODevice::OpenMode openMode = mode == LogMode::Replace
                                             ? QIODevice::WriteOnly | QIODevice::Truncate
                                             : QIODevice::WriteOnly | QIODevice::Append;
    // A log that fails to open does not stop the run: logWritten reports it, and WriteLog then
    // skips every write.
    m_result.logWritten = m_log.open(openMode);
    m_running = true;
    // Set to -1 so that StartStep's increment lands on step 0.
    m_result.step = -1;
    StartStep();
}

void ToolSequence::Cancel() {
    if (!m_running) return;
    m_cancelled = true;
    m_runner.Kill();
}

void ToolSequence::StartStep() {
    ++m_result.step;
    m_result.stepOutput.clear();
    const ToolStep& step = m_steps.at(m_result.step);
    const QString line = CommandLine(m_program, step.arguments);
    if (m_mode == LogMode::Append) WriteLog("> " + line.toLocal8Bit() + '\n');
    emit stepStarted(m_result.step, step.caption, line);
    // The timer restarts for each step, so the limit applies to every step separately, not to the
    // whole run.
    if (m_timeoutMs > 0) m_timer->start(m_timeoutMs);
    m_runner.Start({m_program, step.arguments, m_folder});
}

void ToolSequence::OnOutput(ProcessStream stream, const QByteArray& data) {
    if (!m_running) return;
    m_result.output += data;
    m_result.stepOutput += data;
    WriteLog(data);
    // Each stream has its own decoder, so a character split across two chunks of one stream is not
    // mixed with bytes of the other stream.
    QStringDecoder& decoder = stream == ProcessStream::StandardOutput ? m_outDecoder : m_errDecoder;
    QString text = decoder.decode(data);
    text.remove(QLatin1Char('\r'));
    if (!text.isEmpty()) emit outputText(text);
}

void ToolSequence::OnFinished(const ProcessExit& exit) {
    // Signals arriving after End are ignored.
    if (!m_running) return;
    m_timer->stop();
    m_result.exit = exit;
    // A kill by the timer or by Cancel ends the run with that cause, whatever the exit says; if
    // both happened, TimedOut wins.
    if (m_timedOut) return End(ToolRunResult::Kind::TimedOut);
    if (m_cancelled) return End(ToolRunResult::Kind::Cancelled);
    if (exit.kind == ProcessExit::Kind::FailedToStart)
        return End(ToolRunResult::Kind::FailedToStart);
    if (!exit.succeeded()) return End(ToolRunResult::Kind::Failed);
    // Example: with three steps, finishing step 1 starts step 2, and finishing step 2 ends the run
    // Succeeded.
    if (m_result.step + 1 < m_steps.size()) return StartStep();
    End(ToolRunResult::Kind::Succeeded);
}

void ToolSequence::WriteLog(const QByteArray& data) {
    if (!m_log.isOpen()) return;
    // Flushed at once, so the log is complete up to here even if the program ends.
    if (m_log.write(data) != data.size() || !m_log.flush()) m_result.logWritten = false;
}

void ToolSequence::End(ToolRunResult::Kind kind) {
    // Cleared before the signal, so IsRunning is already false in slots connected to finished.
    m_running = false;
    m_log.close();
    m_result.kind = kind;
    emit finished(m_result);
}

}  // namespace keyloom
