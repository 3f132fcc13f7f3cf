/*
 * Checks that the upload window keeps a copy of each firmware it flashes, in a flashed folder
 * named from a fixed clock. OpenAt sets the clock to kMoment, and Flashed lists the copies
 * ListKeptCopies finds there. Each case runs the connect check, chooses fw.hex and uploads, then
 * checks the copy's suffix, its bytes and the log beside it.
 */
#include <gtest/gtest.h>

#include "core/history/kept_files.h"
#include "forms/upload/upload_fixture.h"

namespace keyloom::testing {
namespace {

// Gives every kept name the stamp 20261213-073000.
constexpr SaveMoment kMoment{2026, 12, 13, 7, 30, 0};

class FlashHistoryTest : public UploadTest {
  public:
    UploadWindow& OpenAt() {
        UploadOptions options;
        options.clock = [] { return kMoment; };
        return Open(std::move(options));
    }
    std::vector<std::string> Flashed() const {
        std::vector<std::string> names;
        // A failed flash leaves a .failed.hex copy and a log yet this stays empty, so only
        // successful copies are listed.
        for (const KeptCopy& c : ListKeptCopies(m_folder / "flashed")) names.push_back(c.name);
        return names;
    }
};

// The exact file is kept before the flash; only a flash whose steps all succeeded is marked as
// flashed, and the log of each flash lies beside its copy.
TEST_F(FlashHistoryTest, KeepsEveryFlashAndMarksOnlyTheOnesThatSucceeded) {
    const struct {
        const char* outcome;
        bool flashed;
        const char* logged;
    } cases[] = {
        {"found", true, "Firmware upload done."},
        {"fail-flash", false, "Error while flashing."},
        {"fail-erase", false, "erase chip failed."},
    };
    PlaceFakeTool();
    WriteFirmware("fw.hex");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.outcome);
        // Cleared per case so each outcome starts with no kept copies.
        std::filesystem::remove_all(m_folder / "flashed");
        Outcome(c.outcome);
        UploadWindow& w = OpenAt();
        RunAndWait([&] { w.ConnectCheck(); });
        Choose(QStringLiteral("fw.hex"));
        RunAndWait([&] { w.OnUpload(); });
        const std::string base = "flashed/fw.20261213-073000";
        // The copy ends in .hex on success and .failed.hex on failure, no .pending name remains,
        // and it matches fw.hex byte for byte.
        EXPECT_EQ(std::filesystem::exists(m_folder / (base + ".hex")), c.flashed);
        EXPECT_EQ(std::filesystem::exists(m_folder / (base + ".failed.hex")), !c.flashed);
        EXPECT_FALSE(std::filesystem::exists(m_folder / (base + ".pending.hex")));
        EXPECT_EQ(m_folder.Read(base + (c.flashed ? ".hex" : ".failed.hex")),
                  m_folder.Read("fw.hex"));
        const std::string log = m_folder.Read(base + ".log");
        EXPECT_NE(log.find("> dfu-programmer atmega32u4 erase"), std::string::npos) << log;
        EXPECT_NE(log.find(c.logged), std::string::npos) << log;
        EXPECT_EQ(Flashed().size(), c.flashed ? 1u : 0u);
    }
}

// Without the copy nothing is flashed.
TEST_F(FlashHistoryTest, AFlashThatCannotBeKeptDoesNotStart) {
    PlaceFakeTool();
    Outcome("found");
    WriteFirmware("fw.hex");
    // A plain file named flashed stops the folder from being made.
    m_folder.Write("flashed", "a file where the folder should be");
    UploadWindow& w = OpenAt();
    RunAndWait([&] { w.ConnectCheck(); });
    Choose(QStringLiteral("fw.hex"));
    m_dialogs.shown.clear();
    RunAndWait([&] { w.OnUpload(); });
    // Only the connect check's get ran; nothing was erased or flashed and step 2 stays undone.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"get"}));
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.startsWith("올릴 파일을 flashed 폴더에 보관하지 못해"));
    EXPECT_FALSE(w.StepDone(2));
}

}  // namespace
}  // namespace keyloom::testing
