// Sorel: the environment settings.
#include <QApplication>
#include <QMainWindow>

#include "platform/ui/qt_message_loop.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quorvel::platform::installQtYieldHook();
    QMainWindow window;
    window.setWindowTitle("Sorel");
    window.resize(640, 480);
    window.show();
    return app.exec();
}
