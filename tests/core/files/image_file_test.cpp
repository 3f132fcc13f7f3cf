#include "core/files/image_file.h"

#include <gtest/gtest.h>
// FIFOs, devices, links, resource limits and signals are POSIX's; their Windows counterparts
// are tested in windows_files_test.cpp.
#if !defined(_WIN32)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <cctype>
#include <csignal>

#include "core/files/file_names.h"
#include "support/image_builder.h"
#include "support/temp_folder.h"

namespace keyloom {
namespace {

using testing::FilledImage;
using testing::ImageText;
using testing::TempFolder;

TEST(ImageFileLoad, AcceptsCrLfAndLfAndKeepsLineText) {
    const FirmwareImage source = FilledImage(21, 0xAB);
    // A lower-case record is still a record; it is kept as written.
    std::string lower = source.Line(0);
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    ASSERT_TRUE(IsValidRecord(lower));
    ASSERT_NE(lower, source.Line(0));
    std::string rest;
    for (int i = 1; i < source.LineCount(); ++i) rest += source.Line(i) + "\n";
    for (const std::string lineEnd : {"\r\n", "\n"}) {
        TempFolder folder;
        std::string text = lower + lineEnd;
        for (int i = 1; i < source.LineCount(); ++i) text += source.Line(i) + lineEnd;
        folder.Write("f.hex", text + lineEnd + lineEnd);
        FirmwareImage image = FilledImage(1793, 0x11);  // longer than the file: all replaced
        ASSERT_TRUE(LoadImageFile(folder / "f.hex", image).ok());
        EXPECT_EQ(image.LineCount(), 21);  // blank lines at the end are not lines of the image
        EXPECT_EQ(image.Line(0), lower);
        for (int i = 1; i < 21; ++i) EXPECT_EQ(image.Line(i), source.Line(i));
        EXPECT_EQ(image.Line(21), "");
        EXPECT_EQ(image.Line(1792), "");
    }
}

TEST(ImageFileLoad, BadFilesLeaveTheImageAsItWas) {
    const std::string good = FilledImage(3).Line(0);
    std::string tooMany;
    for (int i = 0; i < 2049; ++i) tooMany += good + "\r\n";
    const struct {
        const char* name;
        const char* text;  // nullptr: no such file
        std::string content;
        FileResult::Code code;
        int line;
    } cases[] = {
        {"missing file", nullptr, "", FileResult::Code::CannotRead, 0},
        {"empty file", "", "", FileResult::Code::Empty, 0},
        {"only line ends", "\r\n\r\n", "", FileResult::Code::Empty, 0},
        {"2049 lines", "x", tooMany, FileResult::Code::TooLarge, 0},
        {"bad checksum", "x", good + "\r\n:10001000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF00\r\n",
         FileResult::Code::BadRecord, 2},
        {"blank line inside", "x", good + "\r\n\r\n" + good + "\r\n", FileResult::Code::BadRecord,
         2},
        {"text, not HEX", "x", "hello world\r\n", FileResult::Code::BadRecord, 1},
        {"lone CR line ends", "x", good + "\r" + good + "\r", FileResult::Code::BadRecord, 1},
    };
    for (const auto& c : cases) {
        TempFolder folder;
        if (c.text) folder.Write("bad.hex", c.content.empty() ? c.text : c.content);
        const FirmwareImage before = FilledImage(100, 0x42);
        FirmwareImage image = before;
        const FileResult r = LoadImageFile(folder / "bad.hex", image);
        EXPECT_EQ(r.status, c.code) << c.name;
        EXPECT_EQ(r.line, c.line) << c.name;
        EXPECT_NE(r.message.find("bad.hex"), std::string::npos) << c.name << ": " << r.message;
        EXPECT_EQ(image, before) << c.name;
    }
}

TEST(ImageFileSave, WritesNonEmptyLinesWithCrLfOverTheOldFile) {
    TempFolder folder;
    folder.Write("out.hex", "old content that is longer than nothing\r\n");
    FirmwareImage image = FilledImage(4);
    image.SetLine(1, "");  // empty lines are skipped
    ASSERT_TRUE(SaveImageFile(folder / "out.hex", image).ok());
    EXPECT_EQ(folder.Read("out.hex"), image.Line(0) + "\r\n" + image.Line(2) + "\r\n" +
                                          std::string(kEndOfFileLine) + "\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.hex"});  // no temporary file left
}

TEST(ImageFileSave, FailuresKeepTheOldFileAndLeaveNoTemporaryFile) {
    const FirmwareImage image = FilledImage(1793);
    {
        TempFolder folder;
        folder.Write("keep.hex", "old\r\n");
        const FileResult r = SaveImageFile(folder / "keep.hex", image, /*overwrite=*/false);
        EXPECT_EQ(r.status, FileResult::Code::CannotWrite);
        EXPECT_EQ(folder.Read("keep.hex"), "old\r\n");
    }
    {
        TempFolder folder;
        const FileResult r = SaveImageFile(folder / "no-such-folder" / "x.hex", image);
        EXPECT_EQ(r.status, FileResult::Code::CannotWrite);
        EXPECT_TRUE(folder.Names().empty());
    }
    {
        TempFolder folder;
        std::filesystem::create_directory(folder / "dir.hex");
        EXPECT_EQ(SaveImageFile(folder / "dir.hex", image).status, FileResult::Code::CannotWrite);
        EXPECT_TRUE(std::filesystem::is_directory(folder / "dir.hex"));
    }
#if !defined(_WIN32)
    {
        // A full disk: the file size limit makes the write fail part-way.
        TempFolder folder;
        folder.Write("keep.hex", "old\r\n");
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 1000;
        ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
        const FileResult r = SaveImageFile(folder / "keep.hex", image);
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        EXPECT_EQ(r.status, FileResult::Code::CannotWrite);
        EXPECT_EQ(folder.Read("keep.hex"), "old\r\n");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"keep.hex"});
    }
#endif
}

#if !defined(_WIN32)
// Only regular files are read: a FIFO would block the program until a writer came, a device
// like /dev/zero would fill memory, a folder has no text.
TEST(ReadSmallFile, RefusesEverythingButARegularFileOfTheSize) {
    TempFolder folder;
    ASSERT_EQ(mkfifo((folder / "fifo.hex").c_str(), 0600), 0);
    std::filesystem::create_directory(folder / "dir.hex");
    folder.Write("big.txt", std::string(2000, 'x'));
    folder.Write("ok.txt", "hello\r\n");
    std::filesystem::create_symlink(folder / "ok.txt", folder / "link.txt");
    const struct {
        const char* name;
        std::filesystem::path path;
        FileResult::Code code;
        const char* words;
    } cases[] = {
        {"FIFO", folder / "fifo.hex", FileResult::Code::CannotRead, "FIFO"},
        {"device", "/dev/zero", FileResult::Code::CannotRead, "device"},
        {"folder", folder / "dir.hex", FileResult::Code::CannotRead, "folder"},
        {"too large", folder / "big.txt", FileResult::Code::TooLarge, "larger"},
        {"missing", folder / "none.txt", FileResult::Code::CannotRead, "none.txt"},
        {"regular file", folder / "ok.txt", FileResult::Code::Ok, ""},
        {"link to a regular file", folder / "link.txt", FileResult::Code::Ok, ""},
    };
    for (const auto& c : cases) {
        std::string text = "unchanged";
        const FileResult r = ReadSmallFile(c.path, 1000, text);
        EXPECT_EQ(r.status, c.code) << c.name << ": " << r.message;
        EXPECT_NE(r.message.find(c.words), std::string::npos) << c.name << ": " << r.message;
        EXPECT_EQ(text, r.ok() ? "hello\r\n" : "unchanged") << c.name;
    }
    // The image loader goes through it.
    FirmwareImage image;
    EXPECT_EQ(LoadImageFile(folder / "fifo.hex", image).status, FileResult::Code::CannotRead);
}
#endif

TEST(ImageFileSave, NamesWithControlCharactersAreRefusedAndMessagesEscapeThem) {
    TempFolder folder;
    const FirmwareImage image = FilledImage(4);
    for (const std::string name : {"a\nb.hex", "x\x1b[31m.hex", "tab\t.hex", "c1\xc2\x9b.hex"}) {
        const FileResult r = SaveImageFile(folder / name, image);
        EXPECT_EQ(r.status, FileResult::Code::BadName) << r.message;
        EXPECT_EQ(r.message.find_first_of("\n\r\x1b\t"), std::string::npos) << r.message;
        EXPECT_EQ(r.message.find("\xc2\x9b"), std::string::npos) << r.message;
    }
    EXPECT_TRUE(folder.Names().empty());
#if defined(_WIN32)
    EXPECT_EQ(QuotedName("a\nb\x1b\"c\\\xff\xc2\x85é"), "\"a\\nb\\e\\\"c\\\\xff\\xc2\\x85é\"");
    EXPECT_EQ(QuotedName("C:\\Users\\키 배열.hex"), "\"C:\\Users\\키 배열.hex\"");
#else
    EXPECT_EQ(QuotedName("a\nb\x1b\"c\\\xff\xc2\x85é"), "\"a\\nb\\e\\\"c\\\\\\xff\\xc2\\x85é\"");
#endif
}

#if !defined(_WIN32)
TEST(ImageFileSave, ALinkThatPointsNowhereCountsAsAnExistingName) {
    TempFolder folder;
    std::filesystem::create_symlink(folder / "missing-target.hex", folder / "dangling.hex");
    const FirmwareImage image = FilledImage(4);
    EXPECT_TRUE(NameExists(folder / "dangling.hex"));
    EXPECT_EQ(SaveImageFile(folder / "dangling.hex", image, /*overwrite=*/false).status,
              FileResult::Code::CannotWrite);
    EXPECT_FALSE(std::filesystem::exists(folder / "missing-target.hex"));
    // Replacing it replaces the link itself, not a file it points to.
    ASSERT_TRUE(SaveImageFile(folder / "dangling.hex", image, /*overwrite=*/true).ok());
    EXPECT_FALSE(std::filesystem::is_symlink(folder / "dangling.hex"));
    EXPECT_FALSE(std::filesystem::exists(folder / "missing-target.hex"));
}

// A process number that no process has: a child that has ended and been waited for.
pid_t DeadProcess() {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// A temporary file belongs to a live writer exactly while the writer holds its lock; the process
// number in its name tells nothing across PID namespaces that share the folder.
TEST(ImageFileSave, TemporaryFilesOfDeadProcessesAreClearedBeforeTheNextWrite) {
    TempFolder folder;
    const std::string dead = ".out.hex.tmp-" + std::to_string(DeadProcess()) + "-3";
    const std::string live = ".other.hex.tmp-" + std::to_string(getppid()) + "-1";
    // A writer in another PID namespace: its number is no process here.
    const std::string liveElsewhere = ".third.hex.tmp-" + std::to_string(DeadProcess()) + "-1";
    // A writer elsewhere that ended, whose number a process here happens to have.
    const std::string deadElsewhere = ".fourth.hex.tmp-" + std::to_string(getpid()) + "-9";
    const std::string notOurs = ".notes.tmp-12x-1";
    for (const auto& name : {dead, live, liveElsewhere, deadElsewhere, notOurs})
        folder.Write(name, "partial");
    std::vector<int> writers;
    for (const auto& name : {live, liveElsewhere}) {
        const int fd = open((folder / name).c_str(), O_RDONLY | O_CLOEXEC);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(flock(fd, LOCK_EX), 0);
        writers.push_back(fd);
    }
    ASSERT_TRUE(SaveImageFile(folder / "out.hex", FilledImage(4)).ok());
    for (const int fd : writers) close(fd);
    auto names = folder.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{notOurs, live, liveElsewhere, "out.hex"}));
}

// SIGTERM or SIGINT in the middle of a write leaves the old file or the new one, and no
// temporary file. SIGKILL runs no handler: its temporary file may stay until the next write in
// the folder clears it, so no litter stays.
TEST(ImageFileSave, ATerminatingSignalRemovesTheTemporaryFile) {
    const FirmwareImage image = FilledImage(2048, 0x5A);
    for (const int signal : {SIGTERM, SIGINT, SIGKILL}) {
        for (int run = 0; run < 12; ++run) {
            TempFolder folder;
            int ready[2];
            ASSERT_EQ(pipe(ready), 0);
            const pid_t child = fork();
            if (child == 0) {
                close(ready[0]);
                // The default handling, whatever the tests were started with: a job started in
                // the background of a shell ignores SIGINT, the writer's handler puts that back
                // and the child would never end.
                std::signal(SIGINT, SIG_DFL);
                std::signal(SIGTERM, SIG_DFL);
                bool told = false;
                for (;;) {
                    SaveImageFile(folder / "out.hex", image);
                    if (!told) {
                        told = write(ready[1], "x", 1) == 1;
                    }
                }
            }
            close(ready[1]);
            char byte = 0;
            ASSERT_EQ(read(ready[0], &byte, 1), 1);  // the first write is done
            kill(child, signal);
            int status = 0;
            waitpid(child, &status, 0);
            close(ready[0]);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal);
            std::vector<std::string> expected{"out.hex"};
            if (signal == SIGKILL) {
                ASSERT_TRUE(SaveImageFile(folder / "second.hex", image).ok());
                expected.push_back("second.hex");
            }
            auto names = folder.Names();
            std::sort(names.begin(), names.end());
            EXPECT_EQ(names, expected) << "signal " << signal << ", run " << run;
            EXPECT_EQ(folder.Read("out.hex"), ImageText(image));
        }
    }
}

#endif

}  // namespace
}  // namespace keyloom
