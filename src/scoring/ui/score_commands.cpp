/*
 * Connects the Score menu's actions to handlers that open or fill the score window and sheets, and
 * installs the hook that lets a board result reach the score window. CreateScoreForms must run
 * before any command, since the handlers rely on the window and the sheets' owner it sets up.
 */
#include "scoring/ui/score_commands.h"

#include <QAction>
#include <QWidget>
#include <algorithm>

#include "scoring/board_result_state.h"
#include "scoring/ui/form_sc.h"
#include "scoring/ui/sheet_forms.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::scoring {

namespace {

// Wires the action of this object name, if the main window has one, so that it runs `handler` only
// while BusyFlag is zero; a missing action is skipped silently.
void onTriggered(QWidget& main, const char* name, void (*handler)()) {
    auto* item = main.findChild<QAction*>(name);
    if (item == nullptr) return;
    QObject::connect(item, &QAction::triggered, &main, [handler] {
        if (Glob.BusyFlag == 0) handler();
    });
}

}  // namespace

void CreateScoreForms(QWidget* main) {
    CreateScoreWindow(main);
    CreateScoreSheets(main);
    setScoreWindowHook(ShowScoreWindow);
}

void LastBoardCmdClick() {
    if (TFormSc* window = ScoreWindow()) window->showWindow();
}

void PrivateScoreCmdClick() {
    ShowPrivateScore();
}

// Clamps BoardNumber into 1..kMaxBoards and makes it zero-based, so a board number of 0 still
// reads entry 0. When that board's OwnDeclarer entry is 4, a sound and warning are given and no
// sheet is filled.
void TravelingScoreCmdClick() {
    const std::size_t b =
        static_cast<std::size_t>(std::clamp(Glob.BoardNumber, 1, state::kMaxBoards) - 1);
    if (Glob.BoardScoreTable.OwnDeclarer[b] == 4) {
        state::Hooks.PlaySoundIfEnabled(5);
        state::Hooks.messageBox(platform::BoxKind::WarningNotice, state::Texts.MessageTexts[207]);
        return;
    }
    FillTravelingScore(1);
}

void RankingSheetCmdClick() {
    FillRankingSheet(1);
}

// A three-team match or Tables A/B recording gets the team sheet; every other case gets the pairs
// sheet.
void OriginalScoreCmdClick() {
    if (Glob.ThreeTeamMatch != 0 || Glob.RecordResultsMode == state::record_results::TablesAB) {
        FillOriginalScoreTeams(1);
    } else {
        FillOriginalScorePairs(1);
    }
}

void ConnectScoreCommands(QWidget& main) {
    onTriggered(main, "LastBoardCmd", LastBoardCmdClick);
    onTriggered(main, "PrivateScoreCmd", PrivateScoreCmdClick);
    onTriggered(main, "TravelingScoreCmd", TravelingScoreCmdClick);
    onTriggered(main, "RankingSheetCmd", RankingSheetCmdClick);
    onTriggered(main, "OriginalScoreCmd", OriginalScoreCmdClick);
}

}  // namespace quorvel::scoring
