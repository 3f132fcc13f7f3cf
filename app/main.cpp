#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QIcon>
#include <QImageReader>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "core/catalogue/template_set.h"
#include "core/editor_state.h"
#include "core/files/path_text.h"
#include "forms/common/fonts.h"
#include "forms/common/form_look.h"
#include "forms/common/language.h"
#include "forms/main/compare/compare_commands.h"
#include "forms/main/exchange/exchange_commands.h"
#include "forms/main/file_commands.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "forms/main/recent/recent_files.h"
#include "forms/main/sheets/sheet_commands.h"
#include "forms/main/start_up.h"
#include "forms/main/tool_commands.h"
#include "platform/command_line_file.h"
#include "platform/process_runner.h"
#include "platform/program_folder.h"
#include "platform/qt/message_box_dialogs.h"
#include "platform/single_instance.h"
#include "platform/system_key_source.h"

namespace {

void DescribeProgram() {
    QCoreApplication::setApplicationName(QStringLiteral("keyloom"));
    QCoreApplication::setApplicationVersion(
        QString::fromStdString(keyloom::kProgramVersion.Text()));
}

struct Options {
    QCommandLineOption folder{
        QStringLiteral("folder"),
        QStringLiteral("Keep and look for files in DIR instead of the program's own folder."),
        QStringLiteral("DIR")};
    QCommandLineOption language{
        QStringLiteral("language"),
        QStringLiteral("Show the program in LANG for this run: ko (Korean) or en (English). "
                       "Without it, the choice made in Help > Language or else the locale."),
        QStringLiteral("LANG")};
    // Start up fully (folder, lock, templates, window, a named file), then end: lets an
    // installation check start the installed program without a person to close it.
    QCommandLineOption quitAfterStart{QStringLiteral("quit-after-start"),
                                      QStringLiteral("Start up, then end at once.")};
    Options() { quitAfterStart.setFlags(QCommandLineOption::HiddenFromHelp); }
};

void SetUpParser(QCommandLineParser& parser, const Options& options) {
    parser.setApplicationDescription(
        QStringLiteral("Key-map editor for atmega32u4 keyboard firmwares"));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.folder);
    parser.addOption(options.language);
    parser.addOption(options.quitAfterStart);
    parser.addPositionalArgument(
        QStringLiteral("file"),
        QStringLiteral("A firmware file to open; its folder becomes the program's folder, as "
                       "with --folder. With --folder, a bare name is taken from that folder."),
        QStringLiteral("[PATH/FILE.hex]"));
}

// --help and --version answer without a display.
bool AsksOnlyHelpOrVersion(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
        for (const char* quick : {"-h", "--help", "--help-all", "-v", "--version"})
            if (std::strcmp(argv[i], quick) == 0) return true;
    return false;
}

int Fail(const QString& message) {
    std::fprintf(stderr, "keyloom: %s\n", qPrintable(message));
    return 2;
}

QIcon ProgramIcon() {
    QIcon icon(QStringLiteral(":/icons/keyloom.png"));
    if (QImageReader::supportedImageFormats().contains("svg"))
        icon.addFile(QStringLiteral(":/icons/keyloom.svg"));
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    const Options options;
    if (AsksOnlyHelpOrVersion(argc, argv)) {
        QCoreApplication app(argc, argv);
        DescribeProgram();
        QCommandLineParser parser;
        SetUpParser(parser, options);
        parser.process(app);  // prints and exits
        return 0;
    }

    QApplication app(argc, argv);
    DescribeProgram();
    QGuiApplication::setDesktopFileName(QStringLiteral(KEYLOOM_APP_ID));
    QApplication::setWindowIcon(ProgramIcon());
    keyloom::UseProgramFont();

    QCommandLineParser parser;
    SetUpParser(parser, options);
    parser.process(app);

    std::optional<keyloom::UiLanguage> language;
    if (parser.isSet(options.language)) {
        language = keyloom::ParseLanguageCode(parser.value(options.language));
        if (!language)
            return Fail(QStringLiteral("--language takes ko or en, not \"%1\"")
                            .arg(parser.value(options.language)));
    }
    keyloom::ApplyLanguage(keyloom::ChooseStartLanguage(language));

    // A file named on the command line (a file manager's "Open with") names the folder too.
    QString folderOption = parser.value(options.folder);
    QString fileToOpen;
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) return Fail(QStringLiteral("one file at a time"));
    if (files.size() == 1) {
        const keyloom::CommandLineFile file = keyloom::SplitCommandLineFile(files[0], folderOption);
        // Started from a file manager, nobody sees standard error: a box says it too.
        if (!file.ok()) {
            keyloom::MessageBoxDialogs fileDialogs;
            return keyloom::ReportUnusableFile(file.error, fileDialogs);
        }
        folderOption = file.folder;
        fileToOpen = file.name;
    }

    const keyloom::ProgramFolder folder =
        keyloom::ResolveProgramFolder(folderOption, QApplication::applicationDirPath());
    keyloom::MessageBoxDialogs dialogs;
    // Standard error is not seen by a user who started the program from a launcher or the
    // desktop: the box says it too, whether or not a folder was named.
    if (!folder.ok()) return keyloom::ReportUnusableFolder(folder.error, dialogs);
    keyloom::SingleInstanceLock lock(folder.folder);
    if (lock.TryAcquire() == keyloom::SingleInstanceLock::Result::HeldByOther) {
        dialogs.Inform(
            QCoreApplication::translate("keyloom::StartUp", "프로그램이 이미 실행중에 있습니다."),
            keyloom::kProgramTitle, keyloom::DialogIcon::Information);
        return 1;
    }
    // A folder where no lock file can be made (read-only) still opens; only the guard against a
    // second copy is missing then.

    keyloom::MainState state;
    state.programFolder = folder.folder;
    // A user's own firmware images in "templates" beside the program's files replace the
    // built-in templates of the same name; a file of the wrong shape is refused and named.
    std::vector<keyloom::VendorTemplateResult> vendorResults;
    state.templates = std::make_shared<keyloom::TemplateSet>(
        keyloom::LoadVendorTemplates(folder.folder / "templates", &vendorResults));
    for (const auto& r : vendorResults) {
        if (!r.ok())
            dialogs.Inform(QString::fromStdString(r.message), keyloom::kProgramTitle,
                           keyloom::DialogIcon::Exclamation);
    }
    keyloom::MainWindow window(state, dialogs, keyloom::CreateMainViews);
    dialogs.SetParent(&window);
    keyloom::FileCommands& fileCommands = keyloom::AttachFileCommands(window);
    keyloom::AttachExchangeCommands(window);
    keyloom::AttachRecentFiles(window, fileCommands);
    keyloom::AttachSheetCommands(window);
    keyloom::AttachCompareCommands(window);
    keyloom::ToolServices tools;
    tools.processRunner = [] { return keyloom::MakeProcessRunner(); };
    tools.keySource = [] { return keyloom::CreateSystemKeySource(); };
    keyloom::AttachToolCommands(window, std::move(tools));
    QObject::connect(&window, &keyloom::MainWindow::closed, &app, &QApplication::quit);
    // An installed copy keeps its files in the user's data folder: the file box says where,
    // until a file is opened.
    if (folder.inDataHome)
        window.SetFileLocation(
            QCoreApplication::translate("keyloom::StartUp",
                                        "프로그램 폴더에 쓸 수 없어 이 폴더에 파일을 둡니다: %1")
                .arg(QString::fromStdString(keyloom::Utf8Of(folder.folder))));
    // Placed by the program, not later by the window manager: a question about a file named on
    // the command line then stands over the window, which it blocks.
    keyloom::CentreOnScreen(&window, nullptr);
    window.show();
    if (!fileToOpen.isEmpty())
        QTimer::singleShot(0, &window,
                           [&fileCommands, fileToOpen] { fileCommands.OpenNamed(fileToOpen); });
    if (parser.isSet(options.quitAfterStart)) QTimer::singleShot(0, &window, &QWidget::close);
    return app.exec();
}
