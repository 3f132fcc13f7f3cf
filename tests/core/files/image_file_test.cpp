#include "core/files/image_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

#include "support/temp_folder.h"
#include "support/image_builder.h"

namespace keyloom {
namespace {

using testing::FilledImage;
using testing::ImageText;
using testing::TempFolder;

TEST(ImageFileLoad, AcceptsCrLfAndLfAndKeepsLineText) {
    const FirmwareImage source = FilledImage(20, 0xAB);
    // A lower-case record is still a record; it is kept as written.
    const std::string lower = ":0400000001abcdef94";
    ASSERT_TRUE(IsValidRecord(lower));
    for (const std::string lineEnd : {"\r\n", "\n"}) {
        TempFolder folder;
        folder.Write("f.hex", lower + lineEnd + ImageText(source, lineEnd) + lineEnd + lineEnd);
        FirmwareImage image = FilledImage(1793, 0x11);  // longer than the file: all replaced
        ASSERT_TRUE(LoadImageFile(folder / "f.hex", image).ok());
        EXPECT_EQ(image.LineCount(), 21);  // blank lines at the end are not lines of the image
        EXPECT_EQ(image.Line(0), lower);
        for (int i = 0; i < 20; ++i) EXPECT_EQ(image.Line(i + 1), source.Line(i));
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
        EXPECT_EQ(r.code, c.code) << c.name;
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
        EXPECT_EQ(r.code, FileResult::Code::CannotWrite);
        EXPECT_EQ(folder.Read("keep.hex"), "old\r\n");
    }
    {
        TempFolder folder;
        const FileResult r = SaveImageFile(folder / "no-such-folder" / "x.hex", image);
        EXPECT_EQ(r.code, FileResult::Code::CannotWrite);
        EXPECT_TRUE(folder.Names().empty());
    }
    {
        TempFolder folder;
        std::filesystem::create_directory(folder / "dir.hex");
        EXPECT_EQ(SaveImageFile(folder / "dir.hex", image).code, FileResult::Code::CannotWrite);
        EXPECT_TRUE(std::filesystem::is_directory(folder / "dir.hex"));
    }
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
        EXPECT_EQ(r.code, FileResult::Code::CannotWrite);
        EXPECT_EQ(folder.Read("keep.hex"), "old\r\n");
        EXPECT_EQ(folder.Names(), std::vector<std::string>{"keep.hex"});
    }
}

}  // namespace
}  // namespace keyloom
