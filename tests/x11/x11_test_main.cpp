#include <gtest/gtest.h>

#include <QApplication>

// The X11 tests run on a real X server (scripts/test.sh starts one with xvfb-run). Without a
// display the program still starts, so that the tests can be listed; they then skip, or fail
// where KEYLOOM_REQUIRE_X11 is set.
int main(int argc, char** argv) {
    const bool display = !qEnvironmentVariableIsEmpty("DISPLAY");
    qputenv("QT_QPA_PLATFORM", display ? "xcb" : "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
