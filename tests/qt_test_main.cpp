#include <gtest/gtest.h>

#include <QApplication>

// Window tests share one QApplication; each test builds its own windows.
int main(int argc, char** argv) {
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
