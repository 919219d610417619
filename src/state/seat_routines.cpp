/*
 * Works out which seats the user controls, and moves the user into declarer's seat or returns
 * dummy's hand. It also gathers the shared board scores into one input for computePairsTotals and
 * writes the "Thinking..." status text. Every display effect goes through Hooks, so these routines
 * also run with the silent hooks.
 */
#include "state/seat_routines.h"

#include <algorithm>
#include <span>

#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::state {

PairsTotals PairsRunning;

namespace {

constexpr int kThinking = 184;  // entry of the message table

}  // namespace

void ResetHumanSeats() {
    // Other player modes keep their seat kinds; masking with 3 keeps the index within the four
    // seats.
    if (Glob.PlayerMode != player_mode::Normal && Glob.PlayerMode != player_mode::Beginner) return;
    Glob.SeatKinds.fill(seat_kind::Computer);
    Glob.SeatKinds[static_cast<std::size_t>(Glob.YourSeat & 3)] = seat_kind::User;
}

void SwapDummyToDeclarer() {
    Hooks.HideAllCards();
    // Seats pair as 0-1 and 2-3, so flipping the low bit gives the partner: YourSeat 2 gives 3.
    const std::size_t partner = static_cast<std::size_t>((Glob.YourSeat ^ 1) & 3);
    if (Config.TakeDeclarersSeat == 1) {
        // ResetHumanSeats then assigns the seats again, but only in Normal or Beginner mode.
        Glob.YourSeat ^= 1;
        ResetHumanSeats();
        Hooks.ShowSeatNames();
    } else if (Glob.SwapActive == 1) {
        Glob.SeatKinds[partner] = seat_kind::Computer;
        Glob.PlayerMode = player_mode::Normal;
        Hooks.ShowSessionCaption();
    } else {
        Glob.SeatKinds[partner] = seat_kind::User;
        Glob.PlayerMode = player_mode::MultiControl;
    }
}

void PairsRunningTotals() {
    if (Glob.PairsTournament != 1) return;
    const BoardScores& table = Glob.BoardScoreTable;
    PairsTotalsInput in;
    in.boardCount = std::clamp(Glob.BoardCount, 0, kMaxBoards);
    in.ownDeclarer = table.OwnDeclarer;
    in.boardResult = table.BoardResultValue;
    in.pairsMethod = Glob.PairsMethod;
    in.travelTables = Glob.TravelTables;
    in.userEastWest = Glob.YourSeat / 2 != 0;
    // Both counts are clamped, so first() never takes more than kDatumEntries entries and a
    // negative count becomes 0.
    in.fieldTotals =
        std::span<const int>(Glob.DatumTable)
            .first(static_cast<std::size_t>(std::clamp(Glob.FieldTotalCount, 0, kDatumEntries)));
    PairsRunning = computePairsTotals(in);
}

void ShowThinking() {
    Hooks.setStatusText(messageText(kThinking));
}

void ClearStatusLine() {
    Hooks.setStatusText({});
}

}  // namespace quorvel::state
