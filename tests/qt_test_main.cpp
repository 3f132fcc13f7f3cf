#include <gtest/gtest.h>

#include <QApplication>

// Window tests share one QApplication; each test builds its own windows.
int main(int argc, char** argv) {
    // Test discovery at build time runs this without the tests' environment: no display needed.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
