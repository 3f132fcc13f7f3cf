/*
 * Runs a table of upload window outcomes and checks which of the four buttons Connect, File Open,
 * Upload and Start each leaves enabled, and which box, if any, it shows. Each ButtonRow may
 * prepare the window, then acts. Every row runs twice, once with all four buttons enabled
 * beforehand and once with all disabled, so B::Same is checked against both. The window runs the
 * tool through a FakeProcessRunner whose queued plans answer its commands in turn, with a short
 * check timeout so a hanging tool ends quickly. A last test checks the buttons before any check.
 */
#include <gtest/gtest.h>

#include <QPushButton>

#include "forms/upload/upload_fixture.h"
#include "forms/upload/upload_texts.h"
#include "platform/fake_process_runner.h"
#include "support/document_moments.h"

namespace keyloom::testing {
namespace {

// A button after an outcome: enabled, disabled, or as it was before.
enum class B { On, Off, Same };

// One table row; its name becomes the test name, so each must be unique and made of characters a
// test name allows.
struct ButtonRow {
    const char* name;
    // Brings the window to where the outcome can happen (before the buttons are set).
    void (*prepare)(class UploadButtonsTest&);
    // Produces the outcome.
    void (*act)(class UploadButtonsTest&);
    // B::Same means the button kept the value SetButtons gave it just before act.
    std::array<B, 4> expected;  // Connect, File Open, Upload, Start
    QString message = {};       // the box's text begins with this; empty: no box
    QString title = {};
    // Checked only when message is set; Exclamation unless a row says otherwise.
    DialogIcon icon = DialogIcon::Exclamation;
};

class UploadButtonsTest : public UploadTest, public ::testing::WithParamInterface<ButtonRow> {
  public:
    // m_runner is set when the window calls makeRunner, and Plan dereferences it, so rows queue
    // plans only in act, after this has run.
    void SetUpWindow() {
        PlaceFakeTool();  // found by the lookup, never run: the fake runner plays the tool
        UploadOptions options;
        // Short enough that a Hangs plan ends the check as a timeout quickly.
        options.checkTimeoutMs = 50;
        options.makeRunner = [this] {
            auto runner = std::make_unique<FakeProcessRunner>();
            m_runner = runner.get();
            return runner;
        };
        Open(std::move(options));
    }
    // Plans are queued in order, each answering the next command the window runs.
    void Plan(FakeProcessRunner::Plan plan) { m_runner->plans.push_back(std::move(plan)); }
    UploadWindow& W() { return *m_upload; }
    void Check() {
        RunAndWait([this] { W().ConnectCheck(); });
    }
    void ChooseFile(const char* name) { Choose(QString::fromUtf8(name)); }
    void PlaceFile(const char* name) { WriteFirmware(name); }
    // Exit 0 with this first line counts as finding the device; OtherFirstLine shows that a
    // different version line does not.
    void Found() { Plan(FakeProcessRunner::Exits(0, "Bootloader Version: 0x00 (0)\n")); }

    FakeProcessRunner* m_runner = nullptr;
};

using T = UploadButtonsTest;
using R = FakeProcessRunner;

TEST_P(UploadButtonsTest, OutcomeLeavesTheButtonsAsTheTableSays) {
    const ButtonRow& row = GetParam();
    // A fresh window per pass, so one pass cannot leave state for the other.
    for (const bool start : {true, false}) {
        SCOPED_TRACE(start ? "all enabled before" : "all disabled before");
        SetUpWindow();
        if (row.prepare) row.prepare(*this);
        // Buttons are forced after prepare, so prepare's own effect on them does not count.
        W().SetButtons({start, start, start, start});
        // Boxes from prepare are dropped; only a box from act is checked.
        m_dialogs.shown.clear();
        row.act(*this);
        ASSERT_FALSE(W().IsBusy());
        const UploadWindow::Buttons b = W().buttons();
        // Both buttons() and the widgets' enabled state are checked, so the two must agree.
        const std::array<bool, 4> now{b.connect, b.fileOpen, b.upload, b.start};
        static const char* const names[4] = {"cmdConnect", "cmdFileOpen", "cmdUpload", "cmdStart"};
        for (size_t i = 0; i < 4; ++i) {
            const bool want = row.expected[i] == B::Same ? start : row.expected[i] == B::On;
            EXPECT_EQ(now[i], want) << names[i];
            EXPECT_EQ(Child<QPushButton>(names[i])->isEnabled(), want) << names[i];
        }
        if (row.message.isEmpty()) {
            EXPECT_TRUE(m_dialogs.shown.empty()) << Messages().join('|').toStdString();
        } else {
            ASSERT_EQ(m_dialogs.shown.size(), 1u);
            EXPECT_TRUE(m_dialogs.Last().text.startsWith(row.message))
                << m_dialogs.Last().text.toStdString();
            EXPECT_EQ(m_dialogs.Last().title, row.title);
            EXPECT_EQ(m_dialogs.Last().icon, row.icon);
        }
    }
}

const QString kToolMissing = QStringLiteral("DFU Programmer not found");
const QString kCheckDriver = QStringLiteral("Check Atmel USB driver");
const QString kProgramCheck = QStringLiteral("Program check");
const QString kFileMissing = QStringLiteral("can not find the file.");

INSTANTIATE_TEST_SUITE_P(
    Outcomes, UploadButtonsTest,
    ::testing::
        Values(
            ButtonRow{"ToolMissing",
                      [](T& t) { std::filesystem::remove(t.m_folder / "dfu-programmer"); },
                      [](T& t) { t.W().ConnectCheck(); },
                      {B::Off, B::Same, B::Same, B::Off},
                      kToolMissing,
                      kProgramCheck},
            ButtonRow{"CheckCannotRun",
                      nullptr,
                      [](T& t) {
                          // A tool that cannot start is treated as missing: Connect and Start go
                          // off.
                          t.Plan(R::CannotStart());
                          t.Check();
                      },
                      {B::Off, B::Same, B::Same, B::Off},
                      kToolMissing,
                      kProgramCheck},
            ButtonRow{"EmptyLog",
                      nullptr,
                      [](T& t) {
                          // Exit 0 with no output at all asks for the driver check and leaves
                          // Connect on.
                          t.Plan(R::Exits(0));
                          t.Check();
                      },
                      {B::On, B::Same, B::Same, B::Off},
                      kCheckDriver,
                      kProgramCheck},
            ButtonRow{"CheckTimedOut",
                      nullptr,
                      [](T& t) {
                          // A tool that never answers ends at the 50 ms timeout with its own box.
                          t.Plan(R::Hangs());
                          t.Check();
                      },
                      {B::On, B::Same, B::Same, B::Off},
                      "dfu-programmer gave no answer",
                      kProgramCheck},
            ButtonRow{"OtherFirstLine",
                      nullptr,
                      [](T& t) {
                          // A different bootloader line also fails the check, turning File Open
                          // off as well.
                          t.Plan(R::Exits(0, "Bootloader Version: 0x02 (2)\n"));
                          t.Check();
                      },
                      {B::On, B::Off, B::Same, B::Off},
                      kCheckDriver,
                      kProgramCheck},
            ButtonRow{"NoDevice",
                      nullptr,
                      [](T& t) {
                          // Exit 1 with a no-device message turns File Open and Start off, leaving
                          // Connect and Upload as they were.
                          t.Plan(R::Exits(1, {}, "dfu-programmer: no device present.\n"));
                          t.Check();
                      },
                      {B::Same, B::Off, B::Same, B::Off},
                      "Can not find the device",
                      "Connect"},
            ButtonRow{"FoundWithCurrentFile",
                      [](T& t) {
                          // The current file exists, so finding the device enables File Open,
                          // Upload and Start with no box.
                          t.PlaceFile("a.hex");
                          testing::SetFileName(t.m_state, "a.hex");
                      },
                      [](T& t) {
                          t.Found();
                          t.Check();
                      },
                      {B::Same, B::On, B::On, B::On}},
            ButtonRow{"FoundWithCurrentFileMissing",
                      [](T& t) { testing::SetFileName(t.m_state, "gone.hex"); },
                      [](T& t) {
                          // The current file is gone, so Upload goes off and the file-missing box
                          // is shown.
                          t.Found();
                          t.Check();
                      },
                      {B::Same, B::On, B::Off, B::On},
                      kFileMissing,
                      "Open file"},
            ButtonRow{"FoundWithoutCurrentFile",
                      nullptr,
                      [](T& t) {
                          t.Found();
                          t.Check();
                      },
                      {B::Same, B::On, B::Same, B::On}},
            ButtonRow{"FileChosen",
                      [](T& t) { t.PlaceFile("a.hex"); },
                      [](T& t) { t.ChooseFile("a.hex"); },
                      {B::Same, B::Same, B::On, B::Same}},
            ButtonRow{"FileChoiceCancelled",
                      nullptr,
                      [](T& t) { t.ChooseFile(""); },
                      {B::Same, B::Same, B::Off, B::Same}},
            ButtonRow{"FileChosenMissing",
                      nullptr,
                      [](T& t) { t.ChooseFile("gone.hex"); },
                      {B::Same, B::Same, B::Off, B::Same},
                      kFileMissing,
                      "Open file"},
            ButtonRow{"UploadCompleted",
                      [](T& t) {
                          // No plan is queued yet the upload completes, so the runner's unplanned
                          // answer counts as success; afterwards only Connect keeps its value and
                          // an Information box is shown.
                          t.PlaceFile("a.hex");
                          t.ChooseFile("a.hex");
                      },
                      [](T& t) { t.RunAndWait([&] { t.W().OnUpload(); }); },
                      {B::Same, B::Off, B::Off, B::Off},
                      "Firmware upload process completed",
                      "Firmware Upload",
                      DialogIcon::Information},
            ButtonRow{"UploadFailed",
                      [](T& t) {
                          t.PlaceFile("a.hex");
                          t.ChooseFile("a.hex");
                      },
                      [](T& t) {
                          // The first queued command succeeds and the second fails; the box names
                          // step 3-2 and every button keeps its value.
                          t.Plan(R::Exits(0));
                          t.Plan(R::Exits(1, {}, "Error while flashing.\n"));
                          t.RunAndWait([&] { t.W().OnUpload(); });
                      },
                      {B::Same, B::Same, B::Same, B::Same},
                      "The firmware upload failed at 3-2. firmware write",
                      "Firmware Upload"},
            ButtonRow{"KeyboardStarted",
                      nullptr,
                      [](T& t) { t.RunAndWait([&] { t.W().OnStart(); }); },
                      {B::Same, B::Off, B::Off, B::Same}},
            ButtonRow{
                "KeyboardStartFailed",
                nullptr,
                [](T& t) {
                    // A failed start keeps every button as it was and quotes exit code 1 in the
                    // box.
                    t.Plan(R::Exits(1, {}, "dfu-programmer: no device present.\n"));
                    t.RunAndWait([&] { t.W().OnStart(); });
                },
                {B::Same, B::Same, B::Same, B::Same},
                "Starting the keyboard failed: dfu-programmer ended with exit code 1",
                "Starting the keyboard"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UploadTest, BeforeTheCheckOnlyConnectAndCloseAreEnabled) {
    UploadWindow& w = Open();
    // Before any check only Connect is on among the four, Close is also enabled, and none of the
    // three steps is done.
    EXPECT_EQ(w.buttons(), (UploadWindow::Buttons{true, false, false, false}));
    for (const char* name : {"cmdFileOpen", "cmdUpload", "cmdStart"})
        EXPECT_FALSE(Child<QPushButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(Child<QPushButton>("cmdConnect")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("cmdCancel")->isEnabled());
    for (int step = 0; step < 3; ++step) EXPECT_FALSE(w.StepDone(step));
}

}  // namespace
}  // namespace keyloom::testing
