// Saves the README's pictures into the folder given as the only argument: the window at
// start-up, the main window after File > New > "Yrk Tessit Custom v1.x" with a key selected,
// each layout view with its palette, drawn from the firmware's own template, the restore, RGB
// preset, help and about windows, the Firmware Upload window after an upload into the simulated
// bootloader, the key and debounce testers after a few keys, and the two macro editors while
// they record, a layer sheet, the File > Compare With list (as it is being read and once full)
// and a comparison; then the main window and the macro editors once more in English
// (<name>-en.png).

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <utility>

#include "core/catalogue/new_firmware.h"
#include "core/editor_state.h"
#include "core/files/image_file.h"
#include "core/history/kept_files.h"
#include "core/keymap/keymap_codec.h"
#include "forms/common/fonts.h"
#include "forms/common/language.h"
#include "forms/common/twips.h"
#include "forms/debounce/debounce_tester_window.h"
#include "forms/fileselect/file_chooser.h"
#include "forms/macro/macro_editor_window.h"
#include "forms/main/command_host.h"
#include "forms/main/compare/compare_commands.h"
#include "forms/main/main_frames.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "forms/main/palettes/palette_widget.h"
#include "forms/main/sheets/sheet_commands.h"
#include "forms/main/tool_commands.h"
#include "forms/main/views/layout_view_widget.h"
#include "forms/scancode/key_tester_window.h"
#include "forms/staticmacro/static_macro_editor_window.h"
#include "forms/upload/upload_window.h"
#include "platform/key_source.h"
#include "platform/qt/message_box_dialogs.h"
#include "support/answering_dialogs.h"
#include "support/document_moments.h"
#include "support/simulated_chip.h"

namespace keyloom {
namespace {

void Click(QWidget* widget) {
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent event(type, at, widget->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton,
                          Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }
}

// processEvents: whether the events waiting are handled first (so that the widget has its final
// size and contents).
bool Save(QWidget& widget, const QString& file, bool processEvents = true) {
    if (processEvents) QApplication::processEvents();
    const bool ok = widget.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

// suffix follows each picture's name: "" for the Korean texts, "-en" for the English.
bool MainWindowPicture(const QString& dir, const QString& suffix) {
    MainState state;
    MessageBoxDialogs dialogs;
    MainWindow window(state, dialogs, CreateMainViews);
    window.show();
    window.action(QStringLiteral("mnuFileSetTessitCustom"))->trigger();
    window.RefreshStatus();
    if (auto* key = window.findChild<QWidget*>(QStringLiteral("lblMatrix_TessitCustom_20")))
        Click(key);
    return Save(window, dir + QStringLiteral("/main-window") + suffix + QStringLiteral(".png"));
}

// The window as it starts, before a firmware is loaded.
bool StartWindowPicture(const QString& dir) {
    MainState state;
    MessageBoxDialogs dialogs;
    MainWindow window(state, dialogs, CreateMainViews);
    window.show();
    window.RefreshStatus();
    return Save(window, dir + QStringLiteral("/start-window.png"));
}

// The Edit menu open over the window after one palette click, grabbed from the screen (the menu
// is a window of its own).
bool EditMenuPicture(const QString& dir) {
    MainState state;
    MessageBoxDialogs dialogs;
    MainWindow window(state, dialogs, CreateMainViews);
    window.move(0, 0);
    window.show();
    window.action(QStringLiteral("mnuFileSetTessitCustom"))->trigger();
    window.RefreshStatus();
    for (const char* name : {"lblMatrix_TessitCustom_35", "lblKeyCode_YrkCustom_41"})
        if (auto* widget = window.findChild<QWidget*>(QString::fromUtf8(name))) Click(widget);
    QMenu* edit = window.menu(QStringLiteral("mnuEdit"));
    QAction* entry = window.action(QStringLiteral("mnuEdit"));
    if (!edit || !entry) return false;
    const QRect at = window.menuBar()->actionGeometry(entry);
    edit->popup(window.menuBar()->mapToGlobal(at.bottomLeft()));
    QApplication::processEvents();
    const QRect area = window.frameGeometry()
                           .united(edit->geometry())
                           .intersected(QRect(0, 0, window.width() + 40, 260));
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    edit->hide();
    const QString file = dir + QStringLiteral("/edit-menu.png");
    const bool ok = shot.save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

bool ViewPictures(const QString& dir) {
    bool ok = true;
    for (const FirmwareChoice& choice : FirmwareChoices()) {
        QWidget window;
        MainState state;
        MessageBoxDialogs dialogs;
        MainFrames frames = BuildMainFrames(&window);
        MainWindowParts parts = frames.parts;
        for (QWidget* frame : {parts.sourceFrame, parts.chooseKeysFrame}) {
            QPalette pal = frame->palette();
            pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
            pal.setColor(QPalette::WindowText, Qt::white);
            frame->setPalette(pal);
            frame->setAutoFillBackground(true);
        }
        for (auto [slot, name] : {std::pair{&parts.mnuLayerNormal, "mnuLayerNormal"},
                                  std::pair{&parts.mnuLayerFn, "mnuLayerFn"},
                                  std::pair{&parts.mnuLayerFn2, "mnuLayerFn2"}}) {
            *slot = new QAction(QString::fromUtf8(name), &window);
            (*slot)->setObjectName(QString::fromUtf8(name));
        }
        MainViewsImpl views(parts, state, dialogs);
        views.InitViews();
        window.show();
        if (NewFirmware(state, choice) != KeymapReadStatus::Recognised) return false;
        views.FillLayerList(state.firmwareType());
        views.PreparePalette();
        views.HideAllViews();
        views.ShowView(state.layoutId());
        views.LoadPositionOrder(state.layoutId());
        views.HighlightPosition(-1);
        views.RefreshSourceView();
        // One selected key and one that differs on another layer.
        const int selected = state.nextIndex[1];
        testing::SetKey(state, state.nextIndex[3], 1, 0);
        state.selectedPosition = selected;
        views.HighlightPosition(selected);

        // The "File : " box lies below the frames once the status refresh has placed it.
        frames.lblFileLocation->hide();
        frames.txtFileLocation->hide();
        // Frame and window sizes as the status refresh sets them.
        using namespace frames;
        const int source = views.VisibleViewBottom() + kMargin;
        const int keysTop = kSourceTop + source + kGap;
        const int keysHeight = views.VisiblePaletteBottom() + kGap;
        parts.sourceFrame->setGeometry(TwipsRect(kLeft, kSourceTop, kWidth, source));
        parts.chooseKeysFrame->setGeometry(TwipsRect(kLeft, keysTop, kWidth, keysHeight));
        window.resize(TwipsToPixels(MainWindow::kWindowWidth),
                      TwipsToPixels(keysTop + keysHeight + kLeft));
        ok = Save(window, dir + QStringLiteral("/views-") + QString::fromStdString(choice.key) +
                              QStringLiteral(".png")) &&
             ok;
    }
    return ok;
}

// The tool windows over File > New > "Yrk Wrell Custom v1.x".
bool ToolWindowPictures(const QString& dir) {
    MainState state;
    testing::DefaultAnswerDialogs dialogs;
    MainWindow window(state, dialogs, CreateMainViews);
    AttachToolCommands(window);
    window.show();
    window.action(QStringLiteral("mnuFileSetWrellCustom"))->trigger();
    window.RefreshStatus();
    const auto open = [&](const char* menuEntry, const char* name) -> QWidget* {
        window.action(QString::fromUtf8(menuEntry))->trigger();
        return window.findChild<QWidget*>(QString::fromUtf8(name));
    };
    const auto save = [&](QWidget* tool, const char* file) {
        if (!tool) return false;
        const bool saved = Save(*tool, dir + QLatin1Char('/') + QString::fromUtf8(file));
        tool->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return saved;
    };

    bool ok = true;
    // Restore: halfway through the keyboard's typing, in lines of 64 digits.
    if (QWidget* restore = open("mnuRestoreKeymap", "frmRestore")) {
        const std::string block = state.image().ReadImageBytes(0x5800, 0x1800);
        QString typed;
        for (size_t i = 0; i < block.size() / 2; i += 64)
            typed += QString::fromStdString(block.substr(i, 64)) + QStringLiteral("\n");
        restore->findChild<QPlainTextEdit*>(QStringLiteral("txtData"))->setPlainText(typed);
        ok = save(restore, "restore-window.png") && ok;
    }
    // RGB presets of the template, one code being edited.
    if (QWidget* rgb = open("mnuRGBColorPreset", "frmRGB")) {
        rgb->findChild<QPushButton*>(QStringLiteral("cmdLoad"))->click();
        rgb->findChild<QLineEdit*>(QStringLiteral("txtRGB_Code_15"))
            ->setText(QStringLiteral("#282374"));
        ok = save(rgb, "rgb-window.png") && ok;
    }
    ok = save(open("mnuHelpHowToUse", "frmHowToUse"), "help-window.png") && ok;
    ok = save(open("mnuHelpAbout", "frmAbout"), "about-window.png") && ok;
    return ok;
}

class FixedChooser final : public FileChooser {
  public:
    explicit FixedChooser(QString name) : m_name(std::move(name)) {}
    QString Choose(ChooserMode, const QString&) override { return m_name; }

  private:
    QString m_name;
};

// The upload through the system's dfu-programmer into the simulated keyboard bootloader
// (tests/support/dfusim), which the tool loads in place of libusb-1.0.
bool UploadPicture(const QString& dir) {
#ifndef KEYLOOM_DFUSIM_DIR
    std::fprintf(stderr, "No simulated bootloader in this build: no upload picture in %s\n",
                 qPrintable(dir));
    return false;
#else
    QTemporaryDir folder;
    QTemporaryDir chip;
    if (!folder.isValid() || !chip.isValid()) return false;
    QFile chipState(chip.filePath(QStringLiteral("state")));
    if (!chipState.open(QIODevice::WriteOnly) || chipState.write("attached=1\n") < 0) return false;
    chipState.close();
    // For the tool that the window starts: this program loads no libusb-1.0 itself.
    qputenv("LD_LIBRARY_PATH", KEYLOOM_DFUSIM_DIR);
    qputenv("DFUSIM_STATE", chipState.fileName().toLocal8Bit());

    MainState state;
    state.programFolder = folder.path().toStdString();
    const std::string name = "Yrk_Custom_v1.6.458_Tessit_16MHz_20150321_143005.hex";
    if (!SaveImageFile(state.programFolder / name, testing::FlashableImage()).ok()) return false;

    testing::DefaultAnswerDialogs dialogs;
    MainWindow main(state, dialogs);
    const auto host = MakeMainWindowHost(main);
    FixedChooser chooser(QString::fromStdString(name));
    UploadWindow window(*host, *host, host->dialogs(), chooser);
    window.show();
    const auto runToEnd = [&window](void (UploadWindow::*command)()) {
        QEventLoop loop;
        QObject::connect(&window, &UploadWindow::commandFinished, &loop, &QEventLoop::quit);
        (window.*command)();
        if (window.IsBusy()) loop.exec();
    };
    runToEnd(&UploadWindow::ConnectCheck);
    window.OnFileOpen();
    runToEnd(&UploadWindow::OnUpload);
    if (!window.StepDone(2)) {
        std::fprintf(stderr,
                     "The upload into the simulated bootloader failed (is dfu-programmer "
                     "installed?)\n");
        return false;
    }
    return Save(window, dir + QStringLiteral("/firmware-upload.png"));
#endif
}

// The keys of the testers' pictures, handed to the window that started the source.
class ScriptedKeys final : public KeySource {
  public:
    explicit ScriptedKeys(Handler& handler) : m_handler(handler) {}
    KeySourceStatus Start(Handler handler) override {
        m_handler = std::move(handler);
        return {KeyReach::SystemWide, ""};
    }
    void Stop() override { m_handler = nullptr; }
    bool running() const override { return static_cast<bool>(m_handler); }
    KeyGrabResult GrabKeyboard(std::uintptr_t) override { return {true, ""}; }
    void UngrabKeyboard() override {}

  private:
    Handler& m_handler;
};

bool TesterPictures(const QString& dir) {
    KeySource::Handler keys;
    const auto tap = [&keys](int vk, std::uint32_t flags = 0) {
        keys({keymsg::kKeyDown, vk, flags});
        keys({keymsg::kKeyUp, vk, flags | keyflag::kReleased});
    };
    KeyCaptureContext context;
    context.makeSource = [&keys] { return std::make_unique<ScriptedKeys>(keys); };
    testing::DefaultAnswerDialogs dialogs;

    KeyTesterWindow tester(context, dialogs);
    tester.setAttribute(Qt::WA_DeleteOnClose, false);
    tester.show();
    for (int vk : {72, 69, 76, 76, 79}) tap(vk);  // H E L L O
    tap(13, keyflag::kExtended);                  // keypad Enter
    keys({keymsg::kKeyDown, 160, 0});             // Shift/L held
    keys({keymsg::kKeyDown, 32, 0});              // Space bar held
    bool ok = Save(tester, dir + QStringLiteral("/key-tester.png"));
    tester.close();

    DebounceTesterWindow debounce(context, dialogs);
    debounce.setAttribute(Qt::WA_DeleteOnClose, false);
    debounce.show();
    for (auto [vk, times] :
         {std::pair{70, 1}, std::pair{68, 2}, std::pair{83, 3}, std::pair{65, 5}})
        for (int i = 0; i < times; ++i) tap(vk);  // F once, D twice, S three times, A five times
    ok = Save(debounce, dir + QStringLiteral("/debounce-tester.png")) && ok;
    debounce.close();
    return ok;
}

// Both macro editors while they record: the macro editor over a Tessit image with a shortcut,
// Enter and a held Shift; the static macro editor over a Tessit Custom image with a clicked
// Ctrl/L still waiting for its release and a delay before the recorded key.
bool MacroEditorPictures(const QString& dir, const QString& suffix) {
    KeySource::Handler keys;
    const auto down = [&keys](int vk) { keys({keymsg::kKeyDown, vk, 0}); };
    const auto up = [&keys](int vk) { keys({keymsg::kKeyUp, vk, keyflag::kReleased}); };
    const auto tap = [&](int vk) {
        down(vk);
        up(vk);
    };
    constexpr int kShiftL = 160, kCtrlL = 162, kF1 = 112, kEnter = 13;
    const auto click = [](QWidget& window, const char* name) {
        if (auto* b = window.findChild<QPushButton*>(QString::fromUtf8(name))) b->click();
    };
    const auto choose = [](QWidget& window, const char* list, int index) {
        if (auto* c = window.findChild<QComboBox*>(QString::fromUtf8(list)))
            c->setCurrentIndex(index);
    };
    bool ok = true;
    for (const char* key : {"tessit", "tessit-custom"}) {
        MainState state;
        testing::AgreeingDialogs dialogs;
        MainWindow main(state, dialogs);
        if (NewFirmware(state, *ChoiceByKey(key)) != KeymapReadStatus::Recognised) return false;
        const auto host = MakeMainWindowHost(main);
        KeyCaptureContext capture;
        capture.makeSource = [&keys] { return std::make_unique<ScriptedKeys>(keys); };
        const bool custom = state.firmwareType() == firmware::kYrkCustom;
        std::unique_ptr<QWidget> window;
        if (custom)
            window =
                std::make_unique<StaticMacroEditorWindow>(*host, host->dialogs(), *host, capture);
        else
            window = std::make_unique<MacroEditorWindow>(*host, host->dialogs(), *host, capture);
        window->show();
        choose(*window, "cboMacroIndex", custom ? 1 : 3);
        click(*window, "cmdLoad");
        choose(*window, "cboMacroType", 1);
        click(*window, "cmdClearMacro");
        if (custom) {
            if (auto* ctrl = window->findChild<QWidget*>(QStringLiteral("lblKeyDown_1")))
                Click(ctrl);
            click(*window, "cmdRecStart");
            tap('S');
            click(*window, "cmdDelay_3");
            down(kShiftL);
            tap('A');
            up(kShiftL);
            window->findChild<QLineEdit*>(QStringLiteral("txtInterval"))->setText("5");
            window->findChild<QCheckBox*>(QStringLiteral("chkLoopMacro"))->setChecked(true);
        } else {
            click(*window, "cmdRecStart");
            down(kCtrlL);
            tap('C');
            up(kCtrlL);
            tap(kEnter);
            down(kShiftL);
            tap('K');
            tap(kF1);  // Shift still held
        }
        static_cast<MacroEditorBase*>(window.get())->RefreshStatus();
        ok = Save(*window, dir +
                               (custom ? QStringLiteral("/static-macro-editor")
                                       : QStringLiteral("/macro-editor")) +
                               suffix + QStringLiteral(".png")) &&
             ok;
        click(*window, "cmdRecEnd");
    }
    return ok;
}

// A Tessit Custom key map with a few keys that differ between layers.
void FillSampleKeymap(EditorState& state) {
    const std::pair<int, int> fnKeys[] = {{7, 58},  {13, 59}, {19, 60}, {25, 61}, {31, 62},
                                          {37, 63}, {50, 82}, {56, 81}, {44, 80}, {62, 79}};
    testing::EditKeymap(state, [&](Keymap& keymap) {
        for (const auto& [position, code] : fnKeys) keymap[position][4] = code;
    });
}

class FixedPictureChooser final : public PictureChooser {
  public:
    std::optional<PictureChoice> Choose(const QString&) override {
        return PictureChoice{QStringLiteral("layer-sheet.png"), PictureFormat::Png};
    }
};

// A main window at the top left over a folder of its own, with a new Tessit Custom key map.
struct TessitWindow {
    QTemporaryDir folder;
    MainState state = [this] {
        MainState s;
        s.programFolder = folder.path().toStdString();
        return s;
    }();
    testing::DefaultAnswerDialogs dialogs;
    MainWindow window{state, dialogs, CreateMainViews};

    TessitWindow() {
        window.move(0, 0);
        window.show();
        window.action(QStringLiteral("mnuFileSetTessitCustom"))->trigger();
    }
};

// File > Export Picture as PNG of Layer FN1 of a Tessit Custom key map.
bool LayerSheetPicture(const QString& dir) {
    TessitWindow w;
    MainState& state = w.state;
    FillSampleKeymap(state);
    testing::SetFileName(state, "Yrk_Custom_v1.6.458_Tessit_16MHz_20261213_071500.hex");
    state.currentLayer = 4;
    SheetServices services;
    services.chooser = std::make_unique<FixedPictureChooser>();
    services.clock = [] { return SaveMoment{2026, 12, 13, 7, 15, 0}; };
    SheetCommands& sheets = AttachSheetCommands(w.window, std::move(services));
    sheets.ExportPicture();
    const QString file = dir + QStringLiteral("/layer-sheet.png");
    QFile::remove(file);
    const bool ok = QFile::copy(w.folder.filePath(QStringLiteral("layer-sheet.png")), file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

// Shows frmCompareWith as File > Compare With does and saves it twice: at its first paint,
// its firmware and key columns still being read (compare-with-reading.png), and once every file
// is read (compare-with.png); then chooses the first file.
class PictureTakingChooser final : public CompareChooser {
  public:
    PictureTakingChooser(QWidget* parent, QString dir) : m_parent(parent), m_dir(std::move(dir)) {}
    std::optional<std::filesystem::path> Choose(const std::vector<CompareCandidate>& candidates,
                                                const CandidateReader& read) override {
        if (candidates.empty()) return std::nullopt;
        CompareWithDialog dialog(candidates, read, m_parent);
        dialog.move(m_parent->frameGeometry().topLeft() + QPoint(40, 60));
        dialog.show();
        ok = Save(dialog, m_dir + QStringLiteral("/compare-with-reading.png"), false);
        QEventLoop loop;
        QObject::connect(&dialog, &CompareWithDialog::listFilled, &loop, &QEventLoop::quit);
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        if (!dialog.filled()) loop.exec();
        ok = ok && dialog.filled() && Save(dialog, m_dir + QStringLiteral("/compare-with.png"));
        return candidates.front().path;
    }
    bool ok = false;

  private:
    QWidget* m_parent;
    QString m_dir;
};

// File > Compare With: the edited key map against the file it was saved to, with the list
// window beside the main window, grabbed from the screen.
bool ComparePicture(const QString& dir) {
    TessitWindow w;
    MainState& state = w.state;
    MainWindow& window = w.window;
    const std::string name = "Yrk_Custom_v1.6.458_Tessit_16MHz.hex";
    if (state.WriteKeymapToImage() == KeymapWriteStatus::Refused ||
        !SaveImageFile(state.programFolder / name, state.image()).ok())
        return false;
    // Kept copies beside it, as a few saves and an upload leave them: the chooser lists them.
    std::filesystem::create_directories(state.programFolder / kBackupFolder);
    std::filesystem::create_directories(state.programFolder / kFlashedFolder);
    for (int day = 10; day <= 12; ++day)
        std::filesystem::copy_file(
            state.programFolder / name,
            state.programFolder / kBackupFolder / KeptName(name, {2026, 12, day, 18, 30, 0}));
    std::filesystem::copy_file(
        state.programFolder / name,
        state.programFolder / kFlashedFolder / KeptName(name, {2026, 12, 12, 18, 45, 0}));
    FillSampleKeymap(state);
    for (const auto& [position, code] : {std::pair{35, 41}, std::pair{57, 224}, std::pair{88, 42}})
        testing::SetKey(state, position, 0, code);
    window.views().RefreshSourceView();
    auto chooser = std::make_unique<PictureTakingChooser>(&window, dir);
    PictureTakingChooser& pictures = *chooser;
    CompareCommands& compare = AttachCompareCommands(window, std::move(chooser));
    window.RefreshStatus();
    compare.CompareWith();
    CompareWindow* list = compare.compareWindow();
    if (!pictures.ok || !list) return false;
    list->resize(500, window.frameGeometry().height());
    list->move(window.frameGeometry().right() + 4, 0);
    QApplication::processEvents();
    const QRect area = window.frameGeometry().united(list->frameGeometry());
    const QPixmap shot =
        window.screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    compare.End();
    const QString file = dir + QStringLiteral("/compare-view.png");
    const bool ok = shot.save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

}  // namespace
}  // namespace keyloom

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    keyloom::UseProgramFont();
    if (argc != 2) {
        std::fprintf(stderr, "usage: keyloom_screenshots DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    bool ok = keyloom::StartWindowPicture(dir) && keyloom::MainWindowPicture(dir, {}) &&
              keyloom::EditMenuPicture(dir) && keyloom::ViewPictures(dir) &&
              keyloom::ToolWindowPictures(dir) && keyloom::UploadPicture(dir) &&
              keyloom::TesterPictures(dir) && keyloom::MacroEditorPictures(dir, {}) &&
              keyloom::LayerSheetPicture(dir) && keyloom::ComparePicture(dir);
    // The main window and the macro editors again in English.
    keyloom::ApplyLanguage(keyloom::UiLanguage::English);
    const QString english = QStringLiteral("-en");
    ok = ok && keyloom::MainWindowPicture(dir, english) &&
         keyloom::MacroEditorPictures(dir, english);
    return ok ? 0 : 1;
}
