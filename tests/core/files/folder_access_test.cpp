// Whether this user may make files in a folder: the window and keyloom-cli decide with it between
// the program's own folder and the user's data folder.
#include "core/files/folder_access.h"

#include <gtest/gtest.h>

#include <filesystem>

#if !defined(_WIN32)
#include <unistd.h>
#endif

#include "core/files/path_text.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::TempFolder;

TEST(FolderAccess, AFolderOfOurOwnIsWritableAndTheCheckLeavesNothingThere) {
    TempFolder temp;
    const auto folder = temp / "키 맵 files";
    std::filesystem::create_directory(folder);
    EXPECT_TRUE(MayMakeFilesIn(folder));
    EXPECT_TRUE(std::filesystem::is_empty(folder));
}

TEST(FolderAccess, WhatIsNoFolderIsNotWritable) {
    TempFolder temp;
    temp.Write("a file", "x");
    EXPECT_FALSE(MayMakeFilesIn(temp / "missing"));
    EXPECT_FALSE(MayMakeFilesIn(temp / "a file"));
    EXPECT_FALSE(MayMakeFilesIn({}));
}

// A folder that refuses new files to this user. Windows folders carry no write bit: the answer
// must come from Windows itself (under wine, Linux's /sys is such a folder even for root).
TEST(FolderAccess, AFolderThatRefusesNewFilesIsNotWritable) {
#if defined(_WIN32)
    const std::filesystem::path folder = L"Z:\\sys";
    if (!std::filesystem::is_directory(folder)) GTEST_SKIP() << "no Z:\\sys (not under wine)";
    EXPECT_FALSE(MayMakeFilesIn(folder));
#else
    if (::geteuid() == 0) GTEST_SKIP() << "root may write in any folder of a writable mount";
    TempFolder temp;
    const auto folder = temp / "closed";
    std::filesystem::create_directory(folder);
    std::filesystem::permissions(
        folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_FALSE(MayMakeFilesIn(folder));
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
#endif
}

}  // namespace
}  // namespace keyloom
