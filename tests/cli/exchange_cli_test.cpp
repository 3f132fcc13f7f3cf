#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "support/cli_runner.h"

namespace keyloom {
namespace {

using json = nlohmann::ordered_json;
using testing::RunCli;
using testing::WriteImageFile;

std::filesystem::path TemplateFile(const char* key) {
    EditorState scratch;
    NewFirmware(scratch, *ChoiceByKey(key));
    return WriteImageFile(std::string("exchange-") + key + ".hex", scratch.image());
}

std::filesystem::path Fresh(const std::string& name) {
    const auto path = testing::ProcessTempDir() / name;
    std::filesystem::remove(path);
    return path;
}

std::string Read(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A file changed by set-key (which also stamps it), exported, and imported into a fresh template
// of its layout, is the same file again.
TEST(CliExchange, ExportThenImportIntoTheTemplateGivesTheSameFile) {
    for (const char* key : {"hesk-custom", "tessit"}) {
        const auto base = TemplateFile(key);
        const auto edited = Fresh("exchange-edited.hex");
        ASSERT_EQ(RunCli({"set-key", base.string(), "--layer", "1", "--position", "7", "--key",
                          "Esc", "-o", edited.string()})
                      .exitCode,
                  0);
        const auto exported = Fresh("exchange.json");
        const auto e = RunCli({"export", edited.string(), "-o", exported.string()});
        ASSERT_EQ(e.exitCode, 0) << e.err;
        EXPECT_EQ(json::parse(e.out)["output"], exported.string());
        EXPECT_EQ(json::parse(Read(exported))["layers"][1]["keys"][7]["name"], "Esc");

        const auto imported = Fresh("exchange-imported.hex");
        const auto i =
            RunCli({"import", base.string(), "--from", exported.string(), "-o", imported.string()});
        ASSERT_EQ(i.exitCode, 0) << i.err;
        EXPECT_EQ(json::parse(i.out)["keymap_changed"], true);
        EXPECT_EQ(Read(imported), Read(edited)) << key;

        const auto stdoutRun = RunCli({"export", edited.string(), "-o", "-"});
        EXPECT_EQ(stdoutRun.out, Read(exported));
    }
}

TEST(CliExchange, ImportRefusesABadFileAndWritesNothing) {
    const auto base = TemplateFile("wrell-custom");
    const auto exported = Fresh("exchange-bad.json");
    ASSERT_EQ(RunCli({"export", base.string(), "-o", exported.string()}).exitCode, 0);
    json data = json::parse(Read(exported));
    data["static_macros"][4]["delay"] = 300;
    std::ofstream(exported) << data.dump();

    const auto out = Fresh("exchange-bad.hex");
    const auto run =
        RunCli({"import", base.string(), "--from", exported.string(), "-o", out.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.err.find("static_macros[4].delay: 300 is outside 0..255"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::filesystem::exists(out));

    // Another layout's export is refused too.
    const auto other = TemplateFile("orvane-custom");
    const auto wrong =
        RunCli({"import", other.string(), "--from", exported.string(), "-o", out.string()});
    EXPECT_EQ(wrong.exitCode, 1);
    EXPECT_NE(wrong.err.find("layout_id"), std::string::npos) << wrong.err;
    EXPECT_FALSE(std::filesystem::exists(out));

    // An existing output is kept unless --force.
    std::ofstream(out, std::ios::binary) << "keep\n";
    ASSERT_EQ(RunCli({"export", base.string(), "-o", exported.string(), "--force"}).exitCode, 0);
    EXPECT_EQ(
        RunCli({"import", base.string(), "--from", exported.string(), "-o", out.string()}).exitCode,
        1);
    EXPECT_EQ(Read(out), "keep\n");
}

TEST(CliDiff, EmptyForTheSameFileAndExactlyTheChangedKeyAfterSetKey) {
    const auto base = TemplateFile("banth-cirro-custom");
    const auto same = RunCli({"diff", base.string(), base.string()});
    EXPECT_EQ(same.exitCode, 0) << same.err;
    EXPECT_EQ(json::parse(same.out), json::object());
    EXPECT_EQ(same.err, "");

    const auto edited = Fresh("diff-edited.hex");
    ASSERT_EQ(RunCli({"set-key", base.string(), "--layer", "4", "--position", "33", "--key", "F5",
                      "-o", edited.string()})
                  .exitCode,
              0);
    const auto run = RunCli({"diff", base.string(), edited.string()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "");
    const json out = json::parse(run.out);
    ASSERT_EQ(out["keys"].size(), 1u) << run.out;
    EXPECT_EQ(out["keys"][0]["layer"], 4);
    EXPECT_EQ(out["keys"][0]["position"], 33);
    EXPECT_EQ(out["keys"][0]["b"]["name"], "F5");
    // set-key saves as File > Save does, which stamps the version; nothing else differs.
    EXPECT_EQ(out["stamp"]["b"]["version"], "1.6.458");
    EXPECT_EQ(out.size(), 2u) << run.out;

    const auto missing = RunCli({"diff", base.string(), "no-such-file.hex"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("no-such-file.hex"), std::string::npos);
}

}  // namespace
}  // namespace keyloom
