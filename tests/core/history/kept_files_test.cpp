#include "core/history/kept_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::TempFolder;

constexpr SaveMoment kMoment{2026, 12, 13, 6, 45, 0};

SaveMoment Second(int s) {
    SaveMoment m = kMoment;
    m.second = s;
    return m;
}

FileResult DiskFull(const std::filesystem::path& path, std::string_view) {
    return FileResult::Failure(FileResult::Code::CannotWrite,
                               "cannot write " + path.string() + ": No space left on device");
}

TEST(KeptNames, RoundTripAndForeignNames) {
    EXPECT_EQ(KeptName("a.hex", kMoment), "a.20261213-064500.hex");
    EXPECT_EQ(KeptName("Yrk_Custom_v1.6.458_Tessit.HEX", kMoment, 3),
              "Yrk_Custom_v1.6.458_Tessit.20261213-064500-3.hex");
    for (const char* file : {"a.hex", "v1.6.458_x.hex", "b.HEX"})
        for (int serial : {1, 2, 12}) {
            const auto copy = ParseKeptName(KeptName(file, Second(59), serial));
            ASSERT_TRUE(copy) << file;
            EXPECT_EQ(copy->serial, serial);
            EXPECT_EQ(copy->when.minute, 45);
            EXPECT_EQ(copy->when.second, 59);
            EXPECT_EQ(copy->original.substr(0, copy->original.size() - 4),
                      std::string(file).substr(0, std::string(file).size() - 4));
        }
    for (const char* foreign :
         {"a.hex", ".20261213-064500.hex", "a.20261213-0645.hex", "a.20261213-064500-1.hex",
          "a.20261213-064500.pending.hex", "a.20261213-064500.failed.hex", "a.20261213-064500.log",
          "a.2026121x-064500.hex", "a.20261213_064500.hex"})
        EXPECT_FALSE(ParseKeptName(foreign)) << foreign;
}

TEST(KeepBackup, KeepsTheOldBytesAndTheNewestTwentyOfEachName) {
    TempFolder folder;
    // Nothing to keep before the file exists; no folder is made for it.
    BackupResult none = KeepBackup(folder.path(), "a.hex", kMoment);
    EXPECT_TRUE(none.ok());
    EXPECT_TRUE(none.value.kept.empty());
    EXPECT_FALSE(std::filesystem::exists(folder / "backups"));

    folder.Write("a.hex", "old\r\nbytes\r\n");
    folder.Write("b.hex", "other");
    ASSERT_TRUE(KeepBackup(folder.path(), "b.hex", kMoment).ok());
    for (int s = 0; s < 22; ++s) {
        const BackupResult r = KeepBackup(folder.path(), "a.hex", Second(s));
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(r.value.kept, folder / "backups" / KeptName("a.hex", Second(s)));
        EXPECT_EQ(r.value.removed.size(), s < 20 ? 0u : 1u);
    }
    // Twice in one second: a serial, never a replaced copy.
    const BackupResult again = KeepBackup(folder.path(), "a.hex", Second(21));
    EXPECT_EQ(again.value.kept.filename(), "a.20261213-064521-2.hex");

    std::vector<std::string> kept;
    for (const KeptCopy& c : ListKeptCopies(folder / "backups"))
        if (c.original == "a.hex") kept.push_back(c.name);
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front(), "a.20261213-064521-2.hex");  // newest first
    EXPECT_EQ(kept.back(), "a.20261213-064503.hex");
    EXPECT_EQ(folder.Read("backups/" + kept.back()), "old\r\nbytes\r\n");
    // The other name's copy is untouched.
    EXPECT_TRUE(std::filesystem::exists(folder / "backups" / KeptName("b.hex", kMoment)));
}

TEST(KeepBackup, AFailedCopyIsReportedAndLeavesNothing) {
    TempFolder folder;
    folder.Write("a.hex", "old");
    const BackupResult full = KeepBackup(folder.path(), "a.hex", kMoment, DiskFull);
    EXPECT_EQ(full.status, FileResult::Code::CannotWrite);
    EXPECT_NE(full.message.find("No space left"), std::string::npos);
    EXPECT_TRUE(full.value.kept.empty());
    EXPECT_TRUE(ListKeptCopies(folder / "backups").empty());

    // A file where the folder should be.
    TempFolder blocked;
    blocked.Write("a.hex", "old");
    blocked.Write("backups", "not a folder");
    const BackupResult r = KeepBackup(blocked.path(), "a.hex", kMoment);
    EXPECT_EQ(r.status, FileResult::Code::CannotWrite);
    EXPECT_NE(r.message.find("backups"), std::string::npos);
    EXPECT_EQ(blocked.Read("a.hex"), "old");
}

TEST(KeepSimpleBackup, CopiesToTildeOrKeepsNothing) {
    TempFolder folder;
    folder.Write("out.hex", "first");
    folder.Write("out.hex~", "older backup");
    ASSERT_TRUE(KeepSimpleBackup(folder / "out.hex").ok());
    EXPECT_EQ(folder.Read("out.hex~"), "first");
    EXPECT_TRUE(KeepSimpleBackup(folder / "missing.hex").ok());
#if !defined(_WIN32)  // links are POSIX's
    std::filesystem::create_symlink(folder / "nowhere", folder / "dangling.hex");
    EXPECT_TRUE(KeepSimpleBackup(folder / "dangling.hex").ok());
#endif
    EXPECT_FALSE(std::filesystem::exists(folder / "missing.hex~"));
    EXPECT_EQ(KeepSimpleBackup(folder / "out.hex", DiskFull).status, FileResult::Code::CannotWrite);
    EXPECT_EQ(folder.Read("out.hex~"), "first");
}

// Only a flash whose steps all succeeded leaves a copy under its kept name; a failed one is
// kept as failed, and both keep their log.
TEST(FlashRecord, MarksOnlyASucceededFlash) {
    for (const bool succeeded : {true, false}) {
        TempFolder folder;
        folder.Write("fw.hex", "exact bytes\r\n");
        FlashRecord record;
        ASSERT_TRUE(BeginFlashRecord(folder.path(), "fw.hex", kMoment, record).ok());
        EXPECT_EQ(folder.Read("flashed/fw.20261213-064500.pending.hex"), "exact bytes\r\n");
        EXPECT_TRUE(ListKeptCopies(folder / "flashed").empty());

        ASSERT_TRUE(EndFlashRecord(record, succeeded, "> erase\nSuccess\n").ok());
        EXPECT_FALSE(std::filesystem::exists(record.pending));
        EXPECT_EQ(std::filesystem::exists(record.flashed), succeeded);
        EXPECT_EQ(std::filesystem::exists(record.failed), !succeeded);
        EXPECT_EQ(folder.Read("flashed/fw.20261213-064500.log"), "> erase\nSuccess\n");
        EXPECT_EQ(ListKeptCopies(folder / "flashed").size(), succeeded ? 1u : 0u);

        // The next flash in the same second takes a serial rather than a name in use.
        FlashRecord next;
        ASSERT_TRUE(BeginFlashRecord(folder.path(), "fw.hex", kMoment, next).ok());
        EXPECT_EQ(next.pending.filename(), "fw.20261213-064500-2.pending.hex");
    }
    TempFolder folder;
    folder.Write("fw.hex", "x");
    FlashRecord record;
    EXPECT_FALSE(BeginFlashRecord(folder.path(), "fw.hex", kMoment, record, DiskFull).ok());
    EXPECT_FALSE(BeginFlashRecord(folder.path(), "gone.hex", kMoment, record).ok());
}

}  // namespace
}  // namespace keyloom
