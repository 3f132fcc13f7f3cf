// What a new user of keyloom-cli trips over: options, exit codes, help, and files that are
// almost what they seem.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/files/image_file.h"
#include "core/image/image_bytes.h"
#include "core/image/version_stamp.h"
#include "core/restore/restore_text.h"
#include "core/staticmacros/static_macro_store.h"
#include "support/cli_runner.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

using testing::HasHangul;
using testing::ProcessTempDir;
using testing::RunCli;
using testing::TemplateOf;
using testing::WriteImageFile;

// Clears what an earlier run left under the name, with the "usage-" prefix, because writers refuse
// an existing -o file.
std::string Fresh(const std::string& name) {
    const auto path = ProcessTempDir() / ("usage-" + name);
    std::filesystem::remove_all(path);
    return path.string();
}

// Fixtures come from tests/data under the source tree, not from the temporary folder.
std::string Fixture(const std::string& name) {
    return (std::filesystem::path(KEYLOOM_SOURCE_ROOT) / "tests/data" / name).string();
}

// A failed load is a non-fatal expectation and the image is returned in whatever state loading
// left it, so later checks still run and report.
FirmwareImage Reload(const std::string& path) {
    FirmwareImage image;
    EXPECT_TRUE(LoadImageFile(path, image).ok()) << path;
    return image;
}

// A two-line HEX file read "00" at the Nubra probe and opened as Nubra v1.12.
TEST(CliUsage, AShortValidHexFileIsNotTakenForAFirmware) {
    const std::string file = Fixture("short-valid-hex-taken-for-nubra.hex");
    const auto custom =
        WriteImageFile("usage-short-target.hex", TemplateOf("hesk-custom")).string();
    const std::string out = Fresh("short-out.hex");
    // Each command that reads the file, as its main input or as load-user-data's source, must
    // refuse it.
    const std::vector<std::vector<std::string>> calls = {
        {"info", file},
        {"keymap", file},
        {"set-key", file, "--layer", "0", "--position", "0", "--key", "A", "-o", out},
        {"macros", file},
        {"load-user-data", custom, "--from", file, "-o", out},
    };
    for (const auto& args : calls) {
        const auto run = RunCli(args);
        EXPECT_EQ(run.exitCode, 1) << args[0] << ": " << run.err;
        // One language: the window's Korean headline stays in the window.
        EXPECT_NE(run.err.find("keyloom-cli: The file format is not valid. "), std::string::npos)
            << args[0] << ": " << run.err;
        EXPECT_FALSE(HasHangul(run.err)) << args[0] << ": " << run.err;
        // One out path serves every call; since each call is refused, it must never appear.
        EXPECT_FALSE(std::filesystem::exists(out)) << args[0];
    }
}

// FF FF at 0x57F0..0x57F1 of an old file replaced the image's ID: the result was read as an
// original Tessit.
TEST(CliUsage, LoadUserDataKeepsTheImagesIdWhenTheFilesIsUnwritten) {
    FirmwareImage old = TemplateOf("tessit-custom");
    old.WriteImageByte(0x57F0, 0xFF);
    old.WriteImageByte(0x57F1, 0xFF);
    // 0x2C at 0x6C00 marks the source, so the copy can be seen in the result.
    old.WriteImageByte(0x6C00, 0x2C);
    const auto from = WriteImageFile("usage-old.hex", old).string();
    const auto in = WriteImageFile("usage-hesk.hex", TemplateOf("hesk-custom")).string();
    const std::string out = Fresh("lud-out.hex");
    const auto run = RunCli({"load-user-data", in, "--from", from, "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto info = nlohmann::json::parse(RunCli({"info", out}).out);
    // The result keeps the target's firmware type, layout and "0202" ID, while byte 0x6C00 carries
    // the source's 0x2C.
    EXPECT_EQ(info["firmware_type"], firmware::kYrkCustom);
    EXPECT_EQ(info["layout_id"], layout::kHeskCustom);
    EXPECT_EQ(info["firmware_id"], "0202");
    EXPECT_EQ(Reload(out).ReadByte(0x6C00), 0x2C);
}

// Dropped and clipped static macros are numbered 1..20, as the entries' "index" and the
// editor's "SM n", under one field name in every command.
TEST(CliUsage, StaticMacroReportsUseTheUsersNumbering) {
    // Older layout, every slot full: 20 x 255 bytes, so that the twentieth does not fit.
    FirmwareImage older = testing::CustomImage(1);
    // Filling from kStaticTableAddress through kStaticDataLast with 0x04 makes the slots as full
    // as that span allows.
    older.WriteImageByte(kStaticMarkerAddress, 0xFF);
    WriteDataBytes(older, kStaticTableAddress,
                   std::vector<std::uint8_t>(kStaticDataLast - kStaticTableAddress + 1, 0x04));
    const auto file = WriteImageFile("usage-older-full.hex", older).string();
    auto run = RunCli({"static-macros", file});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto shown = nlohmann::json::parse(run.out);
    // The dropped list is [20]; the array is zero-based but "index" is one-based, so
    // static_macros[19] is macro 20, shown with length 0.
    EXPECT_EQ(shown["dropped_static_macros"], nlohmann::json({20}));
    EXPECT_EQ(shown["static_macros"][19]["index"], 20);
    EXPECT_EQ(shown["static_macros"][19]["length"], 0);
    const std::string out = Fresh("static-out.hex");
    // Changing only macro 1's delay still reports macro 20 as dropped.
    run = RunCli({"set-static-macro", file, "--index", "1", "--delay", "3", "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["dropped_static_macros"], nlohmann::json({20}));
    const auto from = WriteImageFile("usage-older-from.hex", older).string();
    const auto target = WriteImageFile("usage-older-into.hex", testing::CustomImage(1)).string();
    const std::string loaded = Fresh("older-loaded.hex");
    // Loading user data from the same full image into a fresh one reports the same drop.
    run = RunCli({"load-user-data", target, "--from", from, "-o", loaded});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["dropped_static_macros"], nlohmann::json({20}));

    // A typed block whose first table entry runs past the data area: macro 1 is clipped.
    FirmwareImage keyboard = testing::CustomImage(1);
    WriteDataBytes(keyboard, kStaticTableAddress, {0x58, 0x78, 0x6C, 0x10});
    std::string typed;
    // 96 lines of 64 bytes from kRestoreFirst form the typed text restore reads.
    for (int line = 0; line < 96; ++line)
        typed += keyboard.ReadImageBytes(kRestoreFirst + 64 * line, 64) + "\r\n";
    const std::string textFile = Fresh("clipped.txt");
    std::ofstream(textFile, std::ios::binary) << typed;
    const std::string restored = Fresh("restored.hex");
    run = RunCli({"restore", WriteImageFile("usage-restore.hex", testing::CustomImage(1)).string(),
                  "--text", textFile, "-o", restored});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // restore must report macro 1 under clipped_static_macros.
    EXPECT_EQ(nlohmann::json::parse(run.out)["clipped_static_macros"], nlohmann::json({1}));
}

// --key 0 named the digit key and a code could not be given as such: two options.
TEST(CliUsage, KeyNameAndCodeAreTwoOptionsAndExactlyOneIsGiven) {
    const auto in = WriteImageFile("usage-keys.hex", TemplateOf("tessit-custom")).string();
    // Each call clears its output, since a leftover file would be refused as existing; the lambda
    // returns the written code from the JSON report, or the negated exit code on failure, so -1 is
    // refused input and -2 a usage error.
    const auto code = [&](const std::string& option, const std::string& value) {
        const std::string out = Fresh("key-out.hex");
        const auto run =
            RunCli({"set-key", in, "--layer", "1", "--position", "2", option, value, "-o", out});
        return run.exitCode == 0 ? nlohmann::json::parse(run.out)["code"].get<int>()
                                 : -run.exitCode;
    };
    // --key "0" is the digit key's name and writes code 39, while --code "0" writes code 0 itself.
    EXPECT_EQ(code("--key", "0"), 39);
    EXPECT_EQ(code("--code", "0"), 0);
    // --code takes decimal or 0x-prefixed hex up to 255; 256 and a key name are usage errors,
    // while an unknown --key name is refused input.
    EXPECT_EQ(code("--code", "0x2A"), 0x2A);
    EXPECT_EQ(code("--code", "255"), 255);
    EXPECT_EQ(code("--code", "256"), -2);
    EXPECT_EQ(code("--code", "Esc"), -2);
    EXPECT_EQ(code("--key", "NoSuchKey"), -1);
    const std::string out = Fresh("both.hex");
    // Giving both options, or neither, is a usage error, and nothing is written.
    EXPECT_EQ(RunCli({"set-key", in, "--layer", "1", "--position", "2", "--key", "A", "--code", "4",
                      "-o", out})
                  .exitCode,
              2);
    EXPECT_EQ(RunCli({"set-key", in, "--layer", "1", "--position", "2", "-o", out}).exitCode, 2);
    EXPECT_FALSE(std::filesystem::exists(out));
}

// CLI11's own errors ended with 106, 109 and the like: 2 is a usage error, 1 refused input.
TEST(CliUsage, ExitCodesAreTwoForUsageAndOneForRefusedInput) {
    const auto custom = WriteImageFile("usage-codes.hex", TemplateOf("wrell-custom")).string();
    const auto text = WriteImageFile("usage-text.hex", testing::FilledImage(3)).string();
    // The image file is overwritten with "hello\n": a readable file that is not HEX.
    std::ofstream(text, std::ios::binary) << "hello\n";
    const std::string out = Fresh("codes-out.hex");
    const std::string existing = Fresh("codes-existing.hex");
    // A file at the -o path makes set-key exit 1, not 2: the options are right, the target is
    // refused.
    std::ofstream(existing) << "keep\n";
    const struct {
        std::vector<std::string> args;
        int code;
    } cases[] = {
        {{}, 2},
        {{"frobnicate"}, 2},
        {{"info"}, 2},
        {{"info", custom, "--frob"}, 2},
        {{"new", "orvane"}, 2},
        {{"new", "velin", "-o", out}, 2},
        {{"new", "orvane", "-o", out, "--clock", "12"}, 2},
        {{"new", "orvane", "-o", out, "--rgb", "--no-rgb"}, 2},
        {{"set-macro", custom, "--slot", "13", "--text", "a", "-o", out}, 2},
        {{"set-static-macro", custom, "--index", "1", "--text", "a", "--item", "A", "-o", out}, 2},
        {{"set-static-macro", custom, "--index", "1", "--bytes", "4", "-o", out}, 2},
        {{"set-rgb", custom, "--preset", "1", "--code", "12345", "-o", out}, 2},
        {{"set-rgb", custom, "--preset", "1", "--delay", "x", "-o", out}, 2},
        {{"info", (ProcessTempDir() / "missing.hex").string()}, 1},
        {{"info", text}, 1},
        {{"macros", custom}, 1},
        {{"set-key", custom, "--layer", "8", "--position", "0", "--key", "A", "-o", out}, 1},
        {{"set-key", custom, "--layer", "0", "--position", "0", "--key", "A", "-o", existing}, 1},
        {{"set-static-macro", custom, "--index", "1", "--item", "A", "-o", out}, 1},
        {{"info", custom}, 0},
        {{"info", "--help"}, 0},
    };
    for (const auto& c : cases) {
        const auto run = RunCli(c.args);
        // An empty argument list shows as "(nothing)" in the failure message.
        const std::string call = c.args.empty() ? "(nothing)" : c.args[0];
        EXPECT_EQ(run.exitCode, c.code) << call << " " << run.err;
        if (c.code != 0) {
            // Every failing case prints exactly one error line.
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
        // No case, passing or failing, may create out.
        EXPECT_FALSE(std::filesystem::exists(out)) << call;
    }
}

// "-o -" is standard output for export; a command that writes a HEX file prints its report
// there, so it refuses "-" as a usage error and never writes a file named "-".
TEST(CliUsage, HexWritersRefuseStandardOutput) {
    const auto custom = WriteImageFile("dash-custom.hex", TemplateOf("wrell-custom")).string();
    const auto orvane = WriteImageFile("dash-orvane.hex", TemplateOf("orvane")).string();
    const std::string exported = Fresh("dash.json");
    // Export writes its JSON to a file first, so import has a valid source.
    ASSERT_EQ(RunCli({"export", custom, "-o", exported}).exitCode, 0);
    const std::string text = Fresh("dash.txt");
    std::ofstream(text) << "a\n";
    const std::vector<std::vector<std::string>> writers = {
        {"new", "orvane"},
        {"normalize", custom},
        {"set-key", custom, "--layer", "0", "--position", "0", "--key", "A"},
        {"load-user-data", custom, "--from", custom},
        {"set-macro", orvane, "--slot", "1", "--text", "a"},
        {"set-static-macro", custom, "--index", "1", "--item", "A"},
        {"set-rgb", custom, "--preset", "1", "--code", "123456"},
        {"restore", custom, "--text", text},
        {"import", custom, "--from", exported},
    };
    // "-" is a relative name in the current directory; it is removed first so a leftover cannot
    // fail the check, and again after each call.
    std::filesystem::remove("-");
    for (std::vector<std::string> args : writers) {
        // --force is added so an existing file can never be the reason; the refusal must be about
        // standard output.
        args.insert(args.end(), {"-o", "-", "--force"});
        const auto run = RunCli(args);
        EXPECT_EQ(run.exitCode, 2) << args[0] << " " << run.err;
        EXPECT_NE(run.err.find("standard output"), std::string::npos) << args[0] << " " << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        // A refused command prints no report on standard output either.
        EXPECT_TRUE(run.out.empty()) << args[0];
        EXPECT_FALSE(std::filesystem::exists("-")) << args[0];
        std::filesystem::remove("-");
    }
    // Export prints the JSON there.
    const auto run = RunCli({"export", custom, "-o", "-"});
    // Export alone accepts "-": exit 0, with output that begins with the JSON object's '{'.
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out.front(), '{');
}

TEST(CliUsage, HelpNamesTheProgramTheOptionsAndTheExitCodes) {
    const auto top = RunCli({"--help"});
    EXPECT_EQ(top.exitCode, 0);
    EXPECT_NE(top.out.find("Usage: keyloom-cli [OPTIONS] SUBCOMMAND"), std::string::npos)
        << top.out;
    // For each listed command, --help exits 0, names the command in its usage line, shows the
    // program as keyloom-cli rather than the binary's full path, and states the exit codes.
    for (const char* command :
         {"info", "keymap", "new", "normalize", "set-key", "load-user-data", "macros", "set-macro",
          "static-macros", "set-static-macro", "rgb", "set-rgb", "restore"}) {
        const auto run = RunCli({command, "--help"});
        EXPECT_EQ(run.exitCode, 0) << command;
        EXPECT_NE(run.out.find(std::string("Usage: keyloom-cli ") + command), std::string::npos)
            << run.out;
        EXPECT_EQ(run.out.find(KEYLOOM_CLI_PATH), std::string::npos) << run.out;
        EXPECT_NE(run.out.find("Exit codes: 0 done; 1 refused"), std::string::npos) << command;
    }
    const auto help = RunCli({"new", "--help"}).out;
    // new's help must describe --force as replacing the -o file, show no "{true}" default, and
    // list --no-rgb.
    EXPECT_NE(help.find("Replace the -o file when it exists"), std::string::npos) << help;
    EXPECT_EQ(help.find("Replace FILE"), std::string::npos) << help;
    EXPECT_EQ(help.find("{true}"), std::string::npos) << help;
    EXPECT_NE(help.find("--no-rgb"), std::string::npos) << help;
    const auto setKey = RunCli({"set-key", "--help"}).out;
    EXPECT_NE(setKey.find("--code"), std::string::npos) << setKey;
}

// A lower-case file was not stamped (0x57F2 read "ff", not "FF") and its rewritten lines mixed
// cases.
TEST(CliUsage, LowerCaseFilesAreStampedAndTouchedLinesWrittenInUpperCase) {
    const FirmwareImage wrell = TemplateOf("wrell-custom");
    const std::string in = Fresh("lower.hex");
    {
        // Writes each template line lower-cased with "\r\n" line ends; std::tolower gets an
        // unsigned char so bytes above 0x7F are never passed as negative values.
        std::ofstream text(in, std::ios::binary);
        for (int i = 0; i < wrell.LineCount(); ++i) {
            std::string line = wrell.Line(i);
            for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            text << line << "\r\n";
        }
    }
    const std::string out = Fresh("lower-out.hex");
    const auto run =
        RunCli({"set-key", in, "--layer", "0", "--position", "0", "--key", "Esc", "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const FirmwareImage written = Reload(out);
    // The version text read back must be "1.6.458" even though the input's hex digits were lower
    // case.
    EXPECT_EQ(PeekImageVersionText(written), "1.6.458");
    // The expected image repeats the edit and the stamp on the upper-case template: 0x29 at
    // 0x6C00, then StampVersion with default flags.
    FirmwareImage expected = wrell;
    expected.WriteImageByte(0x6C00, 0x29);
    StampVersion(expected, FeatureFlags{}, false);
    // The step is 321 on the first pass and 1 after, so the lines compared are 1407 and then 1728
    // through 1781.
    for (int line = 1407; line <= 1781; line += line == 1407 ? 321 : 1)
        EXPECT_EQ(written.Line(line), expected.Line(line)) << line;
    // The input is reloaded as written, lower case included, to compare the lines the edit did not
    // touch.
    const FirmwareImage lower = Reload(in);
    EXPECT_EQ(written.Line(0), lower.Line(0));  // untouched lines keep their text
    EXPECT_EQ(written.Line(1790), lower.Line(1790));
}

}  // namespace
}  // namespace keyloom
