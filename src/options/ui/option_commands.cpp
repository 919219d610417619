#include "options/ui/option_commands.h"

#include <QAction>
#include <QPointer>

#include "game/config.h"
#include "game/data_folders.h"
#include "game/engine_preparation.h"
#include "game/menu_states.h"
#include "game/qvglob.h"
#include "game/table_hooks.h"
#include "options/ui/other_dialogs.h"
#include "options/ui/play_dialogs.h"
#include "options/ui/signal_dialogs.h"
#include "table/ui/form_main.h"

namespace quorvel::options {

namespace {

using game::Glob;
using game::Hooks;

QPointer<QWidget> mainWindow;

// Runs a modal dialog made over the main window; true after OK.
template <class Dialog, class... Args>
bool runDialog(Args... args) {
    Dialog dialog(mainWindow.data(), args...);
    return dialog.exec() == QDialog::Accepted;
}

void onTriggered(table::TFormMain& window, const char* name, void (*handler)()) {
    if (auto* action = window.findChild<QAction*>(name)) {
        QObject::connect(action, &QAction::triggered, &window, handler);
    }
}

}  // namespace

void ApplyPlayerMode() {
    game::QVglob& g = Glob;
    if (g.PlayerMode == 1 || g.PlayerMode == 4) {
        g.SeatKinds.fill(0);
        g.SeatKinds[g.YourSeat & 3] = 1;
    }
    game::WriteHumanSeats();
    bool computerToAct = false;
    if (g.GamePhase == 1 && g.NextCallerKind != 4) {
        g.NextCallerKind = g.PlayerMode == 4 ? 0 : g.SeatKinds[g.SeatToAct & 3];
        computerToAct = g.NextCallerKind == 0;
    } else if (g.GamePhase == 2 && g.NextPlayerKind != 4 && g.SeatToPlay >= 0) {
        g.NextPlayerKind = g.SeatKinds[g.SeatToPlay & 3];
        computerToAct = g.NextPlayerKind == 0;
    }
    for (auto& hand : g.DisplayedHands) hand.fill(game::HandText{"-"});
    Hooks.ShowSeatNames();
    if (g.GamePhase > 0) Hooks.ShowHands();
    game::UpdateMenuStates();
    if (computerToAct && !Hooks.timer1Enabled()) Hooks.armTimer1(5);
}

void PlayerModeCmdClick() {
    if (Glob.BusyFlag > 0) return;
    if (runDialog<TDilgPmod>()) ApplyPlayerMode();
}

void LevelCmdClick() {
    if (Glob.BusyFlag == 0) runDialog<TDilgLevl>();
}

void BiddingAggressivenessCmdClick() {
    if (Glob.BusyFlag == 0) runDialog<TDilgAgrs>();
}

void SignalsCmdClick() {
    if (Glob.BusyFlag == 0) runDialog<TDilgSign>(false);
}

void ExtendedSignalsCmdClick() {
    if (Glob.BusyFlag == 0) runDialog<TDilgESig>();
}

void N2TeamMatchCmdClick() {
    if (Glob.BusyFlag == 0) runDialog<TDilg2tea>();
}

void OthersCmdClick() {
    if (Glob.BusyFlag == 0) runDialog<TDilgOthr>();
}

// Runs also while the program waits inside its own work: it only writes the file.
void SaveOptionSettingCmdClick() {
    const Status saved = game::SaveOptionSettings(game::DataFolders.ProgramFolder);
    if (!saved) {
        Hooks.PlaySoundIfEnabled(6);
        Hooks.messageBox(platform::BoxKind::Error, saved.error().message);
    }
}

void ConnectOptionCommands(table::TFormMain& window) {
    mainWindow = &window;
    const std::pair<const char*, void (*)()> commands[] = {
        {"PlayerModeCmd", PlayerModeCmdClick},
        {"LevelCmd", LevelCmdClick},
        {"BiddingAggressivenessCmd", BiddingAggressivenessCmdClick},
        {"SignalsCmd", SignalsCmdClick},
        {"ExtendedSignalsCmd", ExtendedSignalsCmdClick},
        {"N2TeamMatchCmd", N2TeamMatchCmdClick},
        {"OthersCmd", OthersCmdClick},
        {"SaveOptionSettingCmd", SaveOptionSettingCmdClick},
    };
    for (const auto& [name, handler] : commands) onTriggered(window, name, handler);
}

}  // namespace quorvel::options
