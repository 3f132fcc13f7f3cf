// Files that are not what they claim, special files, bad names and outputs: every command
// refuses them with one line on standard error and writes nothing.
#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <sys/stat.h>  // FIFOs and links are POSIX's
#endif

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/files/image_file.h"
#include "core/image/hex_record.h"
#include "core/restore/restore_text.h"
#include "support/cli_runner.h"
#include "support/image_builder.h"

namespace keyloom {
namespace {

using testing::ProcessTempDir;
using testing::RunCli;
using testing::TemplateOf;
using testing::WriteImageFile;

// Each call deletes whatever an earlier run left under this name, file or folder, because the
// commands refuse an existing -o file without --force; the "robust-" prefix keeps these names
// apart from the other test files' names in the same temporary folder.
std::string Fresh(const std::string& name) {
    const auto path = ProcessTempDir() / ("robust-" + name);
    std::filesystem::remove_all(path);
    return path.string();
}

// Reads in binary mode so "\r\n" line ends are compared byte for byte; a file that cannot be
// opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Fresh runs first, so the text never lands behind an older file or folder of the same name; the
// stream is a temporary, closed and flushed at the end of the statement, before the path is
// returned.
std::string WriteText(const std::string& name, const std::string& text) {
    const std::string path = Fresh(name);
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// One line on standard error, the exit code, and no output file.
void ExpectRefused(const testing::CliRun& run, int code, const std::string& out,
                   const std::string& words, const std::string& what) {
    // Every expectation carries the case name and the full error text, so a failure names the case
    // that broke.
    EXPECT_EQ(run.exitCode, code) << what << ": " << run.err;
    // Counting '\n' enforces exactly one line: an empty message and a message spread over two
    // lines both fail.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << what << ": " << run.err;
    // '\x1b' is ESC; no error line may pass a raw escape byte to the terminal, even when a name on
    // the command line held one.
    EXPECT_EQ(run.err.find('\x1b'), std::string::npos) << what;
    EXPECT_NE(run.err.find(words), std::string::npos) << what << ": " << run.err;
    // Commands that write nothing, such as info, pass an empty out to skip the check.
    if (!out.empty()) {
        EXPECT_FALSE(std::filesystem::exists(out)) << what;
    }
}

// The image's data cut into records of `size` bytes, as other tools write it.
std::string Recut(const FirmwareImage& image, int size, const std::string& head = "",
                  const std::string& tail = "") {
    // Concatenates the data bytes of every data record in file order and drops other record types
    // and every record's own address, so the result reproduces the image only when its data
    // records run contiguously from address 0.
    std::vector<std::uint8_t> bytes;
    for (int line = 0; line < image.LineCount(); ++line) {
        const HexRecord r = HexRecord::Parse(image.Line(line));
        for (int k = 0; r.type() == kDataRecord && k < r.count(); ++k)
            bytes.push_back(static_cast<std::uint8_t>(r.Byte(k)));
    }
    std::string text = head;
    // Each new record's address is its offset in that byte stream, and the last record takes what
    // is left: 100 bytes at size 32 give records of 32, 32, 32 and 4 bytes at 0, 32, 64 and 96.
    for (size_t at = 0; at < bytes.size(); at += static_cast<size_t>(size)) {
        const size_t n = std::min(bytes.size() - at, static_cast<size_t>(size));
        text += MakeRecord(static_cast<int>(at), kDataRecord,
                           std::span<const std::uint8_t>(bytes.data() + at, n)) +
                "\r\n";
    }
    // The tail goes after the data and before the end record, which is always last; every line
    // ends in "\r\n".
    return text + tail + kEndOfFileLine + "\r\n";
}

// A Wrell Custom image re-cut into 32-byte records, or opened by an extended address record,
// was taken for Tessit v1.9a and set-key wrote into program code. It is refused, and
// normalize gives back the file the program wrote.
TEST(CliRobustness, FilesOfAnotherLayoutAreRefusedAndNormalizeMendsThem) {
    const FirmwareImage wrell = TemplateOf("wrell-custom");
    const auto original = WriteImageFile("robust-wrell.hex", wrell).string();
    // The first variant changes only the record size; the second opens with an Intel HEX type 04
    // record that sets the upper address to zero, and the third ends with a type 05 start record.
    // None of them moves a data byte.
    const std::string variants[] = {
        WriteText("recut32.hex", Recut(wrell, 32)),
        WriteText("linear.hex", Recut(wrell, 16, ":020000040000FA\r\n")),
        WriteText("start-record.hex", Recut(wrell, 16, "", ":0400000500000000F7\r\n")),
    };
    const std::string reference = Fresh("reference.hex");
    // The reference is made from the file exactly as written, so the loop can require that editing
    // a mended file gives the same bytes.
    ASSERT_EQ(RunCli({"set-key", original, "--layer", "0", "--position", "1", "--key", "Esc", "-o",
                      reference})
                  .exitCode,
              0);
    for (const std::string& file : variants) {
        const std::string out = Fresh("refused.hex");
        ExpectRefused(
            RunCli({"set-key", file, "--layer", "0", "--position", "1", "--key", "Esc", "-o", out}),
            1, out, "The file format is not valid.", file);
        // info refuses too, and its one line has to name the normalize command.
        ExpectRefused(RunCli({"info", file}), 1, "", "keyloom-cli normalize", file);

        const std::string normal = Fresh("normal.hex");
        const auto run = RunCli({"normalize", file, "-o", normal});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Normalizing must give back the original's very text, record size and line ends included,
        // not only the same data.
        EXPECT_EQ(ReadAll(normal), ReadAll(original)) << file;
        const std::string edited = Fresh("edited.hex");
        ASSERT_EQ(RunCli({"set-key", normal, "--layer", "0", "--position", "1", "--key", "Esc",
                          "-o", edited})
                      .exitCode,
                  0);
        // Matching the reference shows the mended file takes an edit exactly as the original does.
        EXPECT_EQ(ReadAll(edited), ReadAll(reference)) << file;
    }
}

TEST(CliRobustness, NormalizeFillsGapsInsideTheSpanAndRefusesWhatAnImageCannotHold) {
    // Each record gets "\r\n" so records can be concatenated straight into a file's text.
    const auto record = [](int address, int type, std::vector<std::uint8_t> data) {
        return MakeRecord(address, type, data) + "\r\n";
    };
    const std::string end = std::string(kEndOfFileLine) + "\r\n";
    // Data at 0x0004..0x0005 and 0x0022, behind a segment base of 0x0000 and a start record.
    const std::string gappy = ":020000020000FC\r\n" + record(0x0004, 0, {1, 2}) +
                              record(0x0022, 0, {3}) + ":0400000300000000F9\r\n" + end;
    const std::string out = Fresh("gappy-out.hex");
    const auto run = RunCli({"normalize", WriteText("gappy.hex", gappy), "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The start record is not written out; the JSON report counts it.
    EXPECT_EQ(nlohmann::json::parse(run.out)["start_records_left_out"], 1);
    // Worked: the span runs from 0 to the last data byte at 0x22 with gaps filled by 0xFF, in
    // 16-byte records. 0x00..0x0F holds 1 and 2 at offsets 4 and 5, 0x10..0x1F is all 0xFF, and
    // the record at 0x20 stops after the three bytes up to 0x22.
    std::vector<std::uint8_t> line0(16, 0xFF), line1(16, 0xFF);
    line0[4] = 1;
    line0[5] = 2;
    EXPECT_EQ(ReadAll(out), MakeRecord(0, 0, line0) + "\r\n" + MakeRecord(16, 0, line1) + "\r\n" +
                                MakeRecord(32, 0, std::vector<std::uint8_t>{0xFF, 0xFF, 3}) +
                                "\r\n" + end);

    // Each case names the text its error line must contain. The type 04 record sets the upper
    // address to 0x0001, so the record at 0 lands at 0x00010000. In the checksum case, count 01 +
    // address 00 00 + type 00 + data 01 sum to 0x02, so the right checksum is 0xFE and FF fails.
    // Type 06 lies past the types 00 to 05 that Intel HEX defines.
    const struct {
        const char* name;
        std::string text;
        const char* words;
    } refused[] = {
        {"data above 0x7FEF", record(0x7FF0, 0, {1}) + end, "0x7FF0"},
        {"data above 64 KB", ":020000040001F9\r\n" + record(0, 0, {1}) + end, "0x00010000"},
        {"two values for one address", record(0, 0, {1}) + record(0, 0, {2}) + end, "0x0000"},
        {"no end record", record(0, 0, {1}), "end record"},
        {"after the end record", record(0, 0, {1}) + end + record(1, 0, {1}), "after the end"},
        {"type 06", record(0, 6, {}) + end, "type 06"},
        {"bad checksum", ":0100000001FF\r\n" + end, "checksum"},
    };
    // Every case reuses the same two names, which Fresh clears each time, so one case's leftovers
    // cannot make the next fail for another reason.
    for (const auto& c : refused) {
        const std::string target = Fresh("normal-refused.hex");
        ExpectRefused(RunCli({"normalize", WriteText("case.hex", c.text), "-o", target}), 1, target,
                      c.words, c.name);
    }
}

#if !defined(_WIN32)
// A FIFO made the CLI wait forever, /dev/zero filled memory; a folder is no file either.
TEST(CliRobustness, SpecialFilesAreRefusedBeforeAnythingIsRead) {
    const std::string fifo = Fresh("fifo");
    // mkfifo with mode 0600 must succeed. No process ever opens the FIFO for writing, so a command
    // that opened it for reading would block instead of failing, and the test would not end.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string folder = Fresh("folder");
    // A directory given where a file is expected must be named as a "folder" in the error.
    std::filesystem::create_directory(folder);
    const auto image = WriteImageFile("robust-restore-in.hex", testing::CustomImage(4)).string();
    // Each special name is tried in three places a command takes an input file: restore's --text,
    // info's image and load-user-data's --from. The error must hold "FIFO", "device" or "folder"
    // in turn.
    for (const auto& [special, words] : std::vector<std::pair<std::string, std::string>>{
             {fifo, "FIFO"}, {"/dev/zero", "device"}, {folder, "folder"}}) {
        // out is cleared for each name, and each refused command must leave it absent.
        const std::string out = Fresh("special-out.hex");
        ExpectRefused(RunCli({"restore", image, "--text", special, "-o", out}), 1, out, words,
                      "restore " + special);
        ExpectRefused(RunCli({"info", special}), 1, "", words, "info " + special);
        ExpectRefused(RunCli({"load-user-data", image, "--from", special, "-o", out}), 1, out,
                      words, "load-user-data " + special);
    }
}
#endif

// A source that is not a whole image lost keys silently (a line without a colon was skipped)
// or was taken with no user data at all.
TEST(CliRobustness, UserDataSourceMustBeAWholeImageWithEveryUserDataLine) {
    const FirmwareImage hesk = TemplateOf("hesk-custom");
    const auto in = WriteImageFile("robust-lud-in.hex", TemplateOf("tessit-custom")).string();
    std::string text;
    // The template as text, with "\r\n" after every line; each broken variant below is derived
    // from it.
    for (int i = 0; i < hesk.LineCount(); ++i) text += hesk.Line(i) + "\r\n";
    // UTF-16 little-endian: the byte order mark FF FE, then each ASCII character followed by a
    // zero byte.
    std::string utf16 = "\xff\xfe";
    for (const char c : text) utf16 += std::string{c, '\0'};
    std::string crOnly = text;
    // Every "\r\n" becomes "\r\r", so carriage returns are the only line ends.
    std::replace(crOnly.begin(), crOnly.end(), '\n', '\r');
    std::string noColon = text;
    noColon.erase(noColon.find(hesk.Line(1750)), 1);
    FirmwareImage shortImage = hesk;
    shortImage.SetLine(1700, kEndOfFileLine);
    shortImage.SetLineCount(1701);
    std::string binary;
    // 4000 bytes from a fixed arithmetic sequence modulo 256, so the input is the same on every
    // run.
    for (int i = 0; i < 4000; ++i) binary += static_cast<char>((i * 7919) % 256);
    const struct {
        const char* name;
        std::string from;
    } cases[] = {
        {"binary garbage", WriteText("garbage.bin", binary)},
        {"UTF-16 text", WriteText("utf16.hex", utf16)},
        {"CR-only line ends", WriteText("cr.hex", crOnly)},
        {"a line without its colon", WriteText("nocolon.hex", noColon)},
        {"ends inside the key map", WriteImageFile("robust-short.hex", shortImage).string()},
    };
    for (const auto& c : cases) {
        const std::string out = Fresh("lud-out.hex");
        // Every variant must be refused with exit 1, a single error line containing "line", and no
        // output file.
        ExpectRefused(RunCli({"load-user-data", in, "--from", c.from, "-o", out}), 1, out, "line",
                      c.name);
    }
}

TEST(CliRobustness, EmptyKeyNameAndRgbWithoutPresetLinesAreRefused) {
    const auto custom = WriteImageFile("robust-empty-key.hex", TemplateOf("gorsk-custom")).string();
    const std::string out = Fresh("empty-key-out.hex");
    // An empty --key is a usage error, exit 2, and the line must name the option.
    ExpectRefused(
        RunCli({"set-key", custom, "--layer", "0", "--position", "0", "--key", "", "-o", out}), 2,
        out, "--key", "empty key");
    // An original firmware has no lines at 0x6FC0..0x6FFF: there is nothing to show.
    const auto orvane = WriteImageFile("robust-rgb-orvane.hex", TemplateOf("orvane")).string();
    // rgb writes nothing, so no output path is checked; a template that does hold the lines at
    // 0x6FC0 must still show with exit 0.
    ExpectRefused(RunCli({"rgb", orvane}), 1, "", "0x6FC0", "rgb of Orvane");
    EXPECT_EQ(
        RunCli({"rgb", WriteImageFile("robust-rgb-wrell.hex", TemplateOf("wrell-custom")).string()})
            .exitCode,
        0);
}

#if !defined(_WIN32)
TEST(CliRobustness, OutputNamingAnInputIsRefusedEvenWithForce) {
    const FirmwareImage image = testing::CustomImage(4);
    const std::string in = WriteImageFile("robust-self.hex", image).string();
    const std::string before = ReadAll(in);
    const std::string link = Fresh("self-link.hex");
    // A symbolic link and a hard link both reach the input under another name. A hard link shares
    // the file itself, so refusing it takes more than comparing path text.
    std::filesystem::create_symlink(in, link);
    const std::string hard = Fresh("self-hard.hex");
    std::filesystem::create_hard_link(in, hard);
    std::string typed;
    // 96 lines of 64 bytes from kRestoreFirst make the typed text restore reads, so the last call
    // has a valid text file that is also its own output.
    for (int line = 0; line < 96; ++line)
        typed += image.ReadImageBytes(kRestoreFirst + 64 * line, 64) + "\r\n";
    const std::string text = WriteText("self-restore.txt", typed);
    // Each call's output names one of its inputs by another route: the same path, the link or the
    // hard link. For load-user-data the link reaches the --from source, and restore writes over
    // its --text file.
    const std::vector<std::vector<std::string>> calls = {
        {"set-key", in, "--layer", "0", "--position", "0", "--key", "A", "-o", in},
        {"set-key", in, "--layer", "0", "--position", "0", "--key", "A", "-o", link},
        {"set-key", in, "--layer", "0", "--position", "0", "--key", "A", "-o", hard},
        {"set-rgb", in, "--preset", "1", "--code", "000000", "-o", link},
        {"set-static-macro", in, "--index", "1", "--text", "ab", "-o", in},
        {"normalize", in, "-o", link},
        {"load-user-data", hard, "--from", in, "-o", link},
        {"restore", hard, "--text", text, "-o", text},
    };
    // args is a copy, so appending --force leaves calls as they are; even with --force the refusal
    // is a usage error, exit 2.
    for (auto args : calls) {
        args.push_back("--force");
        ExpectRefused(RunCli(args), 2, "", "never changes a file it reads", args[0]);
    }
    // After every refusal the input keeps its bytes and the link is still a link, not a regular
    // file.
    EXPECT_EQ(ReadAll(in), before);
    EXPECT_TRUE(std::filesystem::is_symlink(link));
}
#endif

// Every writer refuses an output name with control characters, and no error line carries an
// escape sequence to the terminal, whatever the names hold.
TEST(CliRobustness, ControlCharactersInNamesAreRefusedAndNeverPrinted) {
    const auto custom = WriteImageFile("robust-names.hex", testing::CustomImage(4)).string();
    const auto orvane = WriteImageFile("robust-names-orvane.hex", TemplateOf("orvane")).string();
    const std::string text = WriteText("names.txt", "0");
    // The three names hold a line feed, an ESC-led escape sequence and the two-byte UTF-8 form of
    // a C1 control character.
    for (const std::string bad : {"new\nline.hex", "esc\x1b[31m.hex", "c1\xc2\x9b.hex"}) {
        // The name lives in the temporary folder; ExpectRefused then checks that no file of that
        // name appeared.
        const std::string out = (ProcessTempDir() / bad).string();
        // Every writing command in the list must refuse the name before writing anything: exit 2,
        // with "control characters" in its line.
        const std::vector<std::vector<std::string>> calls = {
            {"new", "orvane", "-o", out},
            {"set-key", custom, "--layer", "0", "--position", "0", "--key", "A", "-o", out},
            {"load-user-data", custom, "--from", custom, "-o", out},
            {"set-macro", orvane, "--slot", "1", "--text", "a", "-o", out},
            {"set-static-macro", custom, "--index", "1", "--text", "ab", "-o", out},
            {"set-rgb", custom, "--preset", "1", "--code", "000000", "-o", out},
            {"restore", custom, "--text", text, "-o", out},
            {"normalize", custom, "-o", out},
        };
        for (const auto& args : calls)
            ExpectRefused(RunCli(args), 2, out, "control characters", args[0]);
    }
    // Input names are quoted with their control characters escaped.
    const auto run = RunCli({"info", (ProcessTempDir() / "in\x1b[2J.hex").string()});
    // The file does not exist, so info fails; its line must show ESC as the two characters \e,
    // inside the quoted name.
    ExpectRefused(run, 1, "", "in\\e[2J.hex\"", "info");
}

#if !defined(_WIN32)
TEST(CliRobustness, ALinkThatPointsNowhereIsAnExistingOutput) {
    const auto in = WriteImageFile("robust-dangling-in.hex", testing::CustomImage(4)).string();
    const std::string target = Fresh("dangling-target.hex");
    const std::string link = Fresh("dangling.hex");
    // The link points at a target Fresh has just removed, so it dangles. std::filesystem::exists
    // follows links and reports false for it, so ExpectRefused gets no output path here.
    std::filesystem::create_symlink(target, link);
    // Without --force a dangling link counts as an existing output: exit 1 with "exists".
    ExpectRefused(RunCli({"set-rgb", in, "--preset", "1", "--code", "000000", "-o", link}), 1, "",
                  "exists", "dangling link");
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    // With --force the same call succeeds.
    EXPECT_EQ(RunCli({"set-rgb", in, "--preset", "1", "--code", "000000", "-o", link, "--force"})
                  .exitCode,
              0);
    EXPECT_FALSE(std::filesystem::is_symlink(link));
    EXPECT_FALSE(std::filesystem::exists(target));  // the link was replaced, not followed
}
#endif

// Whatever a command writes, the program reads back through the whole load check.
TEST(CliRobustness, EveryWrittenFilePassesTheLoadCheck) {
    const FirmwareImage image = testing::CustomImage(4);
    const auto custom = WriteImageFile("robust-written.hex", image).string();
    const auto orvane = WriteImageFile("robust-written-orvane.hex", TemplateOf("orvane")).string();
    std::string typed;
    // The same 96 lines of 64 bytes from kRestoreFirst serve as restore's typed text.
    for (int line = 0; line < 96; ++line)
        typed += image.ReadImageBytes(kRestoreFirst + 64 * line, 64) + "\r\n";
    const std::string text = WriteText("written.txt", typed);
    // The template named nubra, re-cut into 32-byte records, is a file normalize has to rewrite.
    const std::string recut = WriteText("written-recut.hex", Recut(TemplateOf("nubra"), 32));
    // No call names an output; the loop appends a fresh -o path to each.
    const std::vector<std::vector<std::string>> calls = {
        {"new", "nubra"},
        {"new", "tessit-custom", "--rgb", "--clock", "16"},
        {"set-key", custom, "--layer", "7", "--position", "107", "--code", "0"},
        {"load-user-data", custom, "--from", custom},
        {"set-macro", orvane, "--slot", "12", "--text", "xyz"},
        {"set-static-macro", custom, "--index", "20", "--text", "ab"},
        {"set-rgb", custom, "--preset", "16", "--code", "123456"},
        {"restore", custom, "--text", text},
        {"normalize", recut},
    };
    for (auto args : calls) {
        const std::string out = Fresh("written-out.hex");
        // insert appends "-o" and the path after every other argument.
        args.insert(args.end(), {"-o", out});
        const auto run = RunCli(args);
        ASSERT_EQ(run.exitCode, 0) << args[0] << ": " << run.err;
        FirmwareImage back;
        // The output is loaded into a fresh image through LoadImageFile; a non-ok result prints
        // its message with the command name.
        const FileResult r = LoadImageFile(out, back);
        EXPECT_TRUE(r.ok()) << args[0] << ": " << r.message;
    }
}

}  // namespace
}  // namespace keyloom
