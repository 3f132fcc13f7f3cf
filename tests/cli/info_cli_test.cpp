/*
 * Checks the read-only info and keymap commands and the error rules that the whole command line
 * shares. Images are built or taken from templates, written to temporary HEX files and run through
 * RunCli. Standard output is parsed as JSON and its fields are compared. Bad input of any kind
 * must give a non-zero exit and exactly one line on standard error, ending in a newline. The AVR
 * test runs normalize first, then requires every reading command to refuse both the raw program
 * and the normalized one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/image/version_stamp.h"
#include "support/cli_runner.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

using testing::RunCli;
using testing::WriteImageFile;

TEST(CliInfo, YrkCustomImage) {
    // CustomImage(6) is reported with the Wrell custom layout and firmware id 0206. The same image
    // is written twice, before and after stamping, to show that the version comes only from the
    // stamp.
    FirmwareImage image = testing::CustomImage(6);
    const auto unstamped = WriteImageFile("wrell.hex", image);
    StampVersion(image, FeatureFlags{}, false);
    const auto stamped = WriteImageFile("wrell-stamped.hex", image);

    const auto run = RunCli({"info", unstamped.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["firmware_type"], firmware::kYrkCustom);
    EXPECT_EQ(info["layout_id"], layout::kWrellCustom);
    EXPECT_EQ(info["firmware_id"], "0206");
    // An unstamped image reports an empty version instead of failing.
    EXPECT_EQ(info["version"], "");
    EXPECT_EQ(info["line_count"], 1793);
    EXPECT_EQ(info["stand_in"], false);

    const auto run2 = RunCli({"info", stamped.string()});
    ASSERT_EQ(run2.exitCode, 0) << run2.err;
    EXPECT_EQ(nlohmann::json::parse(run2.out)["version"], "1.6.458");
}

TEST(CliInfo, OriginalImageAndReadOnly) {
    // The Nubra template: 0x00 at 0x18D0 (a filled image of other bytes has no macro records
    // and is refused as not that firmware).
    const FirmwareImage image = testing::TemplateOf("nubra");
    ASSERT_EQ(image.ReadByte(0x18D0), 0x00);
    const auto path = WriteImageFile("nubra.hex", image);
    // Recorded so the test can show that the run does not rewrite the file it reads.
    const auto before = std::filesystem::last_write_time(path);

    const auto run = RunCli({"info", path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto info = nlohmann::json::parse(run.out);
    EXPECT_EQ(info["firmware_type"], firmware::kNubra);
    EXPECT_EQ(info["layout_id"], layout::kNubra);
    // The original firmware reports an empty firmware id, where the custom one reports 0206.
    EXPECT_EQ(info["firmware_id"], "");
    EXPECT_EQ(info["line_count"], 1232);
    EXPECT_EQ(std::filesystem::last_write_time(path), before);
}

// A file made from a bundled template says that its code is a stand-in, at info and at new.
TEST(CliInfo, StandInCodeIsReported) {
    const auto made = testing::ProcessTempDir() / "made-standin.hex";
    std::filesystem::remove(made);
    // The warning goes to standard error while the exit code stays zero, so new still writes the
    // file.
    const auto run = RunCli({"new", "gorsk", "-o", made.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("cannot be flashed"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("templates"), std::string::npos) << run.err;
    const auto info = RunCli({"info", made.string()});
    ASSERT_EQ(info.exitCode, 0) << info.err;
    EXPECT_EQ(nlohmann::json::parse(info.out)["stand_in"], true);
}

TEST(CliKeymap, ListsEveryLayerAndPositionWithNames) {
    FirmwareImage image = testing::CustomImage(1);
    image.WriteImageByte(0x6C00, 0x29);                // layer 0, position 0: Esc
    image.WriteImageByte(0x6C00 + 108 * 7 + 1, 0xFF);  // layer 7 reads 0xFF as 0
    const auto path = WriteImageFile("tessit-custom.hex", image);
    const auto run = RunCli({"keymap", path.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto keymap = nlohmann::json::parse(run.out);
    // A custom image lists eight layers of 108 keys each.
    ASSERT_EQ(keymap["layers"].size(), 8u);
    EXPECT_EQ(keymap["layers"][0]["keys"].size(), 108u);
    EXPECT_EQ(keymap["layers"][0]["keys"][0]["code"], 0x29);
    EXPECT_EQ(keymap["layers"][0]["keys"][0]["name"], "Esc");
    // The 0xFF written above comes back as code 0, whose name is a single space.
    EXPECT_EQ(keymap["layers"][7]["keys"][1]["code"], 0);
    EXPECT_EQ(keymap["layers"][7]["keys"][1]["name"], " ");

    FirmwareImage orvane = testing::TemplateOf("orvane");
    // A byte 256 past 0x1B9C, at offset 101, shows up as layer 1, position 101, the last of the
    // original's 102 keys.
    orvane.WriteImageByte(0x1B9C + 256 + 101, 0x04);
    const auto run2 = RunCli({"keymap", WriteImageFile("orvane.hex", orvane).string()});
    ASSERT_EQ(run2.exitCode, 0) << run2.err;
    const auto km2 = nlohmann::json::parse(run2.out);
    EXPECT_EQ(km2["firmware_type"], firmware::kOrvane);
    ASSERT_EQ(km2["layers"].size(), 2u);
    EXPECT_EQ(km2["layers"][1]["keys"].size(), 102u);
    EXPECT_EQ(km2["layers"][1]["keys"][101]["name"], "A");
}

TEST(CliErrors, BadInputGivesOneLineAndNonZeroExit) {
    const auto empty = WriteImageFile("empty.hex", FirmwareImage{});
    FirmwareImage garbage;
    garbage.SetLine(0, "not a record");
    garbage.SetLineCount(1);
    const auto bad = WriteImageFile("garbage.hex", garbage);
    // A missing file, an empty image, a record that is not HEX, a command with no file, and an
    // unknown command.
    const std::vector<std::vector<std::string>> calls = {{"info", "/nonexistent/x.hex"},
                                                         {"info", empty.string()},
                                                         {"keymap", bad.string()},
                                                         {"info"},
                                                         {"frobnicate"}};
    for (const auto& args : calls) {
        const auto run = RunCli(args);
        EXPECT_NE(run.exitCode, 0) << args[0];
        EXPECT_FALSE(run.err.empty());
        // Holds only when the one newline is the last character, so a message with no newline or
        // with two fails.
        EXPECT_EQ(run.err.find('\n'), run.err.size() - 1) << run.err;
    }
}

// AVR programs built with avr-gcc (tests/data/avr): every command that reads an image refuses
// them with exit 1 and one line, as they are and after normalize.
TEST(CliErrors, AvrProgramsAreRefusedAsTheyAreAndNormalized) {
    const auto data = std::filesystem::path(KEYLOOM_SOURCE_ROOT) / "tests/data/avr";
    for (const char* name : {"blink.hex", "tables.hex", "padded.hex", "padded-zero.hex", "boot.hex",
                             "blink-with-boot.hex"}) {
        const auto normalized = testing::ProcessTempDir() / (std::string("normalized-") + name);
        std::filesystem::remove(normalized);
        // normalize itself succeeds on each program. Only reading the result as keyboard firmware
        // is refused.
        const auto run = RunCli({"normalize", (data / name).string(), "-o", normalized.string()});
        ASSERT_EQ(run.exitCode, 0) << name << ": " << run.err;
        for (const auto& file : {data / name, normalized}) {
            const std::vector<std::vector<std::string>> commands = {
                {"info", file.string()},
                {"keymap", file.string()},
                {"export", file.string(), "-o", "-"}};
            for (const auto& command : commands) {
                const auto refused = RunCli(command);
                // The exit code must be exactly 1, not just non-zero, for all three commands on
                // both files.
                EXPECT_EQ(refused.exitCode, 1) << command[0] << " " << file << ": " << refused.out;
                EXPECT_EQ(refused.err.find('\n'), refused.err.size() - 1) << refused.err;
            }
        }
    }
    // What the message says for a program that spans the key map.
    const auto padded = testing::ProcessTempDir() / "normalized-padded.hex";
    const auto run = RunCli({"info", padded.string()});
    EXPECT_NE(run.err.find("resembles Tessit v1.9a, but its first macro record at 0x00B0"),
              std::string::npos)
        << run.err;
}

}  // namespace
}  // namespace keyloom
