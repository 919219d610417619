// Sorel: the environment settings.
#include <QApplication>

#include "platform/ui/qt_message_loop.h"
#include "settings/ui/form_sorel.h"
#include "state/data_folders.h"

// Shows the settings window with no startup check, and exits with the code the Qt event loop
// returns.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quorvel::platform::installQtYieldHook();
    quorvel::settings::TForm1 window(quorvel::state::runningProgramPath());
    window.show();
    return app.exec();
}
