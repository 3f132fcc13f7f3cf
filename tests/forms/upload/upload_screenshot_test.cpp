#include <gtest/gtest.h>

#include <QDir>
#include <QPixmap>
#include <cstdlib>

#include "forms/upload/upload_fixture.h"

namespace keyloom::testing {
namespace {

// Not a check: with KEYLOOM_SCREENSHOT_DIR set, saves a picture of the window after a
// successful upload through the stand-in tool, for looking at.
TEST_F(UploadTest, SaveScreenshotAfterUpload) {
    const char* dir = std::getenv("KEYLOOM_SCREENSHOT_DIR");
    if (!dir) GTEST_SKIP() << "set KEYLOOM_SCREENSHOT_DIR to save the picture";
    QDir().mkpath(QString::fromLocal8Bit(dir));
    PlaceFakeTool();
    Outcome("found");
    const char* name = "Yrk_Custom_v1.6.458_Tessit_16MHz_20150321_143005.hex";
    WriteFirmware(name);
    UploadWindow& w = Open();
    w.show();
    RunAndWait([&] { w.ConnectCheck(); });
    Choose(QString::fromUtf8(name));
    RunAndWait([&] { w.OnUpload(); });
    ASSERT_TRUE(w.StepDone(2));
    const QString file = QString::fromLocal8Bit(dir) + "/firmware-upload.png";
    EXPECT_TRUE(w.grab().save(file)) << file.toStdString();
}

}  // namespace
}  // namespace keyloom::testing
