/*
 * Exercises the commands that write and show macros, static macros, RGB presets and a typed
 * restore block. Each write goes to a fresh output path from OutPath. The matching show command
 * then reads the file back, so the written bytes are judged by how the tool reports them. Restore
 * instead compares the reloaded image as a whole. Every refusal goes through ExpectRefused, which
 * requires a fragment of the message, a single line on standard error, a non-zero exit and no
 * output file.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "core/files/image_file.h"
#include "core/restore/restore_text.h"
#include "core/staticmacros/static_macro_store.h"
#include "support/cli_runner.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

using testing::ProcessTempDir;
using testing::RunCli;
using testing::WriteImageFile;

// Removes any earlier file at the path, so ExpectRefused can rely on the file being absent.
std::string OutPath(const std::string& name) {
    const auto path = ProcessTempDir() / name;
    std::filesystem::remove(path);
    return path.string();
}

// Loads through the same file reader the tool uses. A failed load fails the test at this path, but
// the image is still returned.
FirmwareImage Reload(const std::string& path) {
    FirmwareImage image;
    EXPECT_TRUE(LoadImageFile(path, image).ok()) << path;
    return image;
}

// A one-line message on standard error, a non-zero exit and no output file.
void ExpectRefused(const testing::CliRun& run, const std::string& out, const std::string& words) {
    EXPECT_NE(run.exitCode, 0);
    EXPECT_NE(run.err.find(words), std::string::npos) << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));
}

FirmwareImage TessitImage() {
    // The Tessit v1.9a template (an image filled with one byte has no macro records and is not
    // taken for that firmware).
    return testing::TemplateOf("tessit");
}

TEST(CliMacros, TextAndItemsAreWrittenAndShown) {
    const auto file = WriteImageFile("macros-in.hex", TessitImage());
    // Confirms the template is taken for Tessit first, so later failures cannot be recognition
    // failures.
    const auto probe = RunCli({"info", file.string()});
    ASSERT_EQ(nlohmann::json::parse(probe.out)["firmware_type"], firmware::kTessit) << probe.out;

    const auto textOut = OutPath("macros-text.hex");
    auto run =
        RunCli({"set-macro", file.string(), "--slot", "2", "--text", "Hi!\n", "-o", textOut});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunCli({"macros", textOut, "--slot", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto shown = nlohmann::json::parse(run.out)["macros"][0];
    EXPECT_EQ(shown["slot"], 2);
    // The newline that was typed is shown as a carriage return plus a newline.
    EXPECT_EQ(shown["text"], "Hi!\r\n");
    EXPECT_EQ(shown["kind"], "text");
    EXPECT_EQ(shown["length_byte"], 24);

    const auto itemsOut = OutPath("macros-items.hex");
    run = RunCli({"set-macro", file.string(), "--slot", "12", "--item", "Shift/L,,", "--item", "~",
                  "--item", "Ctrl/L,Alt/L,Del", "-o", itemsOut});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunCli({"macros", itemsOut, "--slot", "12", "--capture"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    shown = nlohmann::json::parse(run.out)["macros"][0];
    // The modifiers of the third item come back as Alt/L before Ctrl/L, although they were given
    // in the other order.
    EXPECT_EQ(shown["items"], nlohmann::json({"Shift/L,,", "~", "Alt/L,Ctrl/L,Del"}));
    EXPECT_EQ(shown["kind"], "action");
}

TEST(CliMacros, RefusalsLeaveNoOutput) {
    const auto tessit = WriteImageFile("macros-refuse.hex", TessitImage());
    const auto custom = WriteImageFile("macros-custom.hex", testing::CustomImage(1));
    const auto out = OutPath("macros-refused.hex");
    // Korean text has no key to type it. An unknown second item is named by its one-based number.
    // The custom image has no macro records to write into.
    ExpectRefused(
        RunCli({"set-macro", tessit.string(), "--slot", "1", "--text", "한글", "-o", out}), out,
        "no key");
    ExpectRefused(RunCli({"set-macro", tessit.string(), "--slot", "1", "--item", "A", "--item",
                          "Nope", "-o", out}),
                  out, "items 2");
    ExpectRefused(RunCli({"set-macro", custom.string(), "--slot", "1", "--text", "a", "-o", out}),
                  out, "no macro records");
}

TEST(CliStaticMacros, SetShowAndRefuse) {
    const auto file = WriteImageFile("static-in.hex", testing::CustomImage(1));
    const auto out = OutPath("static-out.hex");
    auto run = RunCli({"set-static-macro", file.string(), "--index", "3", "--item", "Shift/L",
                       "--item", "A", "--item", "20ms", "--item", "Shift/L", "--delay", "25",
                       "--loop", "1", "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunCli({"static-macros", out, "--index", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto shown = nlohmann::json::parse(run.out);
    EXPECT_EQ(shown["layout"], "current");
    // Four items give four bytes. The two Shift/L items appear as the matching 97 at each end, and
    // A appears as 04.
    EXPECT_EQ(shown["static_macros"][0]["bytes"], "97049097");
    EXPECT_EQ(shown["static_macros"][0]["kind"], "action");
    EXPECT_EQ(shown["static_macros"][0]["delay"], 25);
    EXPECT_EQ(shown["static_macros"][0]["loop"], 1);

    const auto refused = OutPath("static-refused.hex");
    // A lone A is refused with a message about one byte, and an Empty item is named as item 1.
    // 5001 bytes, given as 10002 hex digits, go past the 5000 limit.
    ExpectRefused(
        RunCli({"set-static-macro", file.string(), "--index", "1", "--item", "A", "-o", refused}),
        refused, "one byte");
    ExpectRefused(RunCli({"set-static-macro", file.string(), "--index", "1", "--item", "Empty",
                          "-o", refused}),
                  refused, "items 1");
    ExpectRefused(RunCli({"set-static-macro", file.string(), "--index", "1", "--bytes",
                          std::string(2 * 5001, '4'), "-o", refused}),
                  refused, "5000");
}

TEST(CliStaticMacros, OlderLayoutIsShownAndConvertedOnWrite) {
    FirmwareImage image = testing::CustomImage(2);
    // 0xFF at the marker selects the older layout for static macros.
    image.WriteImageByte(kStaticMarkerAddress, 0xFF);
    image.WriteImageByte(0x5900, 4);  // slot 1: delay 4, bytes 05 06
    image.WriteImageByte(0x5901, 5);
    image.WriteImageByte(0x5902, 6);
    const auto file = WriteImageFile("static-older.hex", image);
    // The record written at 0x5900 is listed under index 2.
    auto run = RunCli({"static-macros", file.string(), "--index", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto shown = nlohmann::json::parse(run.out);
    EXPECT_EQ(shown["layout"], "older");
    EXPECT_EQ(shown["static_macros"][0]["bytes"], "0506");

    const auto out = OutPath("static-converted.hex");
    // Writing one entry rewrites the store in the current layout. The older entry keeps its bytes
    // and its delay in the second place.
    run = RunCli({"set-static-macro", file.string(), "--index", "1", "--text", "ok", "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunCli({"static-macros", out});
    shown = nlohmann::json::parse(run.out);
    EXPECT_EQ(shown["layout"], "current");
    EXPECT_EQ(shown["static_macros"][0]["text"], "ok");
    EXPECT_EQ(shown["static_macros"][1]["bytes"], "0506");
    EXPECT_EQ(shown["static_macros"][1]["delay"], 4);
}

TEST(CliRgb, PresetIsWrittenAndBadDelaysRefused) {
    const auto file = WriteImageFile("rgb-in.hex", testing::CustomImage(6));
    const auto out = OutPath("rgb-out.hex");
    // Preset 2 is the second element of the presets array. The delay 2.5 comes back as 2, and
    // preset 1 keeps FFFFFF.
    auto run = RunCli({"set-rgb", file.string(), "--preset", "2", "--code", "#FF8000", "--delay",
                       "2.5", "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = RunCli({"rgb", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto presets = nlohmann::json::parse(run.out)["presets"];
    EXPECT_EQ(presets[1]["code"], "FF8000");
    EXPECT_EQ(presets[1]["delay"], 2);
    EXPECT_EQ(presets[0]["code"], "FFFFFF");

    const auto refused = OutPath("rgb-refused.hex");
    ExpectRefused(
        RunCli({"set-rgb", file.string(), "--preset", "1", "--delay", "-1", "-o", refused}),
        refused, "0..255");
    // The original Tessit image is refused with a message that names 0x6FC0.
    const auto original = WriteImageFile("rgb-original.hex", TessitImage());
    ExpectRefused(
        RunCli({"set-rgb", original.string(), "--preset", "1", "--code", "000000", "-o", refused}),
        refused, "0x6FC0");
}

TEST(CliRestore, TypedBlockIsWrittenAndBadTextRefused) {
    // Builds the expected image: a static macro at entry 0, and Esc (0x29) at layer 0, position 5,
    // which is 0x6C00 + 5.
    FirmwareImage keyboard = testing::CustomImage(4);
    StaticMacroStore store;
    store.entries[0] = {{151, 11, 151, 12}, 3, 0};
    WriteStaticMacros(keyboard, store);
    keyboard.WriteImageByte(0x6C05, 0x29);
    std::string typed;
    // Types 96 lines of 64 characters each, read from kRestoreFirst, with each line ended by a
    // carriage return and a newline.
    for (int line = 0; line < 96; ++line)
        typed += keyboard.ReadImageBytes(kRestoreFirst + 64 * line, 64) + "\r\n";
    const auto textFile = ProcessTempDir() / "restore.txt";
    std::ofstream(textFile, std::ios::binary) << typed;

    const auto file = WriteImageFile("restore-in.hex", testing::CustomImage(4));
    const auto out = OutPath("restore-out.hex");
    auto run = RunCli({"restore", file.string(), "--text", textFile.string(), "-o", out});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = nlohmann::json::parse(run.out);
    EXPECT_EQ(summary["macro_layout"], "current");
    EXPECT_EQ(summary["layout_id"], layout::kBanthCirroCustom);
    // Restoring into a fresh CustomImage(4) must reproduce the expected image exactly.
    EXPECT_EQ(Reload(out), keyboard);

    const auto shortFile = ProcessTempDir() / "restore-short.txt";
    // Dropping the first three characters shortens the text, and the refusal message must contain
    // 12288.
    std::ofstream(shortFile, std::ios::binary) << typed.substr(3);
    const auto refused = OutPath("restore-refused.hex");
    ExpectRefused(RunCli({"restore", file.string(), "--text", shortFile.string(), "-o", refused}),
                  refused, "12288");
}

}  // namespace
}  // namespace keyloom
