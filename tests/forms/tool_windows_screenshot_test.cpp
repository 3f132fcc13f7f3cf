#include <gtest/gtest.h>

#include <QDir>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdlib>

#include "forms/about/about_window.h"
#include "forms/help/how_to_use_window.h"
#include "forms/restore/restore_window.h"
#include "forms/rgb/rgb_window.h"
#include "forms/tool_window_harness.h"

namespace keyloom::testing {
namespace {

// Not a check: with KEYLOOM_SCREENSHOT_DIR set, saves a picture of the restore, RGB preset,
// help and about windows, for looking at.
TEST(ToolWindowScreenshots, SaveTheRestoreRgbHelpAndAboutWindows) {
    const char* dir = std::getenv("KEYLOOM_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set KEYLOOM_SCREENSHOT_DIR to save the pictures";
    const QString folder = QString::fromLocal8Bit(dir);
    QDir().mkpath(folder);
    const auto save = [&](QWidget* w, const char* name) {
        QCoreApplication::processEvents();
        EXPECT_TRUE(w->grab().save(folder + "/" + name)) << name;
        w->close();
        ToolWindowHarness::Settle();
    };

    ToolWindowHarness h;
    h.New("wrell-custom");

    // The restore window halfway through the keyboard's typing.
    auto* restore = h.Open<RestoreWindow>("mnuRestoreKeymap", "frmRestore");
    std::string typed;
    const std::string block = h.state.image.ReadImageBytes(0x5800, 0x1800);
    for (size_t i = 0; i < block.size() / 2; i += 64) typed += block.substr(i, 64) + "\r\n";
    restore->findChild<QPlainTextEdit*>("txtData")->setPlainText(QString::fromStdString(typed));
    save(restore, "restore-window.png");

    // The RGB presets of the Wrell Custom template, one code being edited.
    auto* rgb = h.Open<RgbWindow>("mnuRGBColorPreset", "frmRGB");
    rgb->Load();
    rgb->findChild<QLineEdit*>("txtRGB_Code_15")->setText("#282374");
    save(rgb, "rgb-window.png");

    save(h.Open<HowToUseWindow>("mnuHelpHowToUse", "frmHowToUse"), "help-window.png");
    save(h.Open<AboutWindow>("mnuHelpAbout", "frmAbout"), "about-window.png");
}

}  // namespace
}  // namespace keyloom::testing
