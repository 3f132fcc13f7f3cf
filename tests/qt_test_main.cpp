#include <gtest/gtest.h>

#include <QApplication>

// Window tests share one QApplication; each test builds its own windows.
int main(int argc, char** argv) {
#ifndef Q_OS_WIN
    // Test discovery at build time runs this without the tests' environment: no display needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    // On Windows the only platform is the native one; wine also keeps the Unix side's QT_*
    // variables from Windows programs (they arrive as WINEQT_*), so the tests never see them.
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
