// Sorel: the environment settings.
#include <QApplication>

#include "game/data_folders.h"
#include "platform/ui/qt_message_loop.h"
#include "settings/ui/form_sorel.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quorvel::platform::installQtYieldHook();
    quorvel::settings::TForm1 window(quorvel::game::runningProgramPath());
    window.show();
    return app.exec();
}
