// Saves the README's pictures into the folder given as the only argument: the main window after
// File > New > "Yrk Tessit Custom v1.x" with a key selected, and each layout view with its
// palette, drawn from the firmware's own template.

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <cstdio>
#include <utility>

#include "core/catalogue/new_firmware.h"
#include "core/editor_state.h"
#include "forms/common/fonts.h"
#include "forms/common/message_box_dialogs.h"
#include "forms/common/twips.h"
#include "forms/main/main_frames.h"
#include "forms/main/main_views_impl.h"
#include "forms/main/main_window.h"
#include "forms/main/palettes/palette_widget.h"
#include "forms/main/views/layout_view_widget.h"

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

// The Edit menu open over the window after one palette click, grabbed from the screen (the menu
// is a window of its own).
bool EditMenuPicture(const QString& dir) {
    EditorState state;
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
    const bool ok = keyloom::MainWindowPicture(dir) && keyloom::EditMenuPicture(dir) &&
                    keyloom::ViewPictures(dir);
    return ok ? 0 : 1;
}
