/*
 * Drives the command-line set-key and load-user-data commands against HEX files written from
 * templates, and checks each result against an image edited in memory the same way. Successful
 * runs are read back through ReadBack and compared whole, so any stray byte fails the test.
 * Refusals must exit non-zero, print exactly one line on standard error and leave no output file.
 * Fresh deletes each output path first, which is what gives the no-output checks meaning. The
 * whole-image comparison also requires that set-key stamps the version as saving does.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "core/image/version_stamp.h"
#include "support/cli_runner.h"
#include "support/document_moments.h"
#include "support/image_builder.h"
#include "support/layout_ids.h"

namespace keyloom {
namespace {

using testing::RunCli;
using testing::TemplateOf;
using testing::WriteImageFile;

// Rebuilds an image from a written HEX file line by line through the editor state, so it compares
// like an edited image. Every line must end in a carriage return, because getline strips only the
// newline. The return is dropped before the line is stored, and the line count is set last to the
// number of lines read.
FirmwareImage ReadBack(const std::filesystem::path& path) {
    EditorState state;
    std::ifstream in(path, std::ios::binary);
    std::string line;
    int count = 0;
    while (std::getline(in, line)) {
        EXPECT_EQ(line.back(), '\r');
        line.pop_back();
        testing::EditImage(state, [&](FirmwareImage& image) { image.SetLine(count++, line); });
    }
    testing::EditImage(state, [&](FirmwareImage& image) { image.SetLineCount(count); });
    return state.image();
}

// Returns a path in the process temporary directory after removing any file of that name, so a
// file found there after a run was written by that run.
std::filesystem::path Fresh(const std::string& name) {
    const auto path = testing::ProcessTempDir() / name;
    std::filesystem::remove(path);
    return path;
}

TEST(CliSetKey, WritesTheKeyAndStampsLikeSave) {
    const FirmwareImage original = TemplateOf("gorsk-custom");
    const auto in = WriteImageFile("setkey-in.hex", original);
    // Each option form with the code it must produce. "0x29" and "41" both give 41, read as hex
    // and as decimal. The keys "1" and "0" give the digit codes 30 and 39, not 1 and 0.
    const struct {
        const char* option;
        const char* key;
        int code;
    } keys[] = {{"--key", "A", 4},
                {"--code", "0x29", 0x29},
                {"--code", "41", 41},
                {"--key", "1", 30},  // "1" names the digit key
                {"--key", "0", 39}};
    for (const auto& k : keys) {
        const auto out = Fresh("setkey-out.hex");
        const auto run = RunCli({"set-key", in.string(), "--layer", "2", "--position", "5",
                                 k.option, k.key, "-o", out.string()});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(nlohmann::json::parse(run.out)["code"], k.code) << k.key;
        FirmwareImage expected = original;
        // Layer 2, position 5, with 108 positions per layer from 0x6C00: 0x6C00 + 216 + 5 =
        // 0x6CDD.
        expected.WriteImageByte(0x6C00 + 108 * 2 + 5, k.code);
        // The written file must also carry the version stamp, or the whole-image comparison fails.
        StampVersion(expected, FeatureFlags{}, false);
        EXPECT_EQ(ReadBack(out), expected) << k.key;
    }
}

TEST(CliSetKey, BadInputIsOneLineAndWritesNothing) {
    const auto custom = WriteImageFile("setkey-custom.hex", TemplateOf("tessit-custom"));
    const auto orvane = WriteImageFile("setkey-orvane.hex", TemplateOf("orvane"));
    FirmwareImage foreign = testing::FilledImage(10);
    foreign.SetLine(0, ":10010000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFEF");  // line 0 not at 0000
    const auto unrecognised = WriteImageFile("setkey-foreign.hex", foreign);
    const auto text = testing::ProcessTempDir() / "setkey-text.hex";
    std::ofstream(text) << "hello\n";
    const auto existing = testing::ProcessTempDir() / "setkey-existing.hex";
    std::ofstream(existing) << "keep\n";

    // Each case breaks one thing: a layer past the firmware's count (two layers for the original,
    // eight for the custom), position 108 where the range is 0..107, a name with no key, code 256,
    // or a file that is missing, is not HEX or is not a recognised firmware, or an output that
    // already exists.
    const struct {
        const char* name;
        std::string file, layer, position, key, output;
    } cases[] = {
        {"layer beyond 0..1 of an original", orvane.string(), "2", "0", "A", ""},
        {"layer beyond 0..7", custom.string(), "8", "0", "A", ""},
        {"position beyond 108", custom.string(), "0", "108", "A", ""},
        {"unknown key", custom.string(), "0", "0", "NoSuchKey", ""},
        {"code above 255", custom.string(), "0", "0", "0x100", ""},
        {"missing file", (testing::ProcessTempDir() / "none.hex").string(), "0", "0", "A", ""},
        {"not HEX", text.string(), "0", "0", "A", ""},
        {"not recognised", unrecognised.string(), "0", "0", "A", ""},
        {"output exists", custom.string(), "0", "0", "A", existing.string()},
    };
    for (const auto& c : cases) {
        const auto out =
            c.output.empty() ? Fresh("setkey-bad.hex") : std::filesystem::path(c.output);
        const auto run = RunCli({"set-key", c.file, "--layer", c.layer, "--position", c.position,
                                 "--key", c.key, "-o", out.string()});
        EXPECT_NE(run.exitCode, 0) << c.name;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << c.name << ": " << run.err;
        // An existing output cannot show a refused write by being absent, so its content is
        // checked after the loop instead.
        if (c.output.empty()) {
            EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
        }
    }
    std::ifstream in(existing);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "keep");
}

TEST(CliLoadUserData, CopiesTheUserDataOrRefusesTheWholeFile) {
    const FirmwareImage wrell = TemplateOf("wrell-custom");
    FirmwareImage hesk = TemplateOf("hesk-custom");
    // The 0x2C at layer 0, position 0 makes the source's key map differ from the target's, so the
    // copy shows in the lines compared.
    hesk.WriteImageByte(0x6C00, 0x2C);
    const auto in = WriteImageFile("lud-in.hex", wrell);
    const auto from = WriteImageFile("lud-from.hex", hesk);
    const auto out = Fresh("lud-out.hex");
    const auto run =
        RunCli({"load-user-data", in.string(), "--from", from.string(), "-o", out.string()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto summary = nlohmann::json::parse(run.out);
    // The summary reports the source's layout together with a stamped version.
    EXPECT_EQ(summary["layout_id"], layout::kHeskCustom);
    EXPECT_EQ(summary["version"], "1.6.458");
    const FirmwareImage written = ReadBack(out);
    for (int line = 0; line < 1793; ++line) {
        if (line == 1407 || (line >= 1775 && line <= 1781)) continue;  // stamp; layer 7 FF→00
        const bool userData = line >= 1407 && line <= 1782;
        EXPECT_EQ(written.Line(line), userData ? hesk.Line(line) : wrell.Line(line)) << line;
    }

    hesk.SetLine(1600, hesk.Line(1600).substr(0, 30));
    const auto bad = WriteImageFile("lud-bad.hex", hesk);
    const auto refusedOut = Fresh("lud-refused.hex");
    const auto refused =
        RunCli({"load-user-data", in.string(), "--from", bad.string(), "-o", refusedOut.string()});
    EXPECT_NE(refused.exitCode, 0);
    EXPECT_NE(refused.err.find("line 1601"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(refusedOut));

    // An original firmware keeps program code where the user data would go.
    const auto orvane = WriteImageFile("lud-orvane.hex", TemplateOf("orvane"));
    const auto orvaneOut = Fresh("lud-orvane-out.hex");
    const auto intoOriginal = RunCli(
        {"load-user-data", orvane.string(), "--from", from.string(), "-o", orvaneOut.string()});
    EXPECT_NE(intoOriginal.exitCode, 0);
    EXPECT_EQ(std::count(intoOriginal.err.begin(), intoOriginal.err.end(), '\n'), 1)
        << intoOriginal.err;
    EXPECT_FALSE(std::filesystem::exists(orvaneOut));
}

}  // namespace
}  // namespace keyloom
