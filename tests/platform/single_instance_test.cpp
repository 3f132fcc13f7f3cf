#include "platform/single_instance.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/files/path_text.h"

#ifdef _WIN32
#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <QThread>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace keyloom {
namespace {

using Result = SingleInstanceLock::Result;

std::filesystem::path PathOf(const QTemporaryDir& dir) {
    return PathFromUtf8(dir.path().toStdString());
}

TEST(SingleInstanceLockTest, ASecondCopyOnTheSameFolderIsRefusedUntilTheFirstEnds) {
    QTemporaryDir folder, other;
    ASSERT_TRUE(folder.isValid() && other.isValid());
    auto first = std::make_unique<SingleInstanceLock>(PathOf(folder));
    ASSERT_EQ(first->TryAcquire(), Result::Acquired);

    SingleInstanceLock second(PathOf(folder));
    EXPECT_EQ(second.TryAcquire(), Result::HeldByOther);
    EXPECT_FALSE(second.IsHeld());

    SingleInstanceLock elsewhere(PathOf(other));
    EXPECT_EQ(elsewhere.TryAcquire(), Result::Acquired);

    first.reset();
    EXPECT_EQ(second.TryAcquire(), Result::Acquired);
}

#ifdef _WIN32
// The copy a killed one is played by: this test program again, running only the holder below,
// which takes the lock, says so with a file and waits to be ended.
constexpr char kHolderFolder[] = "KEYLOOM_LOCK_HOLDER_FOLDER";

TEST(SingleInstanceLockHolder, DISABLED_HoldsTheFolderUntilKilled) {
    const QString folder = qEnvironmentVariable(kHolderFolder);
    if (folder.isEmpty()) GTEST_SKIP() << "started by ALockLeftByAKilledCopyIsTakenOver";
    SingleInstanceLock lock(PathFromUtf8(folder.toStdString()));
    ASSERT_EQ(lock.TryAcquire(), Result::Acquired);
    QFile held(folder + QStringLiteral("/held"));
    ASSERT_TRUE(held.open(QIODevice::WriteOnly));
    held.close();
    QThread::sleep(120);
}

// Windows ends a killed copy (Task Manager, the end of a wine session) without any cleanup of its
// own: what it held must not keep the next copy out, whatever process takes its id later.
TEST(SingleInstanceLockTest, ALockLeftByAKilledCopyIsTakenOver) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QProcess holder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kHolderFolder), folder.path());
    holder.setProcessEnvironment(environment);
    holder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    holder.start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--gtest_filter=SingleInstanceLockHolder.*"),
                  QStringLiteral("--gtest_also_run_disabled_tests")});
    ASSERT_TRUE(holder.waitForStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(folder.filePath("held")); }, 60000));

    SingleInstanceLock lock(PathOf(folder));
    EXPECT_EQ(lock.TryAcquire(), Result::HeldByOther);
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished());
    EXPECT_EQ(lock.TryAcquire(), Result::Acquired);
}
#else
TEST(SingleInstanceLockTest, ALockLeftByACrashedCopyIsTakenOver) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child takes the lock and dies without releasing it.
        SingleInstanceLock lock(PathOf(folder));
        _exit(lock.TryAcquire() == Result::Acquired ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(QFile::exists(folder.filePath(SingleInstanceLock::kLockFileName)));

    SingleInstanceLock lock(PathOf(folder));
    EXPECT_EQ(lock.TryAcquire(), Result::Acquired);
}
#endif

// The copy that ends normally takes its lock file with it; a copy that was refused leaves the
// running copy's file alone.
TEST(SingleInstanceLockTest, TheLockFileGoesWithTheCopyThatHeldIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(SingleInstanceLock::kLockFileName);
    {
        SingleInstanceLock first(PathOf(folder));
        ASSERT_EQ(first.TryAcquire(), Result::Acquired);
        {
            SingleInstanceLock refused(PathOf(folder));
            EXPECT_EQ(refused.TryAcquire(), Result::HeldByOther);
        }
        EXPECT_TRUE(QFile::exists(file));
        SingleInstanceLock third(PathOf(folder));
        EXPECT_EQ(third.TryAcquire(), Result::HeldByOther);
    }
    EXPECT_FALSE(QFile::exists(file));
}

TEST(SingleInstanceLockTest, AFolderWithoutRoomForTheLockIsReportedAsSuch) {
    QTemporaryDir folder;
    SingleInstanceLock lock(PathOf(folder) / "missing");
    EXPECT_EQ(lock.TryAcquire(), Result::Unavailable);
}

}  // namespace
}  // namespace keyloom
