#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace keyloom {
namespace {

TEST(ProgramFolderTest, TheExecutablesFolderUnlessAnotherIsNamed) {
    QTemporaryDir exe, named;
    ASSERT_TRUE(exe.isValid() && named.isValid());
    QFile file(named.filePath("plain.hex"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const std::filesystem::path exePath = exe.path().toStdString();
    const std::filesystem::path namedPath = named.path().toStdString();

    struct Case {
        QString option;
        std::filesystem::path folder;  // empty: an error is expected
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
    EXPECT_EQ(result.folder, std::filesystem::path(base.filePath("keys").toStdString()));
}

}  // namespace
}  // namespace keyloom
