// Tavik: the hand editor.
#include <QApplication>

#include "game/data_folders.h"
#include "handeditor/ui/form_main.h"
#include "platform/ui/qt_message_loop.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quorvel::platform::installQtYieldHook();
    quorvel::handeditor::TFormMain window(quorvel::game::runningProgramPath());
    window.show();
    return app.exec();
}
