// The upload window with the real dfu-programmer on PATH and the real process runner, over the
// simulated atmega32u4 bootloader (tests/support/dfusim): what lands on the chip is read back
// byte for byte, and every fault the chip plays is shown without a claim of success.

#include <gtest/gtest.h>

#include <QLabel>
#include <QProcess>
#include <QPushButton>

#include "core/files/image_file.h"
#include "core/history/kept_files.h"
#include "core/upload/tool_lookup.h"
#include "forms/upload/upload_fixture.h"
#include "support/simulated_chip.h"

namespace keyloom::testing {
namespace {

// How to flash the keyboard again after a failed erase or flash.
const QString kFlashAgain = QStringLiteral(
    "부트로더를 다시 시작한 뒤(리셋 버튼) Connect를 누르고 Upload로 파일을 다시 올리세요.");
// The firmware after a failed flash (the erase was done), and after a failed erase.
constexpr const char* kErased = "키보드의 펌웨어가 지워져 새 펌웨어를 올릴 때까지";
constexpr const char* kMaybeErased = "키보드의 펌웨어가 지워졌을 수 있습니다";
const QString kSeveral = QStringLiteral("DFU 부트로더 상태의 키보드가 두 대 이상");

class SimulatedChipTest : public UploadTest {
  public:
    void SetUp() override {
        UploadTest::SetUp();
        m_path = qEnvironmentVariable("PATH").toStdString();
        const bool tool = FindDfuProgrammer({}, m_path).has_value();
        if (!tool || !SimulatedChip::Built()) {
            const char* what = tool ? "the simulated chip is not built" : "no dfu-programmer";
            if (qEnvironmentVariableIsSet("KEYLOOM_REQUIRE_DFU_PROGRAMMER")) FAIL() << what;
            GTEST_SKIP() << what;
        }
    }
    void TearDown() override {
        UploadTest::TearDown();
        m_chip.reset();
    }

    SimulatedChip& Attach(const std::string& config = {}) {
        m_chip = std::make_unique<SimulatedChip>(config);
        return *m_chip;
    }
    // The window finds the tool on PATH; the device probe answers as told.
    UploadWindow& OpenOnPath(DfuDeviceAccess probe = DfuDeviceAccess::NotFound) {
        UploadOptions options;
        options.searchPath = [this] { return m_path; };
        options.probeDevice = [this, probe] { return m_probe.value_or(probe); };
        return Open(std::move(options));
    }
    // A firmware file whose program code is not the templates' stand-in; its bytes by address.
    std::map<uint32_t, uint8_t> WriteFlashable(const std::string& name) {
        const std::string text = ImageText(FlashableImage());
        m_folder.Write(name, text);
        return HexBytes(text);
    }
    // Every byte of the application area is the file's, or blank where the file has none;
    // the bootloader above it is as it was.
    void ExpectFlashHolds(const std::map<uint32_t, uint8_t>& file) {
        const std::string flash = m_chip->Flash();
        ASSERT_EQ(flash.size(), SimulatedChip::kFlashSize);
        int wrong = 0;
        for (uint32_t a = 0; a < SimulatedChip::kApplicationEnd; ++a) {
            const auto it = file.find(a);
            const uint8_t want = it == file.end() ? 0xFF : it->second;
            if (static_cast<uint8_t>(flash[a]) != want && ++wrong <= 5)
                ADD_FAILURE() << "at 0x" << std::hex << a << ": 0x" << +uint8_t(flash[a])
                              << " instead of 0x" << +want;
        }
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(flash.substr(SimulatedChip::kApplicationEnd),
                  m_chip->InitialFlash().substr(SimulatedChip::kApplicationEnd));
    }
    bool ApplicationBlank() const {
        return m_chip->Flash().substr(0, SimulatedChip::kApplicationEnd) ==
               std::string(SimulatedChip::kApplicationEnd, '\xFF');
    }
    // Checks the connection and chooses the file, as a user does before Upload.
    void CheckAndChoose(UploadWindow& w, const QString& name) {
        RunAndWait([&] { w.ConnectCheck(); });
        ASSERT_TRUE(w.StepDone(0)) << Messages().join('|').toStdString();
        Choose(name);
        ASSERT_TRUE(w.buttons().upload);
    }
    // The tool run by hand in the program's folder, with the test's environment.
    QByteArray RunTool(const QStringList& arguments) {
        QProcess tool;
        tool.setWorkingDirectory(QString::fromStdString(m_folder.path().string()));
        tool.start(QStringLiteral("dfu-programmer"), QStringList{"atmega32u4"} + arguments);
        EXPECT_TRUE(tool.waitForFinished(30000));
        EXPECT_EQ(tool.exitCode(), 0) << tool.readAllStandardError().toStdString();
        return tool.readAllStandardOutput();
    }

    std::string m_path;
    std::unique_ptr<SimulatedChip> m_chip;
    std::optional<DfuDeviceAccess> m_probe;
};

TEST_F(SimulatedChipTest, FlashesTheFileByteForByteAndResetEndsTheSession) {
    SimulatedChip& chip = Attach();
    const auto file = WriteFlashable("fw.hex");
    UploadWindow& w = OpenOnPath();

    RunAndWait([&] { w.ConnectCheck(); });
    EXPECT_TRUE(m_dialogs.shown.empty()) << Messages().join('|').toStdString();
    EXPECT_TRUE(w.StepDone(0));
    // The tool read the bootloader's version from the chip.
    EXPECT_EQ(Log(), "Bootloader Version: 0x00 (0)\n");
    EXPECT_NE(chip.Trace().find("read 0x0000 -> 0x00"), std::string::npos);

    Choose("fw.hex");
    // Only the program code differs from the template: the file is still the firmware it was.
    EXPECT_TRUE(Child<QLabel>("lblFileInfo")->toolTip().startsWith("Yrk Custom, Tessit Custom"))
        << Child<QLabel>("lblFileInfo")->toolTip().toStdString();
    RunAndWait([&] { w.OnUpload(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u) << Messages().join('|').toStdString();
    EXPECT_EQ(m_dialogs.Last().text, "Firmware upload process completed");
    EXPECT_TRUE(w.StepDone(2));
    ExpectFlashHolds(file);
    // What was flashed is kept in flashed/, byte for byte.
    const std::vector<KeptCopy> kept = ListKeptCopies(m_folder / "flashed");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(m_folder.Read("flashed/" + kept[0].name), m_folder.Read("fw.hex"));
    // The log holds the tool's own words after each command line.
    const QString log = Log();
    for (const char* piece :
         {"> dfu-programmer atmega32u4 erase", "> dfu-programmer atmega32u4 flash fw.hex",
          "Validating...", "bytes used", "> dfu-programmer atmega32u4 reset"})
        EXPECT_TRUE(log.contains(QString::fromUtf8(piece))) << piece << " not in\n"
                                                            << log.toStdString();

    // Reset started the application: the bootloader has left the bus.
    EXPECT_NE(chip.State().find("attached=\n"), std::string::npos) << chip.State();
    m_dialogs.shown.clear();
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.Last().text, "Can not find the device");

    // Back in its bootloader, the chip gives back what was flashed.
    chip.Attach();
    const QByteArray dump = RunTool({"dump"});
    ASSERT_EQ(dump.size(), static_cast<qsizetype>(SimulatedChip::kApplicationEnd));
    EXPECT_EQ(dump.toStdString(), chip.Flash().substr(0, SimulatedChip::kApplicationEnd));
    // A file of a real firmware's kind: none of the templates' stand-in code went with it.
    EXPECT_FALSE(dump.contains("stand-in"));
}

TEST_F(SimulatedChipTest, StartingTheKeyboardEndsTheSessionAndLeavesTheFlash) {
    SimulatedChip& chip = Attach();
    UploadWindow& w = OpenOnPath();
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_TRUE(w.buttons().start);
    RunAndWait([&] { w.OnStart(); });
    EXPECT_TRUE(m_dialogs.shown.empty()) << Messages().join('|').toStdString();
    EXPECT_NE(chip.Trace().find("the application runs"), std::string::npos);
    EXPECT_NE(chip.State().find("attached=\n"), std::string::npos) << chip.State();
    EXPECT_EQ(chip.Flash(), chip.InitialFlash());
    EXPECT_TRUE(Log().contains("> dfu-programmer atmega32u4 start"));
}

// A fault the chip plays during an upload: where the upload stops, what the tool said and what
// is left on the chip. Nothing claims success; the keyboard is said to need a new flash.
struct UploadFault {
    const char* name;
    const char* config;
    const char* step;      // "3-1. erase flash" or "3-2. firmware write"
    const char* toolSaid;  // in the message's last lines of the tool; "" when it said nothing
    bool blank;            // the application area is left blank (else partly written)
    bool flashRan;         // the flash command ran
    const char* firmware;  // what the message says of the keyboard's firmware
};

class SimulatedUploadFaultTest : public SimulatedChipTest,
                                 public ::testing::WithParamInterface<UploadFault> {};

TEST_P(SimulatedUploadFaultTest, StopsSaysWhyAndThatTheKeyboardNeedsANewFlash) {
    const UploadFault& c = GetParam();
    SimulatedChip& chip = Attach(c.config);
    const auto file = WriteFlashable("fw.hex");
    UploadWindow& w = OpenOnPath();
    CheckAndChoose(w, "fw.hex");
    const UploadWindow::Buttons before = w.buttons();

    RunAndWait([&] { w.OnUpload(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u) << Messages().join('|').toStdString();
    const QString text = m_dialogs.Last().text;
    EXPECT_EQ(m_dialogs.Last().title, "Firmware Upload");
    EXPECT_TRUE(text.startsWith(QStringLiteral("The firmware upload failed at ") + c.step))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(*c.toolSaid ? c.toolSaid : "(no output)")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.firmware))) << text.toStdString();
    EXPECT_TRUE(text.contains(kFlashAgain)) << text.toStdString();
    EXPECT_FALSE(text.contains("completed"));
    EXPECT_FALSE(w.StepDone(2));
    EXPECT_FALSE(Log().contains("Firmware upload done."));
    EXPECT_EQ(Log().contains("> dfu-programmer atmega32u4 flash"), c.flashRan);
    EXPECT_FALSE(Log().contains("> dfu-programmer atmega32u4 reset"));
    // Nothing else changes: the user may try again.
    EXPECT_EQ(w.buttons(), before);
    // The exact file and the log are kept in flashed/, marked as failed, never as flashed.
    EXPECT_TRUE(ListKeptCopies(m_folder / "flashed").empty());
    int failed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder / "flashed"))
        if (entry.path().string().ends_with(".failed.hex")) {
            ++failed;
            EXPECT_EQ(m_folder.Read("flashed/" + entry.path().filename().string()),
                      m_folder.Read("fw.hex"));
        }
    EXPECT_EQ(failed, 1);
    if (c.blank) {
        EXPECT_TRUE(ApplicationBlank());
    } else {
        EXPECT_NE(chip.Flash(), chip.InitialFlash());
        EXPECT_FALSE(ApplicationBlank());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SimulatedUploadFaultTest,
    ::testing::Values(
        // Unplugged, or reset by a key, between the erase and the flash.
        UploadFault{"VanishesAfterErase", "vanish_after=erase", "3-2. firmware write",
                    "dfu-programmer: no device present.", true, true, kErased},
        // The chip reports errWRITE for the second block of 1 KB; the first is written.
        UploadFault{"WriteErrorWhileProgramming", "write_error_at=0x0400", "3-2. firmware write",
                    "Error while flashing.", false, true, kErased},
        // The chip answers dfuDNBUSY after its erase; the tool does not wait and gives up.
        UploadFault{"BusyAfterErase", "busy=1", "3-1. erase flash", "", true, false, kMaybeErased}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedChipTest, ABusyChipTakesTheNextUploadAndASlowEraseIsWaitedFor) {
    // Busy once: the first upload fails at the erase; Upload stays usable and the second
    // upload, its erase taking a while, puts the file on the chip.
    Attach("busy=1\nerase_ms=700");
    const auto file = WriteFlashable("fw.hex");
    UploadWindow& w = OpenOnPath();
    CheckAndChoose(w, "fw.hex");
    RunAndWait([&] { w.OnUpload(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.startsWith("The firmware upload failed at 3-1."));
    ASSERT_TRUE(w.buttons().upload);

    m_dialogs.shown.clear();
    RunAndWait([&] { w.OnUpload(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u) << Messages().join('|').toStdString();
    EXPECT_EQ(m_dialogs.Last().text, "Firmware upload process completed");
    ExpectFlashHolds(file);
}

// A first check finds the chip; then the chip is changed and checked again.
struct CheckAnswer {
    const char* name;
    const char* config;  // the chip at the second check
    QString message;
    QString title;
    QString log;  // the whole log: the tool's answer
};

class SimulatedCheckTest : public SimulatedChipTest,
                           public ::testing::WithParamInterface<CheckAnswer> {};

TEST_P(SimulatedCheckTest, TheToolsAnswerDecides) {
    const CheckAnswer& c = GetParam();
    SimulatedChip& chip = Attach();
    UploadWindow& w = OpenOnPath();
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_TRUE(w.StepDone(0));

    chip.folder().Write("state", std::string(c.config) + "\n");
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u) << Messages().join('|').toStdString();
    EXPECT_EQ(m_dialogs.Last().text, c.message);
    EXPECT_EQ(m_dialogs.Last().title, c.title);
    EXPECT_EQ(m_dialogs.Last().icon, DialogIcon::Exclamation);
    EXPECT_FALSE(w.StepDone(0));
    EXPECT_FALSE(w.buttons().fileOpen);
    EXPECT_FALSE(w.buttons().start);
    EXPECT_TRUE(w.buttons().connect);
    EXPECT_EQ(Log(), c.log);
    EXPECT_EQ(chip.Flash(), chip.InitialFlash());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, SimulatedCheckTest,
    ::testing::Values(CheckAnswer{"NoDevice", "attached=", "Can not find the device", "Connect",
                                  "dfu-programmer: no device present.\n"},
                      // The tool says the same of a device it may not open.
                      CheckAnswer{"MayNotOpen", "open_error=access", "Can not find the device",
                                  "Connect", "dfu-programmer: no device present.\n"},
                      // Only version 0x00 is the bootloader the keyboards carry.
                      CheckAnswer{"OtherVersion", "bootloader_version=0x01",
                                  "Check Atmel USB driver", "Program check",
                                  "Bootloader Version: 0x01 (1)\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SimulatedChipTest, ASecondBootloaderIsRefusedAtTheCheckAndBeforeTheUpload) {
    // The tool takes whichever bootloader it finds first; the device list tells of two.
    SimulatedChip& chip = Attach("attached=1,2");
    WriteFlashable("fw.hex");
    UploadWindow& w = OpenOnPath(DfuDeviceAccess::Several);
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.startsWith(kSeveral)) << m_dialogs.Last().text.toStdString();
    EXPECT_EQ(m_dialogs.Last().title, "Connect");
    EXPECT_FALSE(w.StepDone(0));
    EXPECT_EQ(w.buttons(), (UploadWindow::Buttons{true, false, false, false}));

    // One keyboard at the check, a second one plugged in before Upload.
    m_probe = DfuDeviceAccess::NotFound;
    m_dialogs.shown.clear();
    CheckAndChoose(w, "fw.hex");
    m_probe = DfuDeviceAccess::Several;
    RunAndWait([&] { w.OnUpload(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.startsWith(kSeveral));
    EXPECT_FALSE(w.StepDone(0));
    EXPECT_FALSE(w.buttons().upload);
    EXPECT_EQ(chip.Trace().find("chip erase"), std::string::npos);
    EXPECT_EQ(chip.Flash(), chip.InitialFlash());
    EXPECT_FALSE(std::filesystem::exists(chip.folder() / "flash2.bin"));
}

TEST_F(SimulatedChipTest, AFileReachingTheBootloaderIsRefusedBeforeTheToolRuns) {
    SimulatedChip& chip = Attach();
    // The flashable image with one more record at 0x7000.
    std::string text = ImageText(FlashableImage());
    text.insert(text.rfind(":00000001FF"), ":01700000553A\r\n");
    m_folder.Write("bootloader.hex", text);
    UploadWindow& w = OpenOnPath();
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_TRUE(w.StepDone(0)) << Messages().join('|').toStdString();
    // Refused as it is chosen, and again by Upload itself.
    Choose("bootloader.hex");
    EXPECT_FALSE(w.buttons().upload);
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.contains("0x7000")) << m_dialogs.Last().text.toStdString();
    m_dialogs.shown.clear();
    RunAndWait([&] { w.OnUpload(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.contains("0x7000")) << m_dialogs.Last().text.toStdString();
    EXPECT_FALSE(Log().contains("erase"));
    EXPECT_EQ(chip.Trace().find("chip erase"), std::string::npos);
    EXPECT_EQ(chip.Flash(), chip.InitialFlash());
}

}  // namespace
}  // namespace keyloom::testing
