#include "core/upload/tool_lookup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_folder.h"

namespace keyloom {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

constexpr ExecutableRules kPosix{"", ':', true};
constexpr ExecutableRules kWindows{".exe", ';', false};

class ToolLookupTest : public ::testing::Test {
  protected:
    // A tool file in folder/sub (created), executable or not.
    fs::path Place(const std::string& sub, const std::string& name, bool executable = true) {
        const fs::path folder = m_root / sub;
        fs::create_directories(folder);
        m_root.Write(sub + "/" + name, "#!/bin/sh\n");
        fs::permissions(folder / name, executable ? fs::perms::owner_all
                                                  : fs::perms::owner_read | fs::perms::owner_write);
        return folder / name;
    }
    std::string Dir(const std::string& sub) const { return Utf8Of(m_root / sub); }

    TempFolder m_root;
};

// The search path's rules on Linux: ':' between folders (which a Windows path holds after its
// drive) and the execute bit (which Windows has not).
#if !defined(_WIN32)
TEST_F(ToolLookupTest, ProgramFolderComesBeforeThePath) {
    const fs::path own = Place("program", "dfu-programmer");
    Place("bin", "dfu-programmer");
    EXPECT_EQ(FindDfuProgrammer(Dir("program"), Dir("bin"), kPosix), own);
}

TEST_F(ToolLookupTest, PathIsSearchedInItsOrderSkippingEmptyAndRelativeEntries) {
    fs::create_directories(m_root.path() / "program");
    Place("a", "other-tool");
    const fs::path second = Place("b", "dfu-programmer");
    Place("c", "dfu-programmer");
    const std::string path = "::relative/bin:" + Dir("a") + ":" + Dir("b") + ":" + Dir("c");
    EXPECT_EQ(FindDfuProgrammer(Dir("program"), path, kPosix), second);
    // A relative entry naming a folder that has the tool is not taken either.
    EXPECT_EQ(FindDfuProgrammer(Dir("program"), "b", kPosix), std::nullopt);
}

TEST_F(ToolLookupTest, AFileWithoutExecutePermissionIsNotTheTool) {
    Place("program", "dfu-programmer", false);
    const fs::path onPath = Place("bin", "dfu-programmer");
    EXPECT_EQ(FindDfuProgrammer(Dir("program"), Dir("bin"), kPosix), onPath);
    fs::permissions(onPath, fs::perms::owner_read);
    EXPECT_EQ(FindDfuProgrammer(Dir("program"), Dir("bin"), kPosix), std::nullopt);
}

TEST_F(ToolLookupTest, FoldersAndMissingToolsAreNotFound) {
    fs::create_directories(m_root.path() / "program" / "dfu-programmer");
    EXPECT_EQ(FindDfuProgrammer(Dir("program"), "", kPosix), std::nullopt);
    EXPECT_EQ(FindDfuProgrammer(Dir("program"), Dir("nowhere"), kPosix), std::nullopt);
}

#endif

TEST_F(ToolLookupTest, WindowsNamesTheExeAndSplitsThePathAtSemicolons) {
    fs::create_directories(m_root.path() / "program");
    Place("x", "dfu-programmer");  // no .exe: not the tool there
    const fs::path exe = Place("y", "dfu-programmer.exe", false);
    EXPECT_EQ(HostDfuProgrammerName(kWindows), "dfu-programmer.exe");
    EXPECT_EQ(FindDfuProgrammer(Dir("program"), Dir("x") + ";" + Dir("y"), kWindows), exe);
    // A folder of the path may stand in double quotes, with blanks and Hangul in its name.
    const fs::path quoted = Place("도구 폴더", "dfu-programmer.exe", false);
    EXPECT_EQ(
        FindDfuProgrammer(Dir("program"), ";\"" + Dir("도구 폴더") + "\";" + Dir("y"), kWindows),
        quoted);
    // The program's own folder comes before the path.
    const fs::path own = Place("program", "dfu-programmer.exe", false);
    EXPECT_EQ(FindDfuProgrammer(Dir("program"), Dir("y"), kWindows), own);
}

}  // namespace
}  // namespace keyloom
