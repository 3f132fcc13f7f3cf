/*
 * Wires the window's tool menu actions to the tool windows. AttachToolCommands creates one
 * ToolCommandsAttachment as a QObject child of the window, so Qt deletes it along with the host
 * and services it owns when the window is destroyed. Each action's triggered signal is connected
 * with the attachment as context object, so the connections end when the attachment does. Each
 * command is handed the attachment, and reaches the host, the injected services and the single key
 * capture context that the testers and macro editors share through it.
 */
#include "forms/main/tool_commands.h"

#include <QAction>
#include <QObject>
#include <functional>
#include <memory>

#include "core/version.h"
#include "forms/about/about_window.h"
#include "forms/common/key_capture.h"
#include "forms/debounce/debounce_tester_window.h"
#include "forms/help/how_to_use_window.h"
#include "forms/macro/macro_editor_window.h"
#include "forms/main/command_host.h"
#include "forms/main/main_window.h"
#include "forms/restore/restore_window.h"
#include "forms/rgb/rgb_window.h"
#include "forms/scancode/key_tester_window.h"
#include "forms/staticmacro/static_macro_editor_window.h"
#include "forms/upload/upload_command.h"

namespace keyloom {

namespace {

// Lives as a child of the window and owns the host and the services the tools use.
class ToolCommandsAttachment final : public QObject {
  public:
    ToolCommandsAttachment(MainWindow& window, ToolServices services)
        : QObject(&window), m_host(MakeMainWindowHost(window)), m_services(std::move(services)) {
        setObjectName(QStringLiteral("toolCommands"));
        // The capture builds its key source from the injected factory, so every tool given
        // capture() draws keyboard events from the same factory, real or fake.
        m_capture.makeSource = m_services.keySource;
    }
    CommandHost& host() { return *m_host; }
    ToolServices& services() { return m_services; }
    // The hook's capture state, shared by the testers and the macro editors.
    KeyCaptureContext& capture() { return m_capture; }

  private:
    // The host is made once from the window here and kept for the attachment's lifetime; every
    // command reaches the dialogs and the window through it.
    std::unique_ptr<CommandHost> m_host;
    ToolServices m_services;
    KeyCaptureContext m_capture;
};

}  // namespace

void AttachToolCommands(MainWindow& window, ToolServices services) {
    auto* attachment = new ToolCommandsAttachment(window, std::move(services));
    // The by-reference capture is used only during this call. The slot copies the attachment
    // pointer and moves run in, so it stays valid after AttachToolCommands returns.
    const auto connectAction = [&](const char* name,
                                   std::function<void(ToolCommandsAttachment&)> run) {
        // A name the menus lack shows in MainWindow::missingMenuEntries() (a test fails on it).
        QObject::connect(window.action(QString::fromUtf8(name)), &QAction::triggered, attachment,
                         [attachment, run = std::move(run)] { run(*attachment); });
    };

    // Restore, RGB presets, help and about.
    connectAction("mnuRestoreKeymap", [](ToolCommandsAttachment& t) {
        CommandHost& h = t.host();
        ShowRestoreWindow(h, h.dialogs(), h, h, h.window());
    });
    connectAction("mnuRGBColorPreset", [](ToolCommandsAttachment& t) {
        CommandHost& h = t.host();
        ShowRgbWindow(h, h.dialogs(), h, t.services().colorChooser, h.window());
    });
    connectAction("mnuHelpHowToUse",
                  [](ToolCommandsAttachment& t) { ShowHowToUseWindow(t.host().window()); });
    connectAction("mnuHelpAbout", [](ToolCommandsAttachment& t) {
        ShowAboutWindow(t.host().window(), kProgramVersion);
    });

    // Firmware upload.
    connectAction("mnuFirmwareUpload", [](ToolCommandsAttachment& t) {
        UploadOptions options;
        // Hands the injected process runner factory to the upload.
        options.makeRunner = t.services().processRunner;
        CommandHost& h = t.host();
        RunFirmwareUpload(h, h, h.dialogs(), h, h.window(), std::move(options));
    });

    // Key tester and debounce tester.
    connectAction("mnuKeyTester", [](ToolCommandsAttachment& t) {
        // Both testers receive the same capture() object, not a copy each.
        OpenKeyTester(t.capture(), t.host().dialogs(), t.host().window());
    });
    connectAction("mnuDebounceTester", [](ToolCommandsAttachment& t) {
        OpenDebounceTester(t.capture(), t.host().dialogs(), t.host().window());
    });

    // The macro editors record through the same capture.
    connectAction("mnuMacroEditor", [](ToolCommandsAttachment& t) {
        CommandHost& h = t.host();
        OpenMacroEditor(h, h.dialogs(), h, t.capture(), h.window());
    });
    connectAction("mnuStaticMacroEditor", [](ToolCommandsAttachment& t) {
        CommandHost& h = t.host();
        OpenStaticMacroEditor(h, h.dialogs(), h, t.capture(), h.window());
    });
}

}  // namespace keyloom
