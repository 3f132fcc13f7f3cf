/*
 * Tests the Firmware upload menu command of the main window. The fixture attaches tool commands
 * whose process-runner factory counts each call, then triggers the mnuFirmwareUpload action. When
 * keymap edits are unsaved, the command asks first. A No stops it before any runner is made; a Yes
 * opens the modal upload window, which checks the connection at once and stops the main window's
 * status timer until it closes. The last test drives the window directly to show that its file
 * choice never renames the document.
 */
#include "forms/upload/upload_command.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTimer>

#include "forms/main/tool_commands.h"
#include "forms/upload/upload_fixture.h"
#include "platform/fake_process_runner.h"
#include "support/document_flags.h"
#include "support/document_moments.h"

namespace keyloom::testing {
namespace {

const QString kDiscardQuestion = QStringLiteral("변경된 내용이 있습니다!\r\n진행하시겠습니까?");

class FirmwareUploadMenuTest : public UploadTest {
  protected:
    void SetUp() override {
        UploadTest::SetUp();
        PlaceFakeTool();  // found, never run: the fake runner plays it
        ToolServices services;
        // The factory is called once for each upload window the command builds, so m_runners is 0
        // after a declined question and 1 after one opened window.
        services.processRunner = [this] {
            ++m_runners;
            return std::make_unique<FakeProcessRunner>();
        };
        AttachToolCommands(*m_main, std::move(services));
        m_main->show();
        // Started here so the second test can see the open window stop it and the closed window
        // leave it running again.
        m_main->statusTimer()->start();
    }
    void Trigger() {
        QAction* a = m_main->action(QStringLiteral("mnuFirmwareUpload"));
        ASSERT_NE(a, nullptr);
        a->trigger();
    }

    int m_runners = 0;
};

TEST_F(FirmwareUploadMenuTest, DecliningTheQuestionOpensNothing) {
    SetKeymapDirty(m_state, true);
    m_dialogs.Answer(DialogAnswer::No);
    Trigger();
    ASSERT_EQ(m_dialogs.shown.size(), 1u);
    EXPECT_EQ(m_dialogs.Last().text, kDiscardQuestion);
    EXPECT_EQ(m_dialogs.Last().title, "Firmware upload");
    EXPECT_EQ(m_dialogs.Last().defaultButton, DialogAnswer::No);
    EXPECT_EQ(m_runners, 0);
    EXPECT_TRUE(m_state.keymapDirty());
}

TEST_F(FirmwareUploadMenuTest, OpensTheModalWindowWhichChecksAtOnceAndKeepsTheEditsUnsaved) {
    SetKeymapDirty(m_state, true);
    m_dialogs.Answer(DialogAnswer::Yes);
    bool sawWindow = false;
    bool refreshPaused = false;
    // Trigger() blocks inside the modal window's own event loop, so this timer polls from within
    // it; it acts only once the window is shown, idle, and the check's box (the second one) has
    // appeared.
    QTimer closer;
    // Closes the window once its connection check has answered.
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* w = m_main->findChild<UploadWindow*>();
        if (!w || !w->isVisible() || w->IsBusy() || m_dialogs.shown.size() < 2) return;
        sawWindow = w->isModal();
        refreshPaused = !m_main->statusTimer()->isActive();
        w->findChild<QPushButton*>(QStringLiteral("cmdCancel"))->click();
    });
    closer.start(10);
    Trigger();
    closer.stop();
    EXPECT_TRUE(sawWindow);
    EXPECT_TRUE(refreshPaused);
    EXPECT_TRUE(m_main->statusTimer()->isActive());
    EXPECT_EQ(m_runners, 1);
    ASSERT_EQ(m_dialogs.shown.size(), 2u);
    EXPECT_EQ(m_dialogs.shown[0].title, "Firmware upload");
    // The fake runner's check ends without output.
    EXPECT_EQ(m_dialogs.shown[1].text, "Check Atmel USB driver");
    // Flashing a file from disk replaced nothing in the editor: its edits still count unsaved.
    EXPECT_TRUE(m_state.keymapDirty());
    // Closing destroys the window rather than hiding it.
    EXPECT_EQ(m_main->findChild<UploadWindow*>(), nullptr);
}

// The file chosen in the window stays the window's: the document keeps its own name (File >
// Export proposes it, the "File : " box shows it).
TEST_F(FirmwareUploadMenuTest, FileOpenAsksAndKeepsItsChoiceToItself) {
    WriteFirmware("b.hex");
    WriteFirmware("doc.hex");
    testing::SetFileName(m_state, "doc.hex");
    UploadWindow& w = Open();
    // The edits turn unsaved only after the window is open, so it is OnFileOpen that faces them.
    SetKeymapDirty(m_state, true);
    SetMacroDirty(m_state, true);
    m_dialogs.Answer(DialogAnswer::No);
    Choose("b.hex");
    // A No ends OnFileOpen before the chooser is asked, so the "b.hex" queued by Choose stays
    // queued; the one pushed below waits behind it and names the same file.
    EXPECT_EQ(m_chooser.calls, 0);
    EXPECT_EQ(m_dialogs.Last().title, "파일 열기");

    m_dialogs.Answer(DialogAnswer::Yes);
    m_chooser.names.push_back("b.hex");
    w.OnFileOpen();
    EXPECT_EQ(m_chooser.calls, 1);
    EXPECT_EQ(w.fileName(), "b.hex");
    // Step index 1 is the "2. File Open" label.
    EXPECT_TRUE(w.StepDone(1));
    EXPECT_EQ(m_state.currentFileName(), "doc.hex");
    EXPECT_TRUE(m_state.keymapDirty());
    EXPECT_TRUE(m_state.macroDirty());
}

}  // namespace
}  // namespace keyloom::testing
