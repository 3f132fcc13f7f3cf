#include <QApplication>
#include <QMainWindow>

#include "core/editor_state.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    keyloom::EditorState state;
    QMainWindow window;
    window.setObjectName("frmMain");
    window.setWindowTitle(QString::fromStdString(state.BaseWindowTitle()));
    window.show();
    return app.exec();
}
