// The score window and sheets of the main program: their creation at start-up, the board
// result's way to the score window, and the Score menu's commands.
#pragma once

class QWidget;

namespace quorvel::scoring {

// Creates TFormSc, TDilgTscr's parent links and the eight sheets as windows of `main`,
// and makes BoardResult show its board in the score window.
void CreateScoreForms(QWidget* main);

// Connects the Score menu: Last Board, Private Score (F6), Traveling Score, Ranking
// Sheet, Original Score. None acts while BusyFlag is set.
void ConnectScoreCommands(QWidget& main);

// The menu commands themselves.
void LastBoardCmdClick();
void PrivateScoreCmdClick();
void TravelingScoreCmdClick();
void RankingSheetCmdClick();
void OriginalScoreCmdClick();

}  // namespace quorvel::scoring
