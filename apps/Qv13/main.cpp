// Qv13: the main game.
#include <QApplication>

#include "game/ui/program_start.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    return quorvel::game::ProgramStart(app);
}
