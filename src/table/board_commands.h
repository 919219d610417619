// The Actions menu's commands on the board being played, without the widgets: the
// computer's recommendation (Hint), taking calls or cards back (Undo), the auction or the
// play of the board again (Rebid, Replay), the next board, the board's result at once
// (Cancel & Expose), free play in Follow Hand Records, and the hidden development toggles.
// Hint and Undo rebuild the position by a silent replay through the drivers: the board is
// set up again and every call or card already made is fed back without drawing or sending.
#pragma once

namespace quorvel::table {

void HintCmdClick();
void UndoCmdClick();
void RebidCmdClick();
void ReplayCmdClick();
void NextBoardCmdClick();
void CancelAndExposeCmdClick();
void StartFreePlayCmdClick();

// The hosting copy of network play with several humans tells its guests the board slot
// (1 to 32) it starts next; nothing otherwise.
void sendBoardToGuests(int slot);

void EnableReclaimCmdClick();
// The hidden toggle's new check state.
void SearchCacheOff(bool checked);

// Show All Hands with its new check state.
void ShowAllHands(bool checked);

}  // namespace quorvel::table
