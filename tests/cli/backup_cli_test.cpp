#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/catalogue/catalogue.h"
#include "core/catalogue/new_firmware.h"
#include "support/cli_runner.h"
#include "support/tiny_disk.h"

namespace keyloom {
namespace {

using testing::ReadFileText;
using testing::RunCli;

void Write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

std::filesystem::path Input() {
    EditorState scratch;
    NewFirmware(scratch, *ChoiceByKey("tessit-custom"));
    return testing::WriteImageFile("backup-in.hex", scratch.image());
}

std::filesystem::path Fresh(const std::string& name) {
    const auto folder = testing::ProcessTempDir() / name;
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::vector<std::string> SetKey(const std::filesystem::path& in, const std::filesystem::path& out,
                                std::initializer_list<const char*> more) {
    std::vector<std::string> args{"set-key", in.string(), "--layer", "0",  "--position",
                                  "1",       "--key",     "Esc",     "-o", out.string()};
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// --backup keeps the replaced output as OUT~ (an older OUT~ is replaced), for image writers
// and the JSON export alike; without an output to replace nothing is kept.
TEST(CliBackup, KeepsTheReplacedOutputBesideIt) {
    const auto in = Input();
    const auto folder = Fresh("backup-kept");
    const auto out = folder / "out.hex";
    Write(out, "old output\r\n");
    Write(folder / "out.hex~", "older backup");
    const auto r = RunCli(SetKey(in, out, {"--force", "--backup"}));
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadFileText(folder / "out.hex~"), "old output\r\n");
    EXPECT_NE(ReadFileText(out), "old output\r\n");

    const auto json = folder / "out.json";
    Write(json, "{}");
    ASSERT_EQ(RunCli({"export", in.string(), "-o", json.string(), "--force", "--backup"}).exitCode,
              0);
    EXPECT_EQ(ReadFileText(folder / "out.json~"), "{}");

    const auto fresh = folder / "fresh.hex";
    ASSERT_EQ(RunCli(SetKey(in, fresh, {"--force", "--backup"})).exitCode, 0);
    EXPECT_FALSE(std::filesystem::exists(folder / "fresh.hex~"));
}

TEST(CliBackup, RefusesWhatWouldLoseOrChangeAFile) {
    const auto in = Input();
    const auto folder = Fresh("backup-refused");
    const auto out = folder / "out.hex";
    Write(out, "old output\r\n");
    // Without --force there is nothing it could keep.
    EXPECT_EQ(RunCli(SetKey(in, out, {"--backup"})).exitCode, 2);
    // The backup would overwrite the input file.
    std::filesystem::copy_file(in, folder / "out.hex~");
    const auto same = RunCli(SetKey(folder / "out.hex~", out, {"--force", "--backup"}));
    EXPECT_EQ(same.exitCode, 2);
    EXPECT_NE(same.err.find("is the input file"), std::string::npos) << same.err;
    EXPECT_EQ(ReadFileText(folder / "out.hex~"), ReadFileText(in));
    // A backup that cannot be written (a folder in its place) refuses the command and leaves
    // the output as it was.
    std::filesystem::remove(folder / "out.hex~");
    std::filesystem::create_directory(folder / "out.hex~");
    const auto blocked = RunCli(SetKey(in, out, {"--force", "--backup"}));
    EXPECT_EQ(blocked.exitCode, 1);
    EXPECT_NE(blocked.err.find("cannot keep the backup"), std::string::npos) << blocked.err;
    EXPECT_EQ(ReadFileText(out), "old output\r\n");
}

// A disk too full for the backup: refused, and the output is the old one.
TEST(CliBackup, AFullDiskRefusesAndLeavesTheOutput) {
    const auto in = Input();
    const auto folder = Fresh("backup-full");
    const testing::TinyDisk disk(folder, {{"out.hex", "old output\r\n"}});
    if (!disk.full()) GTEST_SKIP() << "a full disk needs a small tmpfs (root)";
    const auto r = RunCli(SetKey(in, folder / "out.hex", {"--force", "--backup"}));
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_NE(r.err.find("No space left on device"), std::string::npos) << r.err;
    EXPECT_EQ(ReadFileText(folder / "out.hex"), "old output\r\n");
}

}  // namespace
}  // namespace keyloom
