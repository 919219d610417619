// The main window's commands of the options subsystem: the Options menu with Save Option
// Settings, the Bidding menu's windows, Set Contract and Select Board of the Actions menu,
// This Session and About, and the alert buttons' dialog.
#pragma once

class QWidget;

namespace quorvel::table {
class TFormMain;
}

namespace quorvel::options {

void PlayerModeCmdClick();
void LevelCmdClick();
void BiddingAggressivenessCmdClick();
void SignalsCmdClick();
void ExtendedSignalsCmdClick();
void N2TeamMatchCmdClick();
void OthersCmdClick();
void SaveOptionSettingCmdClick();
void BiddingInformationBoxCmdClick();
void SetContractCmdClick();
void SelectBoardCmdClick();
void ViewClosedRoomPlayCmdClick();
void AboutQuorvelCmdClick();
void NextBiddingRulesCmdClick();
void DebugModeCmdClick();
void ConventionCardCmdClick();
void SummaryCmdClick();
void BiddingSystemBrowserCmdClick();
void HowtoChangeBiddingSystemCmdClick();

// Applies a new player mode: in Normal and Beginner's mode every seat but the user's is the
// computer's; the seat to act is looked at again, so a seat that became the computer's acts.
void ApplyPlayerMode();

class TFormInfo;
class TFormBrow;

// Connects the menu items of `window` and creates the windows they show.
void ConnectOptionCommands(table::TFormMain& window);
// The Bidding Information window and the bidding-system browser, made when first shown
// (nothing before).
TFormInfo* BiddingInformationWindow();
TFormBrow* BrowserWindow();

}  // namespace quorvel::options
