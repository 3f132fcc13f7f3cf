#include "platform/single_instance.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QTemporaryDir>

namespace keyloom {
namespace {

using Result = SingleInstanceLock::Result;

std::filesystem::path PathOf(const QTemporaryDir& dir) {
    return dir.path().toStdString();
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
