// Qv13: the main game.
#include <QApplication>

#include "qv13/ui/program_start.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return quorvel::qv13::ProgramStart(app);
}
