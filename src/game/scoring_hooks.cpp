// The scoring subsystem's seat routines and board result, shown through the table hooks.
// Until the score window exists, a board's result is one line on the status line.
#include <sstream>

#include "game/code_tables.h"
#include "game/menu_states.h"
#include "game/qvglob.h"
#include "game/table_hooks.h"
#include "records/symbol_language.h"
#include "scoring/board_result_state.h"
#include "scoring/seat_routines.h"

namespace quorvel::game {

namespace {

std::string withoutTrailingBlanks(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// "Board 3: 4S by South, 10 tricks,  N-S +420"
std::string resultLine() {
    const QVglob& g = Glob;
    const int slot = g.LastScoredBoard - 1;
    if (slot < 0 || slot >= kMaxBoards) return {};
    std::ostringstream line;
    line << "Board " << g.BoardScoreTable.BoardNumbers[slot] << ": ";
    if (g.Declarer == 5) {
        line << "passed out";
    } else {
        line << withoutTrailingBlanks(records::FormatContractText(g.ContractText.view(), 0))
             << " by " << withoutTrailingBlanks(std::string(SeatNames[0][g.Declarer & 3])) << ", "
             << g.DeclarerSideTricks << " tricks";
    }
    const int score = g.BoardScoreTable.OwnNsScore[slot];
    line << ",  N-S " << (score > 0 ? "+" : "") << score;
    return line.str();
}

void showScore(const scoring::ScoreWindowView& view) {
    if (view.showWindow) setStatusText(resultLine());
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
}

}  // namespace quorvel::game
