// Tavik: the hand editor.
#include <QApplication>

#include "handeditor/ui/form_main.h"
#include "platform/ui/qt_message_loop.h"
#include "state/data_folders.h"

// Shows the hand editor window with no startup check, and exits with the code the event loop
// returns.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quorvel::platform::installQtYieldHook();
    quorvel::handeditor::TFormMain window(quorvel::state::runningProgramPath());
    window.show();
    return app.exec();
}
