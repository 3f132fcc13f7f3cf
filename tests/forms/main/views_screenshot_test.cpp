#include <gtest/gtest.h>

#include <QDir>
#include <QPalette>
#include <QPixmap>
#include <cstdlib>

#include "core/catalogue/new_firmware.h"
#include "forms/main/views_harness.h"

namespace keyloom::testing {
namespace {

// Not a check: with KEYLOOM_SCREENSHOT_DIR set, saves a picture of each layout view with its
// palette, drawn from the firmware's own template, for looking at.
TEST(ViewsScreenshots, SaveEveryViewWithItsPalette) {
    const char* dir = std::getenv("KEYLOOM_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set KEYLOOM_SCREENSHOT_DIR to save the pictures";
    QDir().mkpath(QString::fromLocal8Bit(dir));
    const char* keys[] = {"orvane",
                          "gorsk",
                          "tessit",
                          "nubra",
                          "tessit-custom",
                          "hesk-custom",
                          "banth-cirro-custom",
                          "wrell-custom",
                          "orvane-custom"};
    for (const char* key : keys) {
        ViewsHarness h;
        for (QWidget* frame : {h.parts.sourceFrame, h.parts.chooseKeysFrame}) {
            QPalette pal = frame->palette();
            pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
            pal.setColor(QPalette::WindowText, Qt::white);
            frame->setPalette(pal);
            frame->setAutoFillBackground(true);
        }
        const FirmwareChoice* choice = ChoiceByKey(key);
        ASSERT_NE(choice, nullptr) << key;
        ASSERT_EQ(NewFirmware(h.state, *choice), KeymapReadStatus::Recognised) << key;
        h.views->FillLayerList(h.state.firmwareType);
        h.views->PreparePalette();
        h.views->HideAllViews();
        h.views->ShowView(h.state.layoutId);
        h.views->LoadPositionOrder(h.state.layoutId);
        h.views->HighlightPosition(-1);
        h.views->RefreshSourceView();
        // One selected key and one that differs on another layer.
        const std::vector<int>& order = h.Layout().order;
        h.state.keymap[order[3]][1] = 0;
        h.state.selectedPosition = order[1];
        h.views->HighlightPosition(order[1]);

        // The "File : " box lies below the frames once the status refresh has placed it.
        for (const char* name : {"lblFileLocation", "txtFileLocation"})
            if (auto* w = h.Find<QWidget>(QString::fromUtf8(name))) w->hide();
        // Frame and window sizes as the status refresh sets them.
        const int source = h.views->VisibleViewBottom() + 120;
        const int keysTop = 120 + source + 105;
        const int keysHeight = h.views->VisiblePaletteBottom() + 105;
        h.parts.sourceFrame->setGeometry(TwipsRect(120, 120, 11055, source));
        h.parts.chooseKeysFrame->setGeometry(TwipsRect(120, keysTop, 11055, keysHeight));
        h.window.resize(TwipsToPixels(11385), TwipsToPixels(keysTop + keysHeight + 120));
        const QString file = QString::fromLocal8Bit(dir) + "/views-" + key + ".png";
        EXPECT_TRUE(h.window.grab().save(file)) << file.toStdString();
    }
}

}  // namespace
}  // namespace keyloom::testing
