/*
 * Tests that QProcessRunner starts programs without a shell, passes each argument whole, delivers
 * both output streams in order, keeps the exit code, and reports failures and kills through its
 * finished signal from the event loop. A fixture writes small scripts into a temporary folder and
 * records every output piece. RunToEnd waits for finished to hand back the ProcessExit.
 */
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>
#endif

#include <QSignalSpy>
#include <filesystem>

#include "support/temp_folder.h"
#include "platform/qt/qprocess_runner.h"

namespace keyloom {
namespace {

using testing::TempFolder;

class QProcessRunnerTest : public ::testing::Test {
  protected:
#if !defined(_WIN32)
    // An executable script in the temporary folder.
    QString Script(const std::string& name, const std::string& body) {
        // The shebang line lets the file run directly when the runner executes it.
        m_folder.Write(name, "#!/bin/sh\n" + body);
        ::chmod((m_folder / name).c_str(), 0755);
        return QString::fromStdString((m_folder / name).string());
    }
#endif
    QString Folder() const { return QString::fromStdString(m_folder.path().string()); }

    // Runs to the end; the pieces of output and how it ended.
    ProcessExit RunToEnd(const ProcessCommand& command) {
        // The spy exists before Start so it cannot miss the signal.
        QSignalSpy finished(&m_runner, &ProcessRunner::finished);
        m_runner.Start(command);
        EXPECT_TRUE(m_runner.IsRunning());
        // finished must come from the event loop, never from inside Start itself.
        EXPECT_EQ(finished.count(), 0) << "finished inside Start";
        EXPECT_TRUE(finished.wait(10000));
        EXPECT_FALSE(m_runner.IsRunning());
        // The first argument of the first finished emission is the ProcessExit.
        return finished.at(0).at(0).value<ProcessExit>();
    }

    TempFolder m_folder;
    QProcessRunner m_runner;
    std::vector<std::pair<ProcessStream, QByteArray>> m_output;
    // This member is declared after m_runner, so the runner already exists when the connection to
    // its output signal is made.
    QMetaObject::Connection m_outputConnection = QObject::connect(
        &m_runner, &ProcessRunner::output, [this](ProcessStream s, const QByteArray& d) {
            m_output.push_back({s, d});
        });
};

#if defined(_WIN32)

// A Windows program gets one command line and splits it itself, as CommandLineToArgvW does
// (dfu-programmer.exe included); no cmd.exe reads it, so "&", "|", "%" and quotes are plain
// characters, and backslashes before a quote or at the end survive.
TEST_F(QProcessRunnerTest, EveryArgumentArrivesWholeAsAWindowsProgramSplitsIt) {
    QString program = QStringLiteral(KEYLOOM_PRINT_ARGUMENTS);
    if (program.startsWith('/')) program.prepend(QStringLiteral("Z:"));  // wine's Unix drive
    const QStringList arguments{
        QStringLiteral("my file.hex"),       QStringLiteral("it's \"quoted\" & done; ok"),
        QStringLiteral("C:\\My Files\\"),   QStringLiteral("a\\\"b"),
        QStringLiteral("\""),                QStringLiteral(""),
        QStringLiteral("x&y|z^ %PATH% <in"), QStringLiteral("-leading dash"),
        QStringLiteral("한글 이름.hex")};
    // The program writes the received arguments into a file named calls in the working folder.
    const ProcessExit exit = RunToEnd({program, arguments, Folder()});
    ASSERT_TRUE(exit.succeeded()) << exit.error.toStdString();
    const QStringList lines = QString::fromUtf8(m_folder.Read("calls")).split('\n');
    // There is one line before the arguments, and the newline after the last argument leaves an
    // empty final piece.
    ASSERT_EQ(lines.size(), arguments.size() + 2) << m_folder.Read("calls");
    EXPECT_EQ(lines.mid(1, arguments.size()), arguments);
}

#else

TEST_F(QProcessRunnerTest, EveryArgumentArrivesWholeWithoutAShell) {
    // The script writes its working directory first, then each argument on its own line, so the
    // file shows both the folder the runner set and how the arguments were split.
    const QString program =
        Script("args", "pwd > calls\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> calls; done\n");
    const QStringList arguments{
        QStringLiteral("my file.hex"),    QStringLiteral("it's \"quoted\" & done; ok"),
        QStringLiteral("$(touch pwned)"), QStringLiteral("`touch pwned2` | cat > pwned3"),
        QStringLiteral("*.hex"),          QStringLiteral(""),
        QStringLiteral("-leading dash"),  QStringLiteral("한글 이름.hex")};
    // The expected text begins with Folder(), which checks that the command's folder became the
    // working directory.
    const ProcessExit exit = RunToEnd({program, arguments, Folder()});
    EXPECT_TRUE(exit.succeeded());
    QStringList expected{Folder()};
    expected += arguments;
    EXPECT_EQ(QString::fromUtf8(m_folder.Read("calls")), expected.join('\n') + '\n');
    // A shell would have run these substitutions and the pipe. Any of these files existing would
    // mean the arguments went through one.
    for (const char* name : {"pwned", "pwned2", "pwned3"})
        EXPECT_FALSE(std::filesystem::exists(m_folder / name)) << name;
}

TEST_F(QProcessRunnerTest, BothStreamsArriveInTheirOrderAndTheExitCodeIsKept) {
    // The pauses are the program's own, so that each piece arrives on its own.
    const QString program = Script("streams",
                                   "echo out1\nsleep 0.1\necho err1 >&2\nsleep 0.1\n"
                                   "echo out2\nexit 3\n");
    // Each sleep in the script gives that piece its own output emission, so the order across
    // stdout and stderr can be checked.
    const ProcessExit exit = RunToEnd({program, {}, Folder()});
    EXPECT_EQ(exit.kind, ProcessExit::Kind::Exited);
    EXPECT_EQ(exit.exitCode, 3);
    // A nonzero exit code counts as a normal exit but not as success.
    EXPECT_FALSE(exit.succeeded());
    ASSERT_EQ(m_output.size(), 3u);
    EXPECT_EQ(m_output[0], std::make_pair(ProcessStream::StandardOutput, QByteArray("out1\n")));
    EXPECT_EQ(m_output[1], std::make_pair(ProcessStream::StandardError, QByteArray("err1\n")));
    EXPECT_EQ(m_output[2], std::make_pair(ProcessStream::StandardOutput, QByteArray("out2\n")));
}

// cat would block forever on an open standard input. Ending at once with no output shows the input
// is empty.
TEST_F(QProcessRunnerTest, StandardInputIsEmptySoAReaderEndsAtOnce) {
    const ProcessExit exit = RunToEnd({Script("reader", "cat\n"), {}, Folder()});
    EXPECT_TRUE(exit.succeeded());
    EXPECT_TRUE(m_output.empty());
}

// A program that cannot start still ends through finished, reported after Start returns.
TEST_F(QProcessRunnerTest, AMissingProgramFailsToStartFromTheEventLoop) {
    const ProcessExit exit =
        RunToEnd({QString::fromStdString((m_folder / "missing").string()), {}, Folder()});
    EXPECT_EQ(exit.kind, ProcessExit::Kind::FailedToStart);
    EXPECT_FALSE(exit.error.isEmpty());
    // The runner takes the next command.
    EXPECT_TRUE(RunToEnd({Script("ok", "exit 0\n"), {}, Folder()}).succeeded());
}

// exec puts sleep in place of the shell, so the kill reaches the sleeping process itself.
TEST_F(QProcessRunnerTest, KillStopsAHangingProgram) {
    QSignalSpy finished(&m_runner, &ProcessRunner::finished);
    m_runner.Start({Script("hang", "echo started\nexec sleep 60\n"), {}, Folder()});
    // This spy is created after Start but still catches "started", because output is only
    // delivered once the event loop runs inside wait.
    QSignalSpy output(&m_runner, &ProcessRunner::output);
    ASSERT_TRUE(output.wait(10000));
    m_runner.Kill();
    // finished may already have arrived while waiting for output. Otherwise the test waits for it.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_EQ(finished.at(0).at(0).value<ProcessExit>().kind, ProcessExit::Kind::Killed);
    EXPECT_FALSE(m_runner.IsRunning());
}

#endif

}  // namespace
}  // namespace keyloom
