/*
 * LoggingDoors implements DocumentEditor, StatusControl and KeymapDisplay with no main window,
 * recording each call as a string. BeginDocumentEdit returns an Edit whose destructor logs "end",
 * so the log shows where the undo step closes relative to the other calls. The test builds the RGB
 * and Restore windows directly on these doors, clicks Apply, and compares the log with the
 * expected sequence. It also requires every queued dialog answer to have been used.
 */
#include <gtest/gtest.h>

#include <QPlainTextEdit>
#include <QPushButton>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/restore/restore_text.h"
#include "forms/fake_dialogs.h"
#include "forms/restore/restore_window.h"
#include "forms/rgb/rgb_window.h"
#include "forms/shared/document_editor.h"
#include "forms/shared/keymap_display.h"
#include "forms/shared/status_control.h"
#include "support/image_builder.h"

namespace keyloom {
namespace {

using testing::FakeDialogs;

// A tool window's doors with no main window behind them: every call is logged, an undo step
// from its beginning to its end.
class LoggingDoors final : public DocumentEditor, public StatusControl, public KeymapDisplay {
  public:
    explicit LoggingDoors(EditorState state) : m_state(std::move(state)) {}

    EditorState& state() override { return m_state; }
    // "begin" is logged now and "end" only when the caller drops the returned object, so the
    // caller's scope decides what falls inside the step.
    std::unique_ptr<DocumentEdit> BeginDocumentEdit(const QString& text) override {
        log.push_back("begin " + text.toStdString());
        return std::make_unique<Edit>(log, text.toStdString());
    }
    void RefreshStatus() override { log.push_back("RefreshStatus"); }
    std::unique_ptr<StatusPause> PauseStatus() override {
        log.push_back("PauseStatus");
        // The pause itself logs nothing, so the log shows only when a pause was asked for.
        return std::make_unique<StatusPause>();
    }
    void FinishKeymapRead(KeymapReadStatus status) override {
        log.push_back(status == KeymapReadStatus::Recognised ? "FinishKeymapRead recognised"
                                                             : "FinishKeymapRead refused");
    }
    void HighlightPosition(int position) override {
        log.push_back("HighlightPosition " + std::to_string(position));
    }
    // Routed through HighlightPosition, so the Restore case expects "HighlightPosition -1".
    void ClearSelection() override { HighlightPosition(-1); }
    void RefreshSourceView() override { log.push_back("RefreshSourceView"); }

    std::vector<std::string> log;

  private:
    class Edit final : public DocumentEdit {
      public:
        // Holds a reference to the doors' log, so an Edit must not outlive the LoggingDoors that
        // made it.
        Edit(std::vector<std::string>& log, std::string text)
            : m_log(log), m_text(std::move(text)) {}
        ~Edit() override { m_log.push_back("end " + m_text); }

      private:
        std::vector<std::string>& m_log;
        std::string m_text;
    };

    EditorState m_state;
};

// Returns void so that ASSERT_NE can stop the case when the button is missing.
void Click(QWidget& window, const char* name) {
    auto* button = window.findChild<QPushButton*>(QString::fromLatin1(name));
    ASSERT_NE(button, nullptr) << name;
    button->click();
}

struct DoorsCase {
    const char* name;
    std::function<void(LoggingDoors&, FakeDialogs&)> apply;
    // The calls on the doors, in order: the write and its redraw inside one undo step, the
    // status refresh after it.
    std::vector<std::string> calls;
};

// The RGB and restore windows work through their doors alone, and keep the undo step's order.
TEST(ToolDoors, ApplyWritesInsideOneStepAndRefreshesAfterIt) {
    const DoorsCase cases[] = {
        {"RGB Apply",
         [](LoggingDoors& doors, FakeDialogs& dialogs) {
             RgbWindow window(doors, dialogs, doors, {});
             Click(window, "cmdApply");
             EXPECT_TRUE(doors.state().rgbDirty());
         },
         {"begin RGB Color Preset", "end RGB Color Preset", "RefreshStatus"}},
        {"Restore Apply",
         [](LoggingDoors& doors, FakeDialogs& dialogs) {
             RestoreWindow window(doors, dialogs, doors, doors);
             // Reads the image's own restore range, from kRestoreFirst to kRestoreLast inclusive,
             // and pastes it as the text, so Apply sees a block it recognises.
             const std::string block = doors.state().image().ReadImageBytes(
                 kRestoreFirst, kRestoreLast - kRestoreFirst + 1);
             window.findChild<QPlainTextEdit*>(QStringLiteral("txtData"))
                 ->setPlainText(QString::fromStdString(block));
             dialogs.Answer(DialogAnswer::No);  // "close the window?"
             Click(window, "cmdApply");
             EXPECT_TRUE(doors.state().keymapDirty() && doors.state().macroDirty());
         },
         {"begin Restore", "FinishKeymapRead recognised", "HighlightPosition -1",
          "RefreshSourceView", "end Restore", "RefreshStatus"}},
    };
    for (const DoorsCase& c : cases) {
        // Fresh doors and dialogs per case, so one case's log cannot leak into the next.
        LoggingDoors doors(testing::Fresh("wrell-custom"));
        FakeDialogs dialogs;
        c.apply(doors, dialogs);
        EXPECT_EQ(doors.log, c.calls) << c.name;
        // Fails if a queued answer, such as the Restore case's No, was never asked for.
        EXPECT_TRUE(dialogs.AllAnswered()) << c.name;
    }
}

}  // namespace
}  // namespace keyloom
