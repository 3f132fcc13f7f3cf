#include "forms/main/start_up.h"

#include <gtest/gtest.h>

#include <QDir>
#include <cstdio>
#include <string>

#include "forms/fake_dialogs.h"
#include "platform/command_line_file.h"
#include "platform/program_folder.h"

namespace keyloom {
namespace {

// A --folder that names no folder ends the program with the message on standard error and in a
// message box, for a user who started it from a launcher and sees no terminal.
TEST(StartUp, UnusableFolderIsReportedInABoxToo) {
    const QString missing = QDir::temp().filePath(QStringLiteral("keyloom-no-such-folder-4711"));
    const ProgramFolder folder = ResolveProgramFolder(missing, QDir::tempPath());
    ASSERT_FALSE(folder.ok());

    testing::FakeDialogs dialogs;
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(ReportUnusableFolder(folder.error, dialogs, err), 2);

    std::rewind(err);
    char buffer[512] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, err);
    std::fclose(err);
    const std::string printed(buffer, n);
    EXPECT_EQ(printed, "keyloom: " + folder.error.toStdString() + "\n");

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_EQ(dialogs.Last().text, folder.error);
    EXPECT_TRUE(dialogs.Last().text.contains(missing));
    EXPECT_EQ(dialogs.Last().title, "Yrk Keyloom");
    EXPECT_EQ(dialogs.Last().icon, DialogIcon::Critical);
    EXPECT_EQ(dialogs.Last().buttons, DialogButtons::Ok);
}

// keyloom PATH/FILE.hex with a file that cannot be opened: the box says it, as File > Open would.
TEST(StartUp, UnusableFileIsReportedInABoxToo) {
    const QString folderArgument = QDir::tempPath() + QStringLiteral("/");
    const CommandLineFile file = SplitCommandLineFile(folderArgument, QString());
    ASSERT_FALSE(file.ok());

    testing::FakeDialogs dialogs;
    std::FILE* err = std::tmpfile();
    ASSERT_NE(err, nullptr);
    EXPECT_EQ(ReportUnusableFile(file.error, dialogs, err), 2);
    std::rewind(err);
    char buffer[512] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, err);
    std::fclose(err);
    EXPECT_EQ(std::string(buffer, n), "keyloom: " + file.error.toStdString() + "\n");

    ASSERT_EQ(dialogs.shown.size(), 1u);
    EXPECT_TRUE(dialogs.Last().text.contains(file.error));
    EXPECT_EQ(dialogs.Last().title, "File Open");
    EXPECT_EQ(dialogs.Last().icon, DialogIcon::Exclamation);
}

}  // namespace
}  // namespace keyloom
