// Game control's routines in the hook tables of scoring and the network: the board result
// shown through the table hooks until the main program replaces it by its score window, and
// the drivers and session routines that the links feed.
#include "game/game_hooks.h"

#include "game/auction_driver.h"
#include "game/bidding_systems.h"
#include "game/neighbour_services.h"
#include "game/play_driver.h"
#include "game/session_flow.h"
#include "game/session_logs.h"
#include "network/driver_hooks.h"
#include "scoring/board_result_state.h"
#include "state/menu_states.h"
#include "state/table_hooks.h"

namespace quorvel::game {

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

    network::Drivers = {
        .AuctionDriver = AuctionDriver,
        .NewAuction = NewAuction,
        .PlayDriver = PlayDriver,
        .NewPlay = NewPlay,
        .RestoreBoardSuitLengths = RestoreBoardSuitLengths,
        .ResetSession = ResetSession,
        .ResetTableDisplay = ResetTableDisplay,
        .ShowFinishedBoard = ShowFinishedBoard,
        .SaveLastSession = SaveLastSession,
        .NextLastSessionFile = NextLastSessionFile,
        .LoadBiddingSystems = [] { LoadBiddingSystems(); },
    };
}

}  // namespace quorvel::game
