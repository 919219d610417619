// Game control's routines in the hook tables of scoring: the board result shown through the
// table hooks until the main program replaces it by its score window.
#include "game/game_hooks.h"

#include "game/neighbour_services.h"
#include "game/session_logs.h"
#include "scoring/board_result_state.h"
#include "state/menu_states.h"
#include "state/table_hooks.h"

namespace quorvel::game {

using state::Hooks;

namespace {

// Without a score window (a program or test that creates none) the end of a board still
// sounds and brings the menus up to date.
void showScore(const scoring::ScoreWindowView& view) {
    Hooks.PlaySoundIfEnabled(view.soundKind);
    state::UpdateMenuStates();  // Last Board follows LastBoardScored
}

}  // namespace

void InstallGameHooks() {
    scoring::setScoreWindowHook(showScore);
    scoring::setClosedRoomResultsReader(ReadClosedRoomResults);
    scoring::setSessionLogWriter(WriteLogOfRunningSession);
}

}  // namespace quorvel::game
