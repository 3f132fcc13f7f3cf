#include "platform/qt/qprocess_runner.h"

#include <QTimer>

namespace keyloom {

QProcessRunner::QProcessRunner(QObject* parent) : ProcessRunner(parent) {
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setStandardInputFile(QProcess::nullDevice());
    connect(m_process, &QProcess::readyReadStandardOutput, this,
            [this] { ReadStream(ProcessStream::StandardOutput); });
    connect(m_process, &QProcess::readyReadStandardError, this,
            [this] { ReadStream(ProcessStream::StandardError); });
    connect(m_process, &QProcess::finished, this,
            [this](int exitCode, QProcess::ExitStatus status) {
                // Whatever is still buffered belongs before the end.
                ReadStream(ProcessStream::StandardOutput);
                ReadStream(ProcessStream::StandardError);
                ProcessExit exit;
                if (m_killed) {
                    exit.kind = ProcessExit::Kind::Killed;
                } else if (status == QProcess::CrashExit) {
                    exit.kind = ProcessExit::Kind::Crashed;
                    exit.error = m_process->errorString();
                } else {
                    exit.exitCode = exitCode;
                }
                Finish(exit);
            });
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart || !m_running) return;
        // finished() never comes for a program that did not start; it is reported from the
        // event loop, never from inside Start().
        ProcessExit exit{ProcessExit::Kind::FailedToStart, -1, m_process->errorString()};
        QTimer::singleShot(0, this, [this, exit] { Finish(exit); });
    });
}

QProcessRunner::~QProcessRunner() {
    if (m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

void QProcessRunner::Start(const ProcessCommand& command) {
    if (m_running) return;
    m_running = true;
    m_killed = false;
    m_process->setWorkingDirectory(command.workingFolder);
    m_process->start(command.program, command.arguments, QIODevice::ReadOnly);
}

bool QProcessRunner::IsRunning() const {
    return m_running;
}

void QProcessRunner::Kill() {
    if (!m_running || m_process->state() == QProcess::NotRunning) return;
    m_killed = true;
    m_process->kill();
}

void QProcessRunner::ReadStream(ProcessStream stream) {
    const QByteArray data = stream == ProcessStream::StandardOutput
                                ? m_process->readAllStandardOutput()
                                : m_process->readAllStandardError();
    if (!data.isEmpty()) emit output(stream, data);
}

void QProcessRunner::Finish(const ProcessExit& exit) {
    if (!m_running) return;
    m_running = false;
    emit finished(exit);
}

std::unique_ptr<ProcessRunner> MakeProcessRunner() {
    return std::make_unique<QProcessRunner>();
}

}  // namespace keyloom
