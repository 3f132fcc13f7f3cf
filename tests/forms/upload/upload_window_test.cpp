/*
 * Tests the firmware upload window against a shell-script dfu-programmer placed in the temporary
 * program folder; each command's reply is set by writing an outcome file first. Each test opens
 * the window through the fixture and drives ConnectCheck, OnFileOpen (through Choose), OnUpload
 * and OnStart, waiting on commandFinished with RunAndWait. It then reads the boxes FakeDialogs
 * recorded, the step marks, the button set, _upload.log and the script's call record. The cases
 * cover the designed layout, the full flow, each check answer, files refused before anything runs,
 * lookup on a search path, an installed tool with no device, and closing while a command runs.
 */
#include "forms/upload/upload_window.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/files/normalize.h"
#include "core/upload/tool_lookup.h"
#include "forms/common/twips.h"
#include "forms/upload/upload_fixture.h"
#include "forms/upload/upload_texts.h"
#include "support/document_moments.h"

namespace keyloom::testing {
namespace {

// The kernel's name for this test process. The script writes its parent's name after "parent=", so
// a match shows the window started the tool itself, with no shell in between.
std::string OwnProcessName() {
    std::ifstream in("/proc/self/comm");
    std::string name;
    std::getline(in, name);
    return name;
}

// The colour a widget draws its text in; a step label's colour changes once that step is done.
QColor TextColour(QWidget* w) {
    return w->palette().color(QPalette::WindowText);
}

class UploadWindowTest : public UploadTest {};

// Every place is given in twips and turned into pixels with TwipsRect or TwipsToPixels before it
// is compared.
TEST_F(UploadWindowTest, LooksAsDesigned) {
    UploadWindow& w = Open();
    EXPECT_EQ(w.objectName(), "frmUpload");
    EXPECT_EQ(w.windowTitle(), "Firmware Upload");
    EXPECT_EQ(w.width(), TwipsToPixels(7710));
    // The height is only a lower bound because the log pane lies below the designed area (checked
    // at the end).
    EXPECT_GE(w.height(), TwipsToPixels(2295));
    const struct {
        const char* name;
        QRect place;
        const char* text;
    } controls[] = {
        {"lblStep_0", TwipsRect(240, 120, 7215, 375), "1. DFU & Connect Check"},
        {"lblStep_1", TwipsRect(240, 480, 7215, 375), "2. File Open"},
        {"lblFileName", TwipsRect(600, 840, 6855, 375), ""},
        {"lblStep_2", TwipsRect(240, 1200, 7215, 375), "3. Firmware Upload > Restart"},
        {"cmdConnect", TwipsRect(120, 1680, 1095, 375), "Connect"},
        {"cmdFileOpen", TwipsRect(1320, 1680, 1095, 375), "File Open"},
        {"cmdUpload", TwipsRect(2520, 1680, 1095, 375), "Upload"},
        {"cmdStart", TwipsRect(4080, 1680, 1695, 375), "Starting the keyboard"},
        {"cmdCancel", TwipsRect(6240, 1680, 1335, 375), "&Close"},
    };
    for (const auto& c : controls) {
        QWidget* widget = Child<QWidget>(c.name);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->geometry(), c.place) << c.name;
        EXPECT_FALSE(widget->accessibleName().isEmpty()) << c.name;
        // Only labels and buttons carry a text here; other widgets are checked for place and
        // accessible name alone.
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            EXPECT_EQ(label->text(), c.text);
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            EXPECT_EQ(button->text(), c.text);
        }
    }
    for (const char* step : {"lblStep_0", "lblStep_1", "lblStep_2"}) {
        EXPECT_TRUE(Child<QLabel>(step)->font().bold());
        EXPECT_EQ(Child<QLabel>(step)->font().pointSizeF(), 9.75);
        EXPECT_EQ(TextColour(Child<QLabel>(step)), QColor(0xF4, 0xF7, 0xFC)) << step;
    }
    EXPECT_EQ(TextColour(Child<QLabel>("lblFileName")), QColor(255, 255, 128));
    EXPECT_EQ(Child<QPushButton>("cmdStart")->palette().color(QPalette::Button),
              QColor(0xA0, 0xA0, 0xA0));
    auto* log = Child<QPlainTextEdit>("txtLog");
    EXPECT_TRUE(log->isReadOnly());
    // The read-only log pane starts at or below the designed 2295-twip height, so the window grows
    // past it.
    EXPECT_GE(log->y(), TwipsToPixels(2295));
}

// The tool's first answer with or without blanks around it; then a file whose name holds
// blanks, quotes and shell characters is flashed and the keyboard started.
class UploadFlowTest : public UploadTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UploadFlowTest, CheckChooseUploadAndStart) {
    PlaceFakeTool();
    // "found" answers the check with the plain version line, "blanks" with the same line padded by
    // spaces; both must count as a found bootloader.
    Outcome(GetParam());
    // Quotes, blanks, "&", ";" and "$(...)" pass through unchanged only if the name reaches the
    // tool as one element of the argument vector and never through a shell.
    const std::string name = "my firm'ware \"v2\" & more; $(touch pwned).hex";
    WriteFirmware(name);
    UploadWindow& w = Open();

    RunAndWait([&] { w.ConnectCheck(); });
    EXPECT_TRUE(m_dialogs.shown.empty()) << Messages().join('|').toStdString();
    EXPECT_TRUE(w.StepDone(0));
    EXPECT_EQ(TextColour(Child<QLabel>("lblStep_0")), QColor(255, 255, 0));
    EXPECT_EQ(w.buttons(), (UploadWindow::Buttons{true, true, false, true}));
    // The log holds exactly what the tool wrote.
    EXPECT_EQ(Log().trimmed(), "Bootloader Version: 0x00 (0)");

    Choose(QString::fromStdString(name));
    EXPECT_EQ(Child<QLabel>("lblFileName")->text().toStdString(), name);
    // Choosing in the window leaves MainState's file name as it was, here empty.
    EXPECT_EQ(m_state.currentFileName(), "");  // the choice stays the window's
    EXPECT_TRUE(w.StepDone(1));
    EXPECT_TRUE(Child<QLabel>("lblFileInfo")->toolTip().contains("Yrk Custom, Tessit Custom"));
    // The size shown is compared with the file's byte count on disk.
    EXPECT_TRUE(Child<QLabel>("lblFileInfo")
                    ->toolTip()
                    .contains(QString::number(m_folder.Read(name).size()) + " bytes"));

    RunAndWait([&] { w.OnUpload(); });
    // Upload adds erase, flash and reset after the check's "get", in that order, and makes no
    // other call.
    EXPECT_EQ(Commands(), (std::vector<std::string>{"get", "erase", "flash", "reset"}));
    const auto calls = Calls();
    // The third call is the flash: run in the program folder, started by this process, with the
    // file name as its own last argument.
    EXPECT_EQ(calls[2], (std::vector<std::string>{"call flash", "cwd=" + m_folder.path().string(),
                                                  "parent=" + OwnProcessName(), "arg=atmega32u4",
                                                  "arg=flash", "arg=" + name}));
    // No file named pwned means the "$(touch pwned)" in the name was never expanded.
    EXPECT_FALSE(std::filesystem::exists(m_folder / "pwned"));
    EXPECT_TRUE(w.StepDone(2));
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.Last().text, "Firmware upload process completed");
    EXPECT_EQ(m_dialogs.Last().title, "Firmware Upload");
    EXPECT_EQ(m_dialogs.Last().icon, DialogIcon::Information);
    EXPECT_EQ(w.buttons(), (UploadWindow::Buttons{true, false, false, false}));
    // The log goes on after the check with each command and both of its streams, as they came.
    const QString log = Log();
    // Each piece is looked for after the end of the one before, so a misordered log fails. The
    // script writes "Checking memory" to stdout, sleeps, then writes "Programming" to stderr, so
    // this also checks that both streams are kept in arrival order.
    const QStringList order{"Bootloader Version: 0x00 (0)",
                            "> dfu-programmer atmega32u4 erase",
                            "Erasing flash...",
                            "Success",
                            "> dfu-programmer atmega32u4 flash",
                            "Checking memory from 0x0 to 0x6FFF...  Empty.",
                            "Programming 0x7000 bytes...  Success",
                            "> dfu-programmer atmega32u4 reset"};
    qsizetype at = 0;
    for (const QString& piece : order) {
        const qsizetype found = log.indexOf(piece, at);
        EXPECT_GE(found, 0) << piece.toStdString() << " missing in order in\n" << log.toStdString();
        // On a miss, at stays where it was, so every later piece is still searched and each
        // missing one is reported.
        if (found >= 0) at = found + piece.size();
    }
    // The pane showed the same as it came.
    const QString pane = Child<QPlainTextEdit>("txtLog")->toPlainText();
    for (const char* piece :
         {"3-1. erase flash...", "3-2. firmware write...", "Programming 0x7000 bytes...  Success",
          "3-3. restart device...", "Firmware upload done."})
        EXPECT_TRUE(pane.contains(piece)) << piece;

    // Every button is forced on again, since the upload left most of them off.
    w.SetButtons({true, true, true, true});
    RunAndWait([&] { w.OnStart(); });
    EXPECT_EQ(Commands().back(), "start");
    EXPECT_EQ(w.buttons(), (UploadWindow::Buttons{true, false, false, true}));
}

INSTANTIATE_TEST_SUITE_P(Answers, UploadFlowTest, ::testing::Values("found", "blanks"));

// What each answer of the connection check leaves behind.
struct CheckCase {
    const char* outcome;
    QString message;  // the box's text begins with this; empty: no box
    QString title;
    // For both cases below this is false: step 0 keeps the done mark from the first check even
    // though the second one failed.
    bool stepPendingAfterFound;  // step 1 turns pending (it was done before)
    QString logHolds;
};

class UploadCheckTest : public UploadTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(UploadCheckTest, AnswerDecides) {
    const CheckCase& c = GetParam();
    PlaceFakeTool();
    UploadOptions options;
    // Long enough for the stand-in tool to start on a loaded machine; only "hang" waits it out.
    options.checkTimeoutMs = 2000;
    UploadWindow& w = Open(std::move(options));
    Outcome("found");
    // A first check that succeeds marks step 0 done, so each case shows what a failing second
    // check changes.
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_TRUE(w.StepDone(0));

    Outcome(c.outcome);
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u) << Messages().join('|').toStdString();
    EXPECT_TRUE(m_dialogs.Last().text.startsWith(c.message)) << m_dialogs.Last().text.toStdString();
    EXPECT_EQ(m_dialogs.Last().title, c.title);
    EXPECT_EQ(m_dialogs.Last().icon, DialogIcon::Exclamation);
    EXPECT_EQ(w.StepDone(0), !c.stepPendingAfterFound);
    EXPECT_FALSE(w.buttons().start);
    // An empty logHolds matches any log.
    EXPECT_TRUE(Log().contains(c.logHolds)) << Log().toStdString();
    // After "hang", the 2000 ms timeout has ended the tool, so the window is idle again.
    EXPECT_FALSE(w.IsBusy());
}

INSTANTIATE_TEST_SUITE_P(
    Answers, UploadCheckTest,
    // The answers of a real tool over a simulated chip: upload_simulated_chip_test.cpp.
    ::testing::Values(CheckCase{"empty", "Check Atmel USB driver", "Program check", false, ""},
                      CheckCase{"hang",
                                "dfu-programmer gave no answer to the connection check within 2 seconds",
                                "Program check", false, ""}),
    [](const auto& info) { return std::string(info.param.outcome); });

TEST_F(UploadWindowTest, PermissionProblemsSayHowToInstallTheRule) {
    PlaceFakeTool();
    // The script answers "get" with a LIBUSB_ERROR_ACCESS line on stderr and exit status 1.
    Outcome("permission");
    UploadWindow& w = Open();
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    // The headline, a blank line, then how to install the udev rule; the pane repeats the udevadm
    // step.
    EXPECT_TRUE(m_dialogs.Last().text.startsWith("Check Atmel USB driver\r\n\r\n"));
    EXPECT_TRUE(
        m_dialogs.Last().text.contains("/usr/lib/udev/rules.d/60-keyloom-atmega32u4-dfu.rules"));
    EXPECT_TRUE(Child<QPlainTextEdit>("txtLog")->toPlainText().contains("udevadm"));

    // The tool says only "no device present" when it may not open the device; the device list
    // tells.
    m_dialogs.shown.clear();
    Outcome("nodevice");
    UploadOptions denied;
    // Here the probe's Denied answer, not the tool's "no device present", is what brings in the
    // rule advice.
    denied.probeDevice = [] { return DfuDeviceAccess::Denied; };
    // Opening again replaces m_upload, which destroys the first window.
    UploadWindow& again = Open(std::move(denied));
    RunAndWait([&] { again.ConnectCheck(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.startsWith("Can not find the device\r\n\r\n"));
    EXPECT_TRUE(m_dialogs.Last().text.contains("60-keyloom-atmega32u4-dfu.rules"));
}

// A file that cannot be flashed is refused as it is chosen: step 2 stays not done, Upload stays
// off, and the reason shows in a message and beside the name. Upload itself checks again.
TEST_F(UploadWindowTest, FilesThatCannotBeFlashedAreRefusedBeforeAnythingRuns) {
    PlaceFakeTool();
    Outcome("found");
    WriteFirmware("-rf.hex");
    WriteFirmware("STDIN");
    WriteFirmware("good.hex");
    std::string text = m_folder.Read("-rf.hex");
    m_folder.Write("damaged.hex", text.replace(text.find(":10"), 11, ":10000000FF"));
    // A single 16-byte record at address 0x7000, then the end record.
    m_folder.Write("bootloader.hex",
                   ":10700000FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF90\r\n:00000001FF\r\n");
    // A template image without the maker's code that WriteFirmware adds.
    m_folder.Write("made-here.hex", ImageText(TemplateOf("gorsk")));
    // AVR programs that are no keyboard firmware, built with avr-gcc (tests/data/avr): valid HEX
    // below 0x7000, as the compiler wrote it and in the editor's line layout.
    const auto avr = [](const char* name) {
        // Read as raw bytes, so the compiler's own layout reaches the window unchanged.
        std::ifstream in(std::filesystem::path(KEYLOOM_SOURCE_ROOT) / "tests/data/avr" / name,
                         std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    m_folder.Write("blink.hex", avr("blink.hex"));
    FirmwareImage padded;
    NormalizeReport report;
    // padded.hex is normalized and written back in the editor's line layout, so one program is
    // tried in both layouts.
    ASSERT_TRUE(NormalizeHexText(avr("padded.hex"), "padded.hex", padded, report).ok());
    m_folder.Write("padded.hex", ImageText(padded));
    const struct {
        const char* file;
        const char* says;
    } cases[] = {
        {"-rf.hex", "starts with \"-\""},
        {"STDIN", "standard input"},
        {"damaged.hex", "line 1"},
        {"bootloader.hex", "0x7000"},
        {"blink.hex", "not a firmware image of this editor"},
        {"padded.hex", "resembles Tessit v1.9a"},
        {"made-here.hex", "대체 템플릿"},
    };
    UploadWindow& w = Open();
    RunAndWait([&] { w.ConnectCheck(); });
    // Each case first chooses good.hex so that Upload is on; the bad file must then turn it off,
    // not merely find it off.
    for (const auto& c : cases) {
        Choose("good.hex");
        ASSERT_TRUE(w.buttons().upload);
        m_dialogs.shown.clear();
        Choose(QString::fromUtf8(c.file));
        EXPECT_FALSE(w.StepDone(1)) << c.file;
        EXPECT_FALSE(w.buttons().upload) << c.file;
        EXPECT_FALSE(Child<QPushButton>("cmdUpload")->isEnabled()) << c.file;
        EXPECT_TRUE(Child<QLabel>("lblFileInfo")->toolTip().contains(c.says)) << c.file;
        ASSERT_EQ(m_dialogs.shown.size(), 1u) << c.file;
        EXPECT_TRUE(m_dialogs.Last().text.contains(c.says)) << m_dialogs.Last().text.toStdString();
        EXPECT_EQ(m_dialogs.Last().title, "Firmware Upload");
        m_dialogs.shown.clear();
        RunAndWait([&] { w.OnUpload(); });
        // Only the check's "get" is recorded: neither the refused choice nor Upload ran the tool.
        EXPECT_EQ(Commands(), (std::vector<std::string>{"get"})) << c.file;
        ASSERT_EQ(m_dialogs.shown.size(), 1u) << c.file;
        EXPECT_TRUE(m_dialogs.Last().text.contains(c.says)) << m_dialogs.Last().text.toStdString();
        EXPECT_FALSE(w.StepDone(2));
    }
    // The stand-in says what it is beside its name, and what to do in the message.
    EXPECT_TRUE(Child<QLabel>("lblFileInfo")->toolTip().contains("대체 코드"));
    EXPECT_TRUE(m_dialogs.Last().text.contains("templates"));

    // A good file that goes bad after it was chosen is caught at Upload.
    Choose("good.hex");
    // The chosen file is overwritten with a template lacking the maker's code. Upload reads it
    // again, refuses it, and clears step index 1.
    m_folder.Write("good.hex", ImageText(TemplateOf("gorsk")));
    m_dialogs.shown.clear();
    RunAndWait([&] { w.OnUpload(); });
    EXPECT_EQ(Commands(), (std::vector<std::string>{"get"}));
    EXPECT_FALSE(w.StepDone(1));
    EXPECT_FALSE(w.buttons().upload);
}

// A check again keeps the file chosen in the window; the document's name is untouched.
TEST_F(UploadWindowTest, ARecheckKeepsTheWindowsOwnChoice) {
    PlaceFakeTool();
    Outcome("found");
    WriteFirmware("doc.hex");
    WriteFirmware("b.hex");
    testing::SetFileName(m_state, "doc.hex");
    UploadWindow& w = Open();
    RunAndWait([&] { w.ConnectCheck(); });
    // With no choice of its own, the check offers the document's file.
    EXPECT_EQ(w.fileName(), "doc.hex");
    Choose("b.hex");
    // After a choice in the window, a second check keeps b.hex instead of returning to doc.hex.
    RunAndWait([&] { w.ConnectCheck(); });
    EXPECT_EQ(w.fileName(), "b.hex");
    EXPECT_EQ(Child<QLabel>("lblFileName")->text(), "b.hex");
    EXPECT_TRUE(w.StepDone(1));
    EXPECT_EQ(m_state.currentFileName(), "doc.hex");
}

// The document's file is offered at the check, and refused the same way when it is a stand-in.
TEST_F(UploadWindowTest, TheDocumentsStandInFileIsNotOfferedForUpload) {
    PlaceFakeTool();
    Outcome("found");
    // A template image without the maker's code, set as the document's file.
    m_folder.Write("new.hex", ImageText(TemplateOf("tessit")));
    testing::SetFileName(m_state, "new.hex");
    UploadWindow& w = Open();
    RunAndWait([&] { w.ConnectCheck(); });
    EXPECT_EQ(w.fileName(), "new.hex");
    // The offered file goes through the same refusal as a chosen one: step index 1 stays not done
    // and Upload stays off.
    EXPECT_FALSE(w.StepDone(1));
    EXPECT_FALSE(Child<QPushButton>("cmdUpload")->isEnabled());
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_TRUE(m_dialogs.Last().text.contains("대체 템플릿"));
}

TEST_F(UploadWindowTest, MissingToolLeavesOnlyCloseUsable) {
    UploadWindow& w = Open();
    // No tool was placed and the search path is empty, so the lookup fails before anything starts.
    // All buttons are turned on first to show that the failure turns Connect and Start off while
    // Close stays usable.
    w.SetButtons({true, true, true, true});
    w.ConnectCheck();
    EXPECT_FALSE(w.IsBusy());
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    // The headline, then how to get the tool.
    EXPECT_TRUE(m_dialogs.Last().text.startsWith("DFU Programmer not found\r\n"));
    EXPECT_TRUE(m_dialogs.Last().text.contains("apt install dfu-programmer"));
    EXPECT_TRUE(m_dialogs.Last().text.contains("README"));
    EXPECT_EQ(m_dialogs.Last().title, "Program check");
    EXPECT_EQ(m_dialogs.Last().icon, DialogIcon::Exclamation);
    EXPECT_FALSE(Child<QPushButton>("cmdConnect")->isEnabled());
    EXPECT_FALSE(Child<QPushButton>("cmdStart")->isEnabled());
    EXPECT_TRUE(Child<QPushButton>("cmdCancel")->isEnabled());
}

TEST_F(UploadWindowTest, TheToolOnThePathServesWhenTheProgramFolderHasNone) {
    TempFolder bin;
    bin.Write("dfu-programmer", kFakeDfuProgrammer);
    ::chmod((bin / "dfu-programmer").c_str(), 0755);
    // The outcome file sits beside the script, because the script reads it from its own folder.
    bin.Write("fake-dfu.outcome", "nodevice");
    UploadOptions options;
    // A relative entry comes first in the search path; the tool is still found in the absolute
    // folder after it.
    options.searchPath = [&] { return "relative:" + bin.path().string(); };
    UploadWindow& w = Open(std::move(options));
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.Last().text, "Can not find the device");
    // It still works in the program's folder and writes its log there.
    EXPECT_TRUE(bin.Read("fake-dfu.calls").find("cwd=" + m_folder.path().string()) !=
                std::string::npos);
    EXPECT_TRUE(Log().contains("no device present"));
}

TEST_F(UploadWindowTest, RealToolReportsNoDevice) {
    const std::string path = qEnvironmentVariable("PATH").toStdString();
    if (!FindDfuProgrammer({}, path)) GTEST_SKIP() << "dfu-programmer is not installed";
    // Runs only when the probe reports NotFound or Unknown; any other answer means a device could
    // be found.
    if (const DfuDeviceAccess d = ProbeDfuDevice();
        d != DfuDeviceAccess::NotFound && d != DfuDeviceAccess::Unknown)
        GTEST_SKIP() << "a DFU device is plugged in";
    UploadOptions options;
    options.searchPath = [path] { return path; };
    UploadWindow& w = Open(std::move(options));
    RunAndWait([&] { w.ConnectCheck(); });
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.Last().text, "Can not find the device");
    EXPECT_EQ(m_dialogs.Last().title, "Connect");
    // The installed tool's exact stderr line is all the log holds.
    EXPECT_EQ(Log(), "dfu-programmer: no device present.\n");
    EXPECT_FALSE(w.StepDone(0));
}

TEST_F(UploadWindowTest, CloseWhileRunningAsksThenStopsTheTool) {
    PlaceFakeTool();
    Outcome("hang");
    UploadOptions options;
    // A 60 s timeout outlasts the test, so only Close can end the hanging check.
    options.checkTimeoutMs = 60000;
    UploadWindow& w = Open(std::move(options));
    w.show();
    QSignalSpy finished(&w, &UploadWindow::commandFinished);
    w.ConnectCheck();
    ASSERT_TRUE(w.IsBusy());
    for (const char* name : {"cmdConnect", "cmdFileOpen", "cmdUpload", "cmdStart"})
        EXPECT_FALSE(Child<QPushButton>(name)->isEnabled()) << name;
    EXPECT_TRUE(Child<QPushButton>("cmdCancel")->isEnabled());

    // Answering No to the question leaves the tool running and the window open.
    m_dialogs.Answer(DialogAnswer::No);
    Child<QPushButton>("cmdCancel")->click();
    EXPECT_TRUE(w.IsBusy());
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(m_dialogs.Last().buttons, DialogButtons::YesNo);
    EXPECT_EQ(m_dialogs.Last().defaultButton, DialogAnswer::No);

    m_dialogs.Answer(DialogAnswer::Yes);
    Child<QPushButton>("cmdCancel")->click();
    // The signal may already have fired during the click, so the count is checked before waiting.
    ASSERT_TRUE(finished.count() > 0 || finished.wait(10000));
    EXPECT_FALSE(w.IsBusy());
    EXPECT_TRUE(w.isVisible());
    // A command stopped by Close shows no failure box of its own.
    EXPECT_EQ(m_dialogs.shown.size(), 2u);  // the two questions, nothing else
    EXPECT_TRUE(Child<QPushButton>("cmdConnect")->isEnabled());
    // The stopped check never answered, so step 0 stays not done.
    EXPECT_FALSE(w.StepDone(0));

    // Idle, Close closes.
    Child<QPushButton>("cmdCancel")->click();
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
}  // namespace keyloom::testing
