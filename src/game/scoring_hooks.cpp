// The scoring subsystem's seat routines and board result, shown through the table hooks;
// the main program replaces the board result's hook by its score window.
#include "game/menu_states.h"
#include "game/neighbour_services.h"
#include "game/session_logs.h"
#include "game/table_hooks.h"
#include "scoring/board_result_state.h"
#include "scoring/seat_routines.h"

namespace quorvel::game {

namespace {

// Without a score window (a program or test that creates none) the end of a board still
// sounds and brings the menus up to date.
void showScore(const scoring::ScoreWindowView& view) {
    Hooks.PlaySoundIfEnabled(view.soundKind);
    UpdateMenuStates();  // Last Board follows LastBoardScored
}

}  // namespace

void InstallScoringHooks() {
    scoring::SeatDisplayHooks seats;
    seats.hideAllCards = [] { Hooks.HideAllCards(); };
    seats.redrawSeatNames = [] { Hooks.ShowSeatNames(); };
    seats.refreshSessionCaptions = [] { Hooks.ShowSessionCaption(); };
    seats.showStatusText = [](std::string_view text) { Hooks.setStatusText(std::string(text)); };
    scoring::setSeatDisplayHooks(seats);
    scoring::setScoreWindowHook(showScore);
    scoring::setClosedRoomResultsReader(ReadClosedRoomResults);
    scoring::setSessionLogWriter(WriteLogOfRunningSession);
}

}  // namespace quorvel::game
