// Rimo: the user bidding-system generator.
#include <QApplication>

#include "generator/ui/form_rimo.h"
#include "platform/ui/qt_message_loop.h"
#include "state/data_folders.h"

// Builds the generator window from the running program's path; a nonzero startup exit code ends
// the process before the window is shown.
int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    quorvel::platform::installQtYieldHook();
    quorvel::generator::TFormRimo window(quorvel::state::runningProgramPath());
    // The event loop never starts on this path, and the window's code becomes the process exit
    // code.
    if (window.startupExitCode() != 0) return window.startupExitCode();
    window.show();
    return app.exec();
}
