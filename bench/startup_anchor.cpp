// The anchor of the start-up benchmark: a bare Qt window with a menu bar, as large as the main
// window at start-up, and nothing else. What the program costs beyond this is its own.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Anchor"));
    for (const char* title : {"&File", "Layer", "Firmware &Type", "&Layout", "&Tools", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(title));
        menu->addAction(QStringLiteral("&Open"));
        menu->addAction(QStringLiteral("&Save"));
    }
    window.setFixedSize(759, 237);  // the main window with no firmware: 11385 x 3550 twips
    window.show();
    return app.exec();
}
