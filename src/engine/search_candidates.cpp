// The candidate generators. Each is given a seat, a suit and a start index and returns a
// relative rank with the start index for the next call, so no card is offered twice. Here
// "above" and "higher" speak of card rank (a smaller index).
#include <algorithm>
#include <bit>

#include "engine/trick_search.h"

namespace quorvel::engine {
namespace {

int topIndex(std::uint16_t mask) {
    return std::countr_zero(static_cast<unsigned>(mask));
}
int bottomIndex(std::uint16_t mask) {
    return std::bit_width(static_cast<unsigned>(mask)) - 1;
}

// The lowest card of `holding` above index `target` and at index `start` or below it in
// rank, tried from just above the target towards the top.
Pick lowestAbove(std::uint16_t holding, int target, int start) {
    for (int i = target - 1; i >= start; --i) {
        if (holding & BitOfRank(i)) return {i, i + 2};
    }
    return {};
}

}  // namespace

// The next card from the top, limited to the upper part of the suit; a run of the seat's
// adjacent cards counts as one candidate.
Pick TrickSearch::nextTopCard(int seat, int suit, int start) const {
    const int n = t.SuitCount[suit];
    if (start >= n) return {};
    const std::uint16_t holding = t.Holding[suit][seat];
    const std::uint16_t from = holding & ~AboveRank(start);
    if (from == 0) return {};
    const int k = topIndex(from);
    if (k >= n) return {};
    const bool rootPly = isRootPly(t.Ply);
    const int limit =
        rootPly && (t.StartPly == 1 || t.StartPly == 2) ? (n + 1) / 2 : std::max(n / 2 - 1, 0);
    bool accepted = k <= limit || k <= 3;
    if (!accepted) {
        const bool relaxed = k <= limit + 1 || k <= 4;
        if (s.RootTricksLeft < params.EndgameThreshold) {
            accepted = relaxed;
        } else {
            accepted = relaxed && start == 0 && rootPly;
        }
    }
    if (!accepted) return {};
    const int run = std::countr_one(static_cast<unsigned>(holding >> k));
    return {k, k + run};
}

// The lowest card at index `start` or below; the top card instead when the seat's cards run
// unbroken from the top down to it and partner holds the suit.
Pick TrickSearch::lowestCard(int seat, int suit, int start) const {
    const int n = t.SuitCount[suit];
    if (start > n - 1) return {};
    const std::uint16_t holding = t.Holding[suit][seat];
    if (holding == 0) return {};
    const int low = bottomIndex(holding);
    if (low < start) return {};
    const bool partnerHolds = t.Holding[suit][partnerOf(seat)] != 0;
    if (partnerHolds && holding == AboveRank(low + 1)) return {0, 2};
    return {low, low + 2};
}

// The lowest sure winner of the trick: following suit, above both the best card so far and
// the next player's top card; ruffing, above every trump played or still to come from a
// player void in the led suit.
Pick TrickSearch::cheapestWinner(int ply, int seat, int suit, int start, bool winnerFree) const {
    if (!winnerFree && params.Level != 0 && sameSide(seat, s.RootSeat)) {
        if (ply == 1 && !t.SecondKnownLed) return {};
        if (ply == 2 && !t.ThirdKnownLed) return {};
    }
    const int n = t.SuitCount[suit];
    if (start >= n) return {};
    const std::uint16_t holding = t.Holding[suit][seat];
    const int led = ledSuit();
    if (suit == led) {
        if (trumpOnSideLead(ply)) return {};
        int target = 13;
        for (int p = 0; p < ply; ++p) {
            const int played = seatAt(p);
            if (t.CardSuit[played] == led) target = std::min<int>(target, t.CardRank[played]);
        }
        if (ply < 3) {
            const std::uint16_t next = t.Holding[led][seatAt(ply + 1)];
            if (next) target = std::min(target, topIndex(next));
        }
        return lowestAbove(holding, target, start);
    }
    if (suit != t.Strain) return {};
    // Ruffing.
    int target = 13;
    for (int p = 0; p < ply; ++p) {
        const int played = seatAt(p);
        if (t.CardSuit[played] == suit) target = std::min<int>(target, t.CardRank[played]);
    }
    for (int p = ply + 1; p < 4; ++p) {
        const int later = seatAt(p);
        const std::uint16_t trumps = t.Holding[suit][later];
        if (t.Holding[led][later] == 0 && trumps) target = std::min(target, topIndex(trumps));
    }
    if (target == 13) {
        const int low = holding ? bottomIndex(holding) : -1;
        return low >= start ? Pick{low, low + 2} : Pick{};
    }
    return lowestAbove(holding, target, start);
}

// Second hand's lowest card above the led card.
Pick TrickSearch::cheapestOvertake(int seat, int suit, int start) const {
    if (start >= t.SuitCount[suit]) return {};
    if (trumpOnSideLead(1)) return {};
    return lowestAbove(t.Holding[suit][seat], t.CardRank[t.Leader], start);
}

}  // namespace quorvel::engine
