// keyloom-cli new: every firmware and layout, checked by outside HEX validators and read back
// with keyloom-cli info.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "cli/templates_folder.h"
#include "core/catalogue/catalogue.h"
#include "core/catalogue/template_set.h"
#include "core/files/path_text.h"
#include "support/cli_runner.h"

namespace keyloom {
namespace {

using testing::RunCli;
using testing::ShellQuote;

// Returns a path, not a string, so callers can join names with "/" and call .string() where the
// CLI needs text. Like the other helpers it first clears what an earlier run left, here under the
// "new-" prefix.
std::filesystem::path Fresh(const std::string& name) {
    const auto path = testing::ProcessTempDir() / ("new-" + name);
    std::filesystem::remove_all(path);
    return path;
}

// Binary mode keeps "\r\n"; a file that cannot be opened reads as empty.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Outside validators of Intel HEX files: srecord's srec_info and Debian's python3-intelhex.
// Each must read the file without a checksum or format error.
std::vector<std::string> ValidatorCommands(const std::filesystem::path& file) {
    // A validator is added only when its probe through std::system succeeds; with neither
    // installed the list is empty, which callers take as the cue to skip.
    std::vector<std::string> commands;
    // command -v finds a program on the shell's PATH; output is discarded and only the exit status
    // counts.
    if (std::system("command -v srec_info >/dev/null 2>&1") == 0)
        commands.push_back("srec_info " + ShellQuote(file.string()) + " -intel >/dev/null 2>&1");
    // The module is imported with /usr/bin/python3 by its full path, so the check succeeds only if
    // that interpreter has intelhex.
    if (std::system("/usr/bin/python3 -c 'import intelhex' >/dev/null 2>&1") == 0)
        commands.push_back(
            "/usr/bin/python3 -c 'import intelhex, sys; intelhex.IntelHex(sys.argv[1])' " +
            ShellQuote(file.string()) + " >/dev/null 2>&1");
    return commands;
}

TEST(CliNew, EveryChoicePassesOutsideValidatorsAndReadsBack) {
    const auto probe = Fresh("probe.hex");
    // The probe path only builds command text and no file is read, so this measures only whether
    // any validator is installed.
    const bool validators = !ValidatorCommands(probe).empty();
    // Every firmware choice is made with and without RGB at clock 8; each result must pass the
    // validators and read back through info.
    for (const auto& choice : FirmwareChoices()) {
        for (const char* rgb : {"--rgb", "--no-rgb"}) {
            SCOPED_TRACE(choice.key + " " + rgb);
            const auto file = Fresh(choice.key + rgb + ".hex");
            const auto run = RunCli({"new", choice.key, "-o", file.string(), rgb, "--clock", "8"});
            ASSERT_EQ(run.exitCode, 0) << run.err;
            const std::string text = ReadAll(file);
            // The last 13 characters are the 11-character end record plus "\r\n", so the file ends
            // with the end record and a CRLF.
            EXPECT_EQ(text.substr(text.size() - 13), ":00000001FF\r\n");
            // Every line ends in '\n', so counting line feeds counts lines; the count must equal
            // the template's.
            EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), choice.templateLineCount);
            for (const auto& command : ValidatorCommands(file))
                EXPECT_EQ(std::system(command.c_str()), 0) << command;

            const auto info = RunCli({"info", file.string()});
            ASSERT_EQ(info.exitCode, 0) << info.err;
            const auto json = nlohmann::json::parse(info.out);
            // info's JSON must agree with the catalogue entry field by field.
            EXPECT_EQ(json["firmware_type"], choice.firmwareType);
            EXPECT_EQ(json["layout_id"], choice.layoutId);
            EXPECT_EQ(json["layout"], choice.layoutName);
            EXPECT_EQ(json["firmware_id"], choice.firmwareId);
            EXPECT_EQ(json["line_count"], choice.templateLineCount);
        }
    }
    // Skipping at the end lets every other check run first; it marks only that the validator part
    // could not run.
    if (!validators) GTEST_SKIP() << "neither srec_info nor python3-intelhex is installed";
}

// The validators do catch a broken checksum, so their silence above means something.
TEST(CliNew, ValidatorsRejectABadChecksum) {
    const auto file = Fresh("bad.hex");
    ASSERT_EQ(RunCli({"new", "orvane", "-o", file.string()}).exitCode, 0);
    std::string text = ReadAll(file);
    // Changes the checksum byte of the first record ending in "0F16" from 0x16 to 0x17, so that
    // record no longer sums to zero; if the text is absent, find gives npos and replace throws
    // std::out_of_range.
    text.replace(text.find("0F16\r\n"), 4, "0F17");
    std::ofstream(file, std::ios::binary) << text;
    const auto commands = ValidatorCommands(file);
    if (commands.empty()) GTEST_SKIP() << "no validator installed";
    // Every installed validator must now exit non-zero.
    for (const auto& command : commands) EXPECT_NE(std::system(command.c_str()), 0) << command;
}

TEST(CliNew, EditionsAndOptions) {
    const auto rgb = Fresh("rgb.hex");
    ASSERT_EQ(RunCli({"new", "tessit-custom", "-o", rgb.string(), "--rgb"}).exitCode, 0);
    // This is a 16-byte data record at 0x6FC0; --rgb must write exactly that line, and --no-rgb
    // must write no line starting with its first bytes.
    EXPECT_NE(ReadAll(rgb).find(":106FC000FFFFFFFAFFC00000000000649ADCFFFF33\r\n"),
              std::string::npos);
    const auto plain = Fresh("plain.hex");
    ASSERT_EQ(RunCli({"new", "tessit-custom", "-o", plain.string(), "--no-rgb"}).exitCode, 0);
    EXPECT_EQ(ReadAll(plain).find(":106FC000FFFFFFFAFF"), std::string::npos);

    // A --clock of 12, the key velin and a call with no -o: each must exit non-zero with a
    // message.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"new", "tessit-custom", "-o", plain.string() + "x", "--clock",
                                   "12"},
          {"new", "velin", "-o", plain.string() + "y"},
          {"new", "nubra"}}) {
        const auto run = RunCli(bad);
        EXPECT_NE(run.exitCode, 0) << bad[1];
        EXPECT_FALSE(run.err.empty());
    }
    // The suffixed names make sure a refused call leaves no file behind.
    EXPECT_FALSE(std::filesystem::exists(plain.string() + "x"));
    EXPECT_FALSE(std::filesystem::exists(plain.string() + "y"));
}

TEST(CliNew, RefusesToReplaceAFileUnlessForced) {
    const auto file = Fresh("existing.hex");
    std::ofstream(file, std::ios::binary) << "keep me\n";
    // Without --force an existing -o is refused and its text left as it was.
    const auto refused = RunCli({"new", "gorsk", "-o", file.string()});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find("exists"), std::string::npos) << refused.err;
    EXPECT_EQ(ReadAll(file), "keep me\n");

    ASSERT_EQ(RunCli({"new", "gorsk", "-o", file.string(), "--force"}).exitCode, 0);
    // ":10000000" opens a 16-byte data record at address 0, so the old text was replaced by HEX.
    EXPECT_EQ(ReadAll(file).substr(0, 9), ":10000000");
    // After the forced replace, no file whose name contains "existing.hex." may remain beside the
    // output.
    for (const auto& entry : std::filesystem::directory_iterator(file.parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("existing.hex."), std::string::npos)
            << "left behind: " << entry.path();
}

// A firmware file in the templates folder replaces the built-in template; a broken one is
// refused with a warning naming the file and its line, and the built-in one is used.
TEST(CliNew, VendorTemplatesFolder) {
    const auto folder = Fresh("vendor");
    std::filesystem::create_directories(folder);
    // A copy of the built-in lines, so the edit does not reach the built-in set.
    auto lines = *TemplateSet::Builtin().Lines("nubra.hex");
    // Worked checksum: 0x10 + 0x00 + 0x30 + 0x00 = 0x40 and zero data add nothing, so 0x100 - 0x40
    // = 0xC0.
    lines[3] = ":10003000" + std::string(32, '0') + "C0";  // a valid record of zeros
    {
        std::ofstream out(folder / "nubra.hex", std::ios::binary);
        for (const auto& l : lines) out << l << "\r\n";
    }
    {
        auto broken = *TemplateSet::Builtin().Lines("gorsk.hex");
        broken[6].back() = broken[6].back() == 'A' ? 'B' : 'A';
        std::ofstream out(folder / "gorsk.hex", std::ios::binary);
        for (const auto& l : broken) out << l << "\n";
    }
    const auto nubra = Fresh("vendor-nubra.hex");
    const auto run = RunCli({"new", "nubra", "-o", nubra.string(), "--templates", folder.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(ReadAll(nubra).find(lines[3] + "\r\n"), std::string::npos);
    // Only nubra was asked for, yet the warning must name the broken gorsk file and its line.
    EXPECT_NE(run.err.find((folder / "gorsk.hex").string()), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("line 7"), std::string::npos) << run.err;

    const auto gorsk = Fresh("vendor-gorsk.hex");
    ASSERT_EQ(
        RunCli({"new", "gorsk", "-o", gorsk.string(), "--templates", folder.string()}).exitCode, 0);
    // The broken file gives way to the built-in line, and new still succeeds.
    EXPECT_NE(ReadAll(gorsk).find(TemplateSet::Builtin().Lines("gorsk.hex")->at(6) + "\r\n"),
              std::string::npos);
}

// Without --templates, new reads the folder the window of the same installation reads: the
// program folder's "templates", which for an installed copy (a folder it cannot write) is in the
// user's data folder; --help names it.
TEST(CliNew, DefaultTemplatesFolderIsTheWindows) {
#if defined(_WIN32)
#define ROOT "C:"  // an absolute name there has its drive
#else
#define ROOT ""
#endif
    const std::filesystem::path exe = ROOT "/opt/keyloom/bin";
    const struct {
        const char* name;
        bool writable;
        const char* xdg;
        const char* home;
        const char* folder;
    } cases[] = {
        {"a copy in a folder of its own", true, ROOT "/x", ROOT "/home/u",
         ROOT "/opt/keyloom/bin/templates"},
        {"installed", false, ROOT "/x/data", ROOT "/home/u", ROOT "/x/data/keyloom/templates"},
        {"installed, XDG unset", false, "", ROOT "/home/u",
         ROOT "/home/u/.local/share/keyloom/templates"},
        {"installed, XDG relative", false, "data", ROOT "/home/u",
         ROOT "/home/u/.local/share/keyloom/templates"},
        {"installed, no home", false, "", "", ""},
    };
#undef ROOT
    // DefaultTemplatesFolder gets the program folder, the XDG data home and the home folder, and
    // the callback is asked only about the program folder. Worked: writable gives exe/templates;
    // otherwise an absolute XDG value gives XDG/keyloom/templates; an empty or relative one gives
    // home/.local/share/keyloom/templates, as the XDG Base Directory rules ignore relative values;
    // no home gives an empty path.
    for (const auto& c : cases) {
        const auto folder =
            cli::DefaultTemplatesFolder({exe, c.xdg, c.home}, [&](const std::filesystem::path& p) {
                EXPECT_EQ(p, exe) << c.name;
                return c.writable;
            });
        EXPECT_EQ(folder, std::filesystem::path(c.folder)) << c.name;
    }
    const auto help = RunCli({"new", "--help"});
#if defined(_WIN32)
    const std::filesystem::path cli = testing::WindowsPath(KEYLOOM_CLI_PATH);
#else
    const std::filesystem::path cli = KEYLOOM_CLI_PATH;
#endif
    // The help text must name the "templates" folder beside the CLI binary, as UTF-8 text.
    EXPECT_NE(help.out.find(Utf8Of(cli.parent_path() / "templates")), std::string::npos)
        << help.out;
}

}  // namespace
}  // namespace keyloom
