// Qv13: the main game. Start-up so far: the data folders from the program's own path,
// QV.INI from the program folder and the texts of the configured language; the table
// window comes later.
#include <QApplication>
#include <QMainWindow>

#include "game/config.h"
#include "game/data_folders.h"
#include "game/messages.h"
#include "platform/ui/font_mapping.h"
#include "platform/ui/qt_message_loop.h"

int main(int argc, char* argv[]) {
    using namespace quorvel;
    QApplication app(argc, argv);
    platform::installQtYieldHook();

    game::DataFolders = game::deriveDataFolders(game::runningProgramPath());
    game::loadProgramConfiguration(game::DataFolders.ProgramFolder);
    game::LoadLanguage(game::Config.Language, game::DataFolders.BinFolder, platform::fontInstalled);

    QApplication::setApplicationName(QString::fromStdString(game::Texts.MessageTexts[0]));
    QMainWindow window;
    window.setWindowTitle("Quorvel");
    window.resize(640, 480);
    window.show();
    return app.exec();
}
