#include "forms/main/tool_commands.h"

#include <QAction>
#include <QObject>
#include <functional>
#include <memory>

#include "forms/common/key_capture.h"
#include "forms/debounce/debounce_tester_window.h"
#include "forms/macro/macro_editor_window.h"
#include "forms/main/command_host.h"
#include "forms/main/main_window.h"
#include "forms/scancode/key_tester_window.h"
#include "forms/staticmacro/static_macro_editor_window.h"

namespace keyloom {

namespace {

// Lives as a child of the window and owns the host and the services the tools use.
class ToolCommandsAttachment final : public QObject {
  public:
    ToolCommandsAttachment(MainWindow& window, ToolServices services)
        : QObject(&window), m_host(MakeMainWindowHost(window)), m_services(std::move(services)) {
        setObjectName(QStringLiteral("toolCommands"));
        m_capture.makeSource = m_services.keySource;
    }
    CommandHost& host() { return *m_host; }
    ToolServices& services() { return m_services; }
    // The hook's capture state, shared by the testers and the macro editors.
    KeyCaptureContext& capture() { return m_capture; }

  private:
    std::unique_ptr<CommandHost> m_host;
    ToolServices m_services;
    KeyCaptureContext m_capture;
};

}  // namespace

void AttachToolCommands(MainWindow& window, ToolServices services) {
    auto* attachment = new ToolCommandsAttachment(window, std::move(services));
    const auto connectAction = [&](const char* name,
                                   std::function<void(ToolCommandsAttachment&)> run) {
        if (QAction* a = window.action(QString::fromUtf8(name)))
            QObject::connect(a, &QAction::triggered, attachment,
                             [attachment, run] { run(*attachment); });
    };
    // Each tool adds its entry here.
    connectAction("mnuKeyTester", [](ToolCommandsAttachment& t) {
        OpenKeyTester(t.capture(), t.host().dialogs(), t.host().window());
    });
    connectAction("mnuDebounceTester", [](ToolCommandsAttachment& t) {
        OpenDebounceTester(t.capture(), t.host().dialogs(), t.host().window());
    });
    // The macro editors record through the same capture.
    connectAction("mnuMacroEditor",
                  [](ToolCommandsAttachment& t) { OpenMacroEditor(t.host(), t.capture()); });
    connectAction("mnuStaticMacroEditor",
                  [](ToolCommandsAttachment& t) { OpenStaticMacroEditor(t.host(), t.capture()); });
}

}  // namespace keyloom
