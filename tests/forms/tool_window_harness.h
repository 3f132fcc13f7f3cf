#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <memory>
#include <string>
#include <vector>

#include "core/catalogue/catalogue.h"
#include "core/editor_state.h"
#include "forms/fake_dialogs.h"
#include "forms/main/main_window.h"
#include "forms/main/tool_commands.h"
#include "support/null_main_views.h"
#include "support/temp_folder.h"

namespace keyloom::testing {

// Stand-in views that log the redraw steps asked of them.
class LoggingViews final : public NullMainViews {
  public:
    LoggingViews(const EditorState& state, std::vector<std::string>& log)
        : NullMainViews(state), m_log(log) {}
    void FillLayerList(FirmwareType type) override {
        m_log.push_back("FillLayerList " + std::to_string(type));
    }
    void PreparePalette() override {
        m_log.push_back("PreparePalette");
        NullMainViews::PreparePalette();
    }
    void RefreshSourceView() override { m_log.push_back("RefreshSourceView"); }
    void HighlightPosition(int p) override {
        m_log.push_back("HighlightPosition " + std::to_string(p));
    }

  private:
    std::vector<std::string>& m_log;
};

// A main window over a temporary program folder with the tool commands attached; the status
// refresh runs by hand.
class ToolWindowHarness {
  public:
    explicit ToolWindowHarness(ToolServices services = {}, FeatureFlags flags = {}) {
        state.programFolder = folder.path();
        state.flags = flags;
        window = std::make_unique<MainWindow>(
            state, dialogs, [this](const MainWindowParts&, MainState& s, DialogService&) {
                return std::make_unique<LoggingViews>(s, log);
            });
        window->statusTimer()->stop();
        AttachToolCommands(*window, std::move(services));
        window->show();
    }

    void Trigger(const char* name) {
        QAction* a = window->action(QString::fromUtf8(name));
        ASSERT_NE(a, nullptr) << name;
        ASSERT_TRUE(a->isEnabled()) << name;
        a->trigger();
    }
    // File > New of a firmware (by its command-line key), then the status refresh; forgets the
    // boxes shown and the redraws so far.
    void New(const char* key) {
        const FirmwareChoice* choice = ChoiceByKey(key);
        ASSERT_NE(choice, nullptr) << key;
        Trigger(choice->newMenuControl.c_str());
        window->RefreshStatus();
        dialogs.shown.clear();
        log.clear();
    }
    // Opens a tool window from its menu entry and finds it by its name.
    template <class Window>
    Window* Open(const char* menuEntry, const char* windowName) {
        Trigger(menuEntry);
        return window->findChild<Window*>(QString::fromUtf8(windowName));
    }
    template <class Child>
    Child* Find(QObject* parent, const QString& name) {
        auto* child = parent->findChild<Child*>(name);
        EXPECT_NE(child, nullptr) << name.toStdString();
        return child;
    }
    // Runs the deferred deletions of closed windows.
    static void Settle() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    TempFolder folder;
    MainState state;
    FakeDialogs dialogs;
    std::vector<std::string> log;
    std::unique_ptr<MainWindow> window;
};

}  // namespace keyloom::testing
