#include <QApplication>
#include <QCommandLineParser>
#include <cstdio>
#include <memory>
#include <vector>

#include "core/catalogue/template_set.h"
#include "core/editor_state.h"
#include "forms/common/fonts.h"
#include "forms/common/message_box_dialogs.h"
#include "forms/main/exchange/exchange_commands.h"
#include "forms/main/file_commands.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "forms/main/tool_commands.h"
#include "platform/program_folder.h"
#include "platform/single_instance.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("keyloom"));
    QApplication::setApplicationVersion(QString::fromStdString(keyloom::kProgramVersion.Text()));
    keyloom::InstallKoreanFontFallbacks();

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Key-map editor for atmega32u4 keyboard firmwares"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption folderOption(
        QStringLiteral("folder"),
        QStringLiteral("Keep and look for files in DIR instead of the program's own folder."),
        QStringLiteral("DIR"));
    parser.addOption(folderOption);
    parser.process(app);

    const keyloom::ProgramFolder folder = keyloom::ResolveProgramFolder(
        parser.value(folderOption), QApplication::applicationDirPath());
    if (!folder.ok()) {
        std::fprintf(stderr, "keyloom: --folder: %s\n", qPrintable(folder.error));
        return 2;
    }

    keyloom::MessageBoxDialogs dialogs;
    keyloom::SingleInstanceLock lock(folder.folder);
    if (lock.TryAcquire() == keyloom::SingleInstanceLock::Result::HeldByOther) {
        dialogs.Inform(QStringLiteral("프로그램이 이미 실행중에 있습니다."), keyloom::kProgramTitle,
                       keyloom::DialogIcon::Information);
        return 1;
    }
    // A folder where no lock file can be made (read-only) still opens; only the guard against a
    // second copy is missing then.

    keyloom::EditorState state;
    state.programFolder = folder.folder;
    // A user's own firmware images in "templates" beside the program's files replace the
    // built-in templates of the same name; a file of the wrong shape is refused and named.
    std::vector<keyloom::VendorTemplateResult> vendorResults;
    state.templates = std::make_shared<keyloom::TemplateSet>(
        keyloom::LoadVendorTemplates(folder.folder / "templates", &vendorResults));
    for (const auto& r : vendorResults) {
        if (!r.used)
            dialogs.Inform(QString::fromStdString(r.message), keyloom::kProgramTitle,
                           keyloom::DialogIcon::Exclamation);
    }
    keyloom::MainWindow window(state, dialogs, keyloom::CreateMainViews);
    dialogs.SetParent(&window);
    keyloom::AttachFileCommands(window);
    keyloom::AttachExchangeCommands(window);
    keyloom::AttachToolCommands(window);
    QObject::connect(&window, &keyloom::MainWindow::closed, &app, &QApplication::quit);
    window.show();
    return app.exec();
}
