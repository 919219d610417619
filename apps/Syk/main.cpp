// Syk: the bidding-system manager.
#include <QApplication>

#include "manager/ui/manager_window.h"
#include "platform/ui/qt_message_loop.h"
#include "state/data_folders.h"

// Builds the manager window from the running program's path; a nonzero startup exit code is
// returned at once, so nothing is shown.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quorvel::platform::installQtYieldHook();
    quorvel::manager::TFormMain window(quorvel::state::runningProgramPath());
    // The event loop only runs once the startup code is zero.
    if (window.startupExitCode() != 0) return window.startupExitCode();
    window.show();
    return app.exec();
}
