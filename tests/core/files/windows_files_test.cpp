// How files behave where they live on Windows: names the system keeps for itself, names in
// Korean with blanks, replacing a file that another program holds open, and the temporary files
// of writers that died. The name rules are plain text checks and run everywhere; the rest runs
// in the Windows build (under wine on Linux).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/files/file_names.h"
#include "core/files/image_file.h"
#include "core/files/path_text.h"
#include "support/image_builder.h"
#include "support/temp_folder.h"

#if defined(_WIN32)
#include <windows.h>
#endif

namespace keyloom {
namespace {

using testing::FilledImage;
using testing::ImageText;
using testing::TempFolder;

TEST(WindowsNames, DevicesStreamsAndTrailingDotsOrBlanksAreRefused) {
    const struct {
        const char* name;
        const char* words;  // "" for a name Windows keeps as it is
    } cases[] = {
        {"CON", "device"},
        {"con.hex", "device"},
        {"Nul.txt", "device"},
        {"AUX", "device"},
        {"prn.hex.bak", "device"},
        {"COM1.hex", "device"},
        {"lpt9", "device"},
        {"NUL .hex", "device"},
        {"a:b", "\":\""},
        {"keys.hex:stream", "\":\""},
        {"what?.hex", "\"?\""},
        {"a*b.hex", "\"*\""},
        {"a|b.hex", "\"|\""},
        {"x<y>.hex", "\"<\""},
        {"say \"hi\".hex", "\"\"\""},
        {"name.hex.", "dot or a blank"},
        {"name.hex ", "dot or a blank"},
        {"COM0.hex", ""},
        {"CONSOLE.hex", ""},
        {"console", ""},
        {"nul-free.hex", ""},
        {"키보드 배열 (2).hex", ""},
        {"a & b.hex", ""},
        {".hidden.hex", ""},
    };
    for (const auto& c : cases) {
        const std::string problem = WindowsNameProblem(c.name);
        if (*c.words == '\0') {
            EXPECT_EQ(problem, "") << c.name;
        } else {
            EXPECT_NE(problem.find(c.words), std::string::npos) << c.name << ": " << problem;
        }
    }
}

TEST(Utf8Paths, KoreanNamesWithBlanksRoundTrip) {
    const std::string name = "키보드 배열 (2).hex";
    const std::filesystem::path path = PathFromUtf8("folder") / PathFromUtf8(name);
    EXPECT_EQ(Utf8Of(path.filename()), name);
#if defined(_WIN32)
    EXPECT_EQ(path.filename().native(), L"\uD0A4\uBCF4\uB4DC \uBC30\uC5F4 (2).hex");
#endif
}

#if defined(_WIN32)

TEST(WindowsFiles, KoreanNamesWithBlanksAreSavedListedAndReadUnderTheirOwnName) {
    TempFolder folder;
    const std::string name = "키보드 배열 & 사본.hex";
    const FirmwareImage image = FilledImage(4);
    ASSERT_TRUE(SaveImageFile(folder / name, image).ok());
    // The file carries the name in UTF-16, as Explorer shows it.
    WIN32_FIND_DATAW found{};
    const HANDLE search = FindFirstFileW((folder.path() / L"*.hex").c_str(), &found);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    FindClose(search);
    EXPECT_EQ(std::wstring(found.cFileName), L"\uD0A4\uBCF4\uB4DC \uBC30\uC5F4 & \uC0AC\uBCF8.hex");
    // CR LF once per line: the bytes go out unchanged, no CR CR LF.
    EXPECT_EQ(folder.Read(name), ImageText(image));
    std::vector<std::string> names;
    ASSERT_TRUE(ListHexFiles(folder.path(), names).ok());
    EXPECT_EQ(names, std::vector<std::string>{name});
    FirmwareImage back;
    EXPECT_TRUE(LoadImageFile(folder / name, back).ok());
    EXPECT_EQ(back.LineCount(), image.LineCount());
    // A message names the file as the user wrote it.
    const FileResult refused = SaveImageFile(folder / name, image, /*overwrite=*/false);
    EXPECT_NE(refused.message.find(name), std::string::npos) << refused.message;
}

TEST(WindowsFiles, NamesWindowsKeepsForItselfAreRefusedBeforeAnythingIsWritten) {
    TempFolder folder;
    // ("a:b" as a path would name drive A:, so the stream case is "out.hex:b" here.)
    for (const char* name :
         {"CON", "nul.hex", "com1.hex", "out.hex:b", "name.hex.", "name.hex "}) {
        const FileResult saved = SaveImageFile(folder / name, FilledImage(4));
        EXPECT_EQ(saved.status, FileResult::Code::BadName) << name;
        EXPECT_NE(saved.message.find(QuotedName(Utf8Of(folder / name))), std::string::npos)
            << saved.message;
        EXPECT_EQ(CheckFileName(name).status, FileResult::Code::BadName) << name;
    }
    EXPECT_EQ(CheckFileName("a:b").status, FileResult::Code::BadName);
    EXPECT_TRUE(folder.Names().empty());
}

// A target that another program holds open without letting it be replaced (as an editor that
// keeps a file locked does) stays as it was; the message says why; no temporary file is left.
// Once the other program lets go, the same save replaces it.
TEST(WindowsFiles, ATargetHeldOpenElsewhereIsKeptAndTheMessageSaysWhy) {
    TempFolder folder;
    folder.Write("out.hex", "old\r\n");
    const FirmwareImage image = FilledImage(4);
    HANDLE held =
        CreateFileW((folder / "out.hex").c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const FileResult r = SaveImageFile(folder / "out.hex", image);
    CloseHandle(held);
    EXPECT_EQ(r.status, FileResult::Code::CannotWrite);
    EXPECT_NE(r.message.find("open"), std::string::npos) << r.message;
    EXPECT_EQ(folder.Read("out.hex"), "old\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.hex"});
    ASSERT_TRUE(SaveImageFile(folder / "out.hex", image).ok());
    EXPECT_EQ(folder.Read("out.hex"), ImageText(image));
}

TEST(WindowsFiles, AReadOnlyTargetIsKeptAndNamedSo) {
    TempFolder folder;
    folder.Write("out.hex", "old\r\n");
    ASSERT_TRUE(SetFileAttributesW((folder / "out.hex").c_str(), FILE_ATTRIBUTE_READONLY));
    const FileResult r = SaveImageFile(folder / "out.hex", FilledImage(4));
    SetFileAttributesW((folder / "out.hex").c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(r.status, FileResult::Code::CannotWrite);
    EXPECT_NE(r.message.find("read-only"), std::string::npos) << r.message;
    EXPECT_EQ(folder.Read("out.hex"), "old\r\n");
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"out.hex"});
}

// The id of a process that has ended: this test program started once more with nothing to do.
unsigned long EndedProcessId() {
    std::wstring self(32768, L'\0');
    self.resize(GetModuleFileNameW(nullptr, self.data(), static_cast<DWORD>(self.size())));
    std::wstring line = L"\"" + self + L"\" --gtest_list_tests --gtest_filter=-*";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(self.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr,
                        &startup, &process))
        return 0;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return process.dwProcessId;
}

// A writer killed part-way (Windows ends a program without running its cleanup) leaves its
// temporary file; the next save in that folder removes it, and only it.
TEST(WindowsFiles, TemporaryFilesOfEndedProcessesAreClearedBeforeTheNextWrite) {
    TempFolder folder;
    const unsigned long ended = EndedProcessId();
    ASSERT_NE(ended, 0u);
    const std::string dead = ".out.hex.tmp-" + std::to_string(ended) + "-3";
    const std::string own = ".other.hex.tmp-" + std::to_string(GetCurrentProcessId()) + "-1";
    const std::string notOurs = ".notes.tmp-12x-1";
    for (const auto& name : {dead, own, notOurs}) folder.Write(name, "partial");
    ASSERT_TRUE(SaveImageFile(folder / "out.hex", FilledImage(4)).ok());
    auto names = folder.Names();
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{notOurs, own, "out.hex"}));
}

#endif

}  // namespace
}  // namespace keyloom
