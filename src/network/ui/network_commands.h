// The Network menu and the table's part in network play: the menu commands, Timer2, the
// Alert and Stop buttons, Claim and Concede in network play, the message board, and the
// hooks through which network play shows what it does on the table; and Change Seat, whose
// seat dialog lives beside the network's.
#pragma once

namespace quorvel::table {
class TFormMain;
}

namespace quorvel::network {

class TFormMsg;

// Wires everything to `window`; called once after the table hooks are installed.
void ConnectNetworkCommands(table::TFormMain& window);

// The 3-Team Match and Pairs Tournament commands, which a guest runs for the host's
// "NewSession2" and "NewSession3"; the program's tournament chooser sets them.
void SetTournamentSessionCommands(void (*teamMatch)(), void (*pairsTournament)());

// The message board (created by ConnectNetworkCommands, kept for the whole run).
TFormMsg* MessageBoard();

void NetworkSettingsCmdClick();
void SaveNetworkSettingsCmdClick();
void OpenNetworkPlayCmdClick();
void CloseNetworkPlayCmdClick();
void ConnectCmdClick();
void DisconnectCmdClick();
void MessageBoxCmdClick();
// Options > Change Seat: the user moves to another seat; a board in progress starts its
// auction or its play again from there.
void ChangeSeatCmdClick();

}  // namespace quorvel::network
