// ResetHumanSeats and SwapDummyToDeclarer.
#include "game/seat_routines.h"

#include "game/config.h"
#include "game/qvglob.h"
#include "game/table_hooks.h"

namespace quorvel::game {

// In Normal (1) and Beginner's (4) mode this sets YourSeat's kind to 1. In any other mode it
// returns before any seat changes.
void ResetHumanSeats() {
    QVglob& g = Glob;
    if (g.PlayerMode != 1 && g.PlayerMode != 4) return;
    // All four seats are set to kind 0 first, so only one seat ends as 1. The & 3 keeps the index
    // within the four seats.
    g.SeatKinds.fill(0);
    g.SeatKinds[g.YourSeat & 3] = 1;
}

void SwapDummyToDeclarer() {
    QVglob& g = Glob;
    Hooks.HideAllCards();
    if (Config.TakeDeclarersSeat == 1) {
        g.YourSeat = partnerOf(g.YourSeat);
        ResetHumanSeats();
        Hooks.ShowSeatNames();
        return;
    }
    const int partner = partnerOf(g.YourSeat);
    // SwapActive 1 means the swap is being undone. The partner's seat goes back to kind 0 and mode
    // 1. Otherwise the partner's seat becomes kind 1 under mode 3.
    if (g.SwapActive == 1) {
        g.SeatKinds[partner] = 0;
        g.PlayerMode = 1;
        Hooks.ShowSessionCaption();
    } else {
        g.SeatKinds[partner] = 1;
        g.PlayerMode = 3;
    }
}

}  // namespace quorvel::game
