#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "platform/command_line_file.h"

namespace keyloom {
namespace {

namespace fs = std::filesystem;

TEST(ProgramFolderTest, TheExecutablesFolderUnlessAnotherIsNamed) {
    QTemporaryDir exe, named;
    ASSERT_TRUE(exe.isValid() && named.isValid());
    QFile file(named.filePath("plain.hex"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const fs::path exePath = exe.path().toStdString();
    const fs::path namedPath = named.path().toStdString();

    struct Case {
        QString option;
        fs::path folder;  // empty: an error is expected
    };
    const Case cases[] = {
        {QString(), exePath},
        {named.path(), namedPath},
        {named.path() + "/", namedPath},
        {named.path() + "/./sub/..", namedPath},
        {named.filePath("missing"), {}},
        {named.filePath("plain.hex"), {}},
    };
    for (const Case& c : cases) {
        const ProgramFolder result = ResolveProgramFolder(c.option, exe.path());
        EXPECT_EQ(result.ok(), !c.folder.empty()) << c.option.toStdString();
        if (c.folder.empty()) {
            EXPECT_FALSE(result.error.isEmpty());
        } else {
            EXPECT_EQ(result.folder, c.folder) << c.option.toStdString();
            EXPECT_FALSE(result.inDataHome);
        }
    }
}

TEST(ProgramFolderTest, ARelativeNameStartsAtTheWorkingFolder) {
    QTemporaryDir base;
    ASSERT_TRUE(QDir(base.path()).mkdir("keys"));
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(base.path()));
    const ProgramFolder result = ResolveProgramFolder("keys", "/nowhere");
    QDir::setCurrent(cwd);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.folder, fs::path(base.filePath("keys").toStdString()));
}

// A file system of a few folders, some writable; remembers what it was asked to make.
class FakeProbe final : public FolderProbe {
  public:
    std::set<fs::path> folders;
    std::set<fs::path> writable;
    std::set<fs::path> made;
    bool canMake = true;

    bool Exists(const fs::path& p) const override { return folders.count(p) > 0; }
    bool IsFolder(const fs::path& p) const override { return folders.count(p) > 0; }
    bool IsWritable(const fs::path& p) const override { return writable.count(p) > 0; }
    bool MakeFolders(const fs::path& p) override {
        if (!canMake) return false;
        made.insert(p);
        folders.insert(p);
        return true;
    }
};

TEST(ProgramFolderRuleTest, WritableExecutableFolderElseDataFolderAndANamedFolderWins) {
    struct Case {
        const char* what;
        QString option;
        bool exeWritable;
        bool dataFolderExists;
        const char* folder;
        bool inDataHome;
        bool makes;
    };
    const Case cases[] = {
        {"writable executable folder", "", true, false, "/opt/keyloom", false, false},
        {"read-only executable folder, first start", "", false, false,
         "/home/u/.local/share/keyloom", true, true},
        {"read-only executable folder, later starts", "", false, true,
         "/home/u/.local/share/keyloom", true, false},
        {"--folder wins over a read-only executable folder", "/home/u/kb", false, false,
         "/home/u/kb", false, false},
        {"--folder wins over a writable executable folder", "/home/u/kb", true, false, "/home/u/kb",
         false, false},
    };
    for (const Case& c : cases) {
        FakeProbe probe;
        probe.folders = {"/opt/keyloom", "/home/u/kb"};
        if (c.exeWritable) probe.writable.insert("/opt/keyloom");
        if (c.dataFolderExists) probe.folders.insert("/home/u/.local/share/keyloom");
        const FolderRuleInputs inputs{c.option, "/opt/keyloom", "", "/home/u"};
        const ProgramFolder result = ResolveProgramFolder(inputs, probe);
        ASSERT_TRUE(result.ok()) << c.what << ": " << result.error.toStdString();
        EXPECT_EQ(result.folder, fs::path(c.folder)) << c.what;
        EXPECT_EQ(result.inDataHome, c.inDataHome) << c.what;
        EXPECT_EQ(probe.made.count("/home/u/.local/share/keyloom"), c.makes ? 1u : 0u) << c.what;
    }
}

TEST(ProgramFolderRuleTest, DataFolderFollowsXdgDataHomeAndFailsClearly) {
    FakeProbe probe;
    probe.folders = {"/usr/bin"};
    // $XDG_DATA_HOME when absolute; a relative one is ignored.
    EXPECT_EQ(ResolveProgramFolder({"", "/usr/bin", "/data/xdg", "/home/u"}, probe).folder,
              fs::path("/data/xdg/keyloom"));
    EXPECT_EQ(ResolveProgramFolder({"", "/usr/bin", "rel/xdg", "/home/u"}, probe).folder,
              fs::path("/home/u/.local/share/keyloom"));

    // No home to put the data folder in, or a data folder that cannot be made: a message,
    // never a silent fallback to a folder nobody asked for.
    const ProgramFolder homeless = ResolveProgramFolder({"", "/usr/bin", "", ""}, probe);
    EXPECT_FALSE(homeless.ok());
    EXPECT_TRUE(homeless.error.contains("--folder")) << homeless.error.toStdString();
    FakeProbe stuck;
    stuck.folders = {"/usr/bin"};
    stuck.canMake = false;
    const ProgramFolder unmade = ResolveProgramFolder({"", "/usr/bin", "", "/home/u"}, stuck);
    EXPECT_FALSE(unmade.ok());
    EXPECT_TRUE(unmade.error.contains("/home/u/.local/share/keyloom"))
        << unmade.error.toStdString();
}

TEST(ProgramFolderRuleTest, TheRealDataFolderIsMadePrivateWithItsParents) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const fs::path target = fs::path(home.path().toStdString()) / "data" / "keyloom";
    FileSystemProbe probe;
    ASSERT_TRUE(probe.MakeFolders(target));
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(fs::status(target.parent_path()).permissions() & fs::perms::all,
              fs::perms::owner_all);
    EXPECT_TRUE(probe.MakeFolders(target));  // already there
    EXPECT_TRUE(probe.IsWritable(target));
}

TEST(CommandLineFileTest, TheFilesFolderBecomesTheProgramFolder) {
    QTemporaryDir kb, other;
    ASSERT_TRUE(kb.isValid() && other.isValid());
    const QString cwd = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(kb.path()));
    struct Case {
        QString argument, folderOption;
        QString folder, name;  // folder "": refused
    };
    const Case cases[] = {
        {kb.filePath("a.hex"), "", kb.path(), "a.hex"},
        {"a.hex", "", kb.path(), "a.hex"},               // a bare name: the working folder
        {"b.hex", other.path(), other.path(), "b.hex"},  // --folder wins
        {kb.filePath("a.hex"), kb.path() + "/", kb.path() + "/", "a.hex"},
        {kb.filePath("a.hex"), other.path(), "", ""},  // another folder than --folder
        {kb.path() + "/", "", "", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        const CommandLineFile file = SplitCommandLineFile(c.argument, c.folderOption);
        const std::string what = (c.argument + " / " + c.folderOption).toStdString();
        EXPECT_EQ(file.ok(), !c.folder.isEmpty()) << what;
        if (!file.ok()) continue;
        EXPECT_EQ(file.folder, c.folder) << what;
        EXPECT_EQ(file.name, c.name) << what;
    }
    QDir::setCurrent(cwd);
}

}  // namespace
}  // namespace keyloom
