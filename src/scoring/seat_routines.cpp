/*
 * Keeps the seat assignment and the pairs running totals in the shared game state, and reaches the
 * table display only through the hooks given to setSeatDisplayHooks, skipping a hook that is null.
 * PairsRunningTotals copies the board table and the field totals into a PairsTotalsInput and
 * stores computePairsTotals' result in PairsRunning for the score sheets.
 */
#include "scoring/seat_routines.h"

#include <algorithm>
#include <utility>

#include "records/deal_set.h"
#include "state/config.h"
#include "state/qvglob.h"

namespace quorvel::scoring {

using state::Glob;

PairsTotals PairsRunning;

namespace {

SeatDisplayHooks g_hooks;

constexpr int kThinking = 184;  // entry of the message table

void call(void (*hook)()) {
    if (hook != nullptr) hook();
}

}  // namespace

SeatDisplayHooks setSeatDisplayHooks(const SeatDisplayHooks& hooks) {
    // Returns the previous hooks so a caller can put them back.
    return std::exchange(g_hooks, hooks);
}

void ResetHumanSeats() {
    if (Glob.PlayerMode != 1 && Glob.PlayerMode != 4) return;
    Glob.SeatKinds.fill(0);
    Glob.SeatKinds[static_cast<std::size_t>(Glob.YourSeat & 3)] = 1;
}

void SwapDummyToDeclarer() {
    call(g_hooks.hideAllCards);
    // Partner's seat is YourSeat with its low bit flipped.
    const std::size_t partner = static_cast<std::size_t>((Glob.YourSeat ^ 1) & 3);
    // With TakeDeclarersSeat the user moves to that seat. Otherwise partner's seat turns human in
    // mode 3, or back to computer in mode 1 while SwapActive is 1.
    if (state::Config.TakeDeclarersSeat == 1) {
        Glob.YourSeat ^= 1;
        ResetHumanSeats();
        call(g_hooks.redrawSeatNames);
    } else if (Glob.SwapActive == 1) {
        Glob.SeatKinds[partner] = 0;
        Glob.PlayerMode = 1;
        call(g_hooks.refreshSessionCaptions);
    } else {
        Glob.SeatKinds[partner] = 1;
        Glob.PlayerMode = 3;
    }
}

void PairsRunningTotals() {
    // Outside a pairs tournament, PairsRunning keeps its previous values.
    if (Glob.PairsTournament != 1) return;
    const state::BoardScores& table = Glob.BoardScoreTable;
    PairsTotalsInput in;
    in.boardCount = std::clamp(Glob.BoardCount, 0, state::kMaxBoards);
    in.ownDeclarer = table.OwnDeclarer;
    in.boardResult = table.BoardResultValue;
    in.pairsMethod = Glob.PairsMethod;
    in.travelTables = Glob.TravelTables;
    in.userEastWest = Glob.YourSeat / 2 != 0;
    in.fieldTotals = std::span<const int>(Glob.DatumTable)
                         .first(static_cast<std::size_t>(
                             std::clamp(Glob.FieldTotalCount, 0, state::kDatumEntries)));
    PairsRunning = computePairsTotals(in);
}

void ShowThinking() {
    if (g_hooks.showStatusText != nullptr) g_hooks.showStatusText(records::messageText(kThinking));
}

void ClearStatusLine() {
    if (g_hooks.showStatusText != nullptr) g_hooks.showStatusText({});
}

}  // namespace quorvel::scoring
