#include "forms/main/tool_commands.h"

#include <QAction>
#include <QObject>
#include <functional>
#include <memory>

#include "core/version.h"
#include "forms/about/about_window.h"
#include "forms/help/how_to_use_window.h"
#include "forms/main/command_host.h"
#include "forms/main/main_window.h"
#include "forms/restore/restore_window.h"
#include "forms/rgb/rgb_window.h"

namespace keyloom {

namespace {

// Lives as a child of the window and owns the host and the services the tools use.
class ToolCommandsAttachment final : public QObject {
  public:
    ToolCommandsAttachment(MainWindow& window, ToolServices services)
        : QObject(&window), m_host(MakeMainWindowHost(window)), m_services(std::move(services)) {
        setObjectName(QStringLiteral("toolCommands"));
    }
    CommandHost& host() { return *m_host; }
    ToolServices& services() { return m_services; }

  private:
    std::unique_ptr<CommandHost> m_host;
    ToolServices m_services;
};

}  // namespace

void AttachToolCommands(MainWindow& window, ToolServices services) {
    auto* attachment = new ToolCommandsAttachment(window, std::move(services));
    const auto connectAction = [&](const char* name,
                                   std::function<void(ToolCommandsAttachment&)> run) {
        if (QAction* a = window.action(QString::fromUtf8(name)))
            QObject::connect(a, &QAction::triggered, attachment,
                             [attachment, run = std::move(run)] { run(*attachment); });
    };

    // Restore, RGB presets, help and about.
    connectAction("mnuRestoreKeymap",
                  [](ToolCommandsAttachment& t) { ShowRestoreWindow(t.host()); });
    connectAction("mnuRGBColorPreset", [](ToolCommandsAttachment& t) {
        ShowRgbWindow(t.host(), t.services().colorChooser);
    });
    connectAction("mnuHelpHowToUse",
                  [](ToolCommandsAttachment& t) { ShowHowToUseWindow(t.host().window()); });
    connectAction("mnuHelpAbout", [](ToolCommandsAttachment& t) {
        ShowAboutWindow(t.host().window(), kProgramVersion);
    });
}

}  // namespace keyloom
