// Saves the README's pictures into the folder given as the only argument: the main window after
// File > New > "Yrk Tessit Custom v1.x" with a key selected, each layout view with its palette,
// drawn from the firmware's own template, and the two testers after a few keys.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <utility>

#include "core/catalogue/new_firmware.h"
#include "core/editor_state.h"
#include "forms/common/fonts.h"
#include "forms/common/message_box_dialogs.h"
#include "forms/common/twips.h"
#include "forms/debounce/debounce_tester_window.h"
#include "forms/main/main_frames.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "forms/main/palettes/palette_widget.h"
#include "forms/main/views/layout_view_widget.h"
#include "forms/scancode/key_tester_window.h"
#include "platform/key_source.h"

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

bool Save(QWidget& widget, const QString& file) {
    QApplication::processEvents();
    const bool ok = widget.grab().save(file);
    std::printf("%s %s\n", ok ? "wrote" : "could not write", qPrintable(file));
    return ok;
}

bool MainWindowPicture(const QString& dir) {
    EditorState state;
    MessageBoxDialogs dialogs;
    MainWindow window(state, dialogs, CreateMainViews);
    window.show();
    window.action(QStringLiteral("mnuFileSetTessitCustom"))->trigger();
    window.RefreshStatus();
    if (auto* key = window.findChild<QWidget*>(QStringLiteral("lblMatrix_TessitCustom_20")))
        Click(key);
    return Save(window, dir + QStringLiteral("/main-window.png"));
}

bool ViewPictures(const QString& dir) {
    bool ok = true;
    for (const FirmwareChoice& choice : FirmwareChoices()) {
        QWidget window;
        EditorState state;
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
        views.FillLayerList(state.firmwareType);
        views.PreparePalette();
        views.HideAllViews();
        views.ShowView(state.layoutId);
        views.LoadPositionOrder(state.layoutId);
        views.HighlightPosition(-1);
        views.RefreshSourceView();
        // One selected key and one that differs on another layer.
        const int selected = state.nextIndex[1];
        state.keymap[static_cast<size_t>(state.nextIndex[3])][1] = 0;
        state.selectedPosition = selected;
        views.HighlightPosition(selected);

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
    MessageBoxDialogs dialogs;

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

}  // namespace
}  // namespace keyloom

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    keyloom::InstallKoreanFontFallbacks();
    if (argc != 2) {
        std::fprintf(stderr, "usage: keyloom_screenshots DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    QDir().mkpath(dir);
    const bool ok = keyloom::MainWindowPicture(dir) && keyloom::ViewPictures(dir) &&
                    keyloom::TesterPictures(dir);
    return ok ? 0 : 1;
}
