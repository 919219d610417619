// PrepareSearch: from the real cards to the search's relative ranks.
#include "engine/search_setup.h"

#include <algorithm>
#include <bit>
#include <string>

namespace quorvel::engine {
namespace {

// All refusals of PrepareSearch come through here, so they share code 1 and differ only in their
// message.
Error setupError(const std::string& message) {
    return Error{1, message, 0};
}

int countOf(std::uint16_t mask) {
    return std::popcount(static_cast<unsigned>(mask));
}

}  // namespace

// Walks the absolute ranks from the ace (bit 0) down and gives each card in play the next relative
// index. Example: with ace, queen and ten in play (bits 0, 2, 4) and a hand of queen and ten, the
// hand gets indices 1 and 2, so the result is 6.
std::uint16_t relativeHolding(std::uint16_t hand, std::uint16_t inPlay) {
    std::uint16_t relative = 0;
    int index = 0;
    for (int rank = 0; rank < 13; ++rank) {
        if (!(inPlay & BitOfRank(rank))) continue;
        if (hand & BitOfRank(rank)) relative |= BitOfRank(index);
        ++index;
    }
    return relative;
}

// Every check runs before anything is written to `s`. The trick's cards are then put back into
// their players' hands, so relative ranks and lengths describe the position at the start of the
// trick.
Status PrepareSearch(SearchState& s, const PlayLevels& levels, const SearchSetup& setup) {
    if (setup.strain < 0 || setup.strain > Notrump) return setupError("Strain outside 0 to 4.");
    if (setup.leader < 0 || setup.leader > 3 || setup.contract.Declarer > 3) {
        return setupError("Seat outside 0 to 3.");
    }
    if (setup.playedCount < 0 || setup.playedCount > 3) {
        return setupError("A trick holds at most three cards before the card to choose.");
    }
    // A limit of 0 or below is not refused; it means the play method table decides.
    if (setup.depthLimit > kMaxDepthLimit) return setupError("Depth limit above 9.");

    // Every card of the trick counts in its player's hand until the trick is complete.
    SuitSeatMasks all = setup.hands;
    for (const auto& suit : all) {
        for (std::uint16_t hand : suit) {
            if (hand & ~FullSuit) return setupError("Rank outside the ace to the two.");
        }
    }
    for (int i = 0; i < setup.playedCount; ++i) {
        const TrickCard& card = setup.played[i];
        if (card.suit < 0 || card.suit > 3 || card.rank < 0 || card.rank > 12) {
            return setupError("A card of the trick is not a card.");
        }
        const int seat = TrickOrderByLeader[setup.leader][i];
        // The trick cards added so far are already in `all`, so a card repeated within the trick
        // is caught here too.
        for (std::uint16_t hand : all[card.suit]) {
            if (hand & BitOfRank(card.rank)) return setupError("A card is held twice.");
        }
        all[card.suit][seat] |= BitOfRank(card.rank);
    }
    // The first seat's count sets the figure that the other seats must match; -1 marks it as not
    // yet set.
    int cards = -1;
    for (int seat = 0; seat < 4; ++seat) {
        int count = 0;
        for (int suit = 0; suit < 4; ++suit) {
            // Each pair of seats is compared once: a seat is checked only against the seats after
            // it.
            for (int other = seat + 1; other < 4; ++other) {
                if (all[suit][seat] & all[suit][other]) return setupError("A card is held twice.");
            }
            count += countOf(all[suit][seat]);
        }
        if (cards >= 0 && count != cards)
            return setupError("The hands hold unequal numbers of cards.");
        cards = count;
    }
    if (cards < 1) return setupError("The hands hold no cards.");
    // The loop below runs only with two or more trick cards, so `led` is never compared when the
    // trick is empty.
    const int led = setup.played[0].suit;
    for (int i = 1; i < setup.playedCount; ++i) {
        const int seat = TrickOrderByLeader[setup.leader][i];
        if (setup.played[i].suit != led && setup.hands[led][seat] != 0) {
            return setupError("A seat that holds the suit led did not follow.");
        }
    }

    TrickState& t = s.trick;
    // Clears the generator flags, ply and card fields left over from a previous search.
    t = TrickState{};
    for (int suit = 0; suit < 4; ++suit) {
        std::uint16_t inPlay = 0;
        for (std::uint16_t hand : all[suit]) inPlay |= hand;
        t.SuitCount[suit] = static_cast<std::uint8_t>(countOf(inPlay));
        for (int seat = 0; seat < 4; ++seat) {
            t.Holding[suit][seat] = relativeHolding(all[suit][seat], inPlay);
            t.Length[suit][seat] = static_cast<std::uint8_t>(countOf(all[suit][seat]));
        }
        for (int i = 0; i < setup.playedCount; ++i) {
            const TrickCard& card = setup.played[i];
            if (card.suit != suit) continue;
            const int seat = TrickOrderByLeader[setup.leader][i];
            t.CardSuit[seat] = static_cast<std::uint8_t>(suit);
            // The relative rank is the number of in-play cards above the card. With ace, king and
            // jack in play and the jack in the trick, it is 2, the same index relativeHolding
            // gives the jack.
            t.CardRank[seat] = static_cast<std::uint8_t>(countOf(inPlay & AboveRank(card.rank)));
        }
    }
    // The count includes the trick's cards, so with 13 cards a hand there are 12 tricks after this
    // one.
    t.TricksLeft = static_cast<std::uint8_t>(cards - 1);
    t.Leader = static_cast<std::uint8_t>(setup.leader);
    t.Strain = static_cast<std::uint8_t>(setup.strain);
    t.StartPly = static_cast<std::uint8_t>(setup.playedCount);
    t.BoundIn = TrickBound::makeEmpty();
    t.PlyBest.fill(SearchResult::makeEmpty());
    t.BoundaryResult = SearchResult::makeEmpty();

    s.RootLeader = t.Leader;
    s.RootPly = t.StartPly;
    s.RootTricksLeft = t.TricksLeft;
    s.Depth = 1;
    const int methodDepth = levels.Methods.forStrain(setup.strain)[t.TricksLeft][t.StartPly];
    s.DepthLimit = static_cast<std::uint8_t>(
        std::clamp(setup.depthLimit > 0 ? setup.depthLimit : methodDepth, 1, kMaxDepthLimit));
    s.DeclarerTricksWon = static_cast<std::uint8_t>(setup.declarerTricksWon);
    s.Contract = setup.contract;
    s.Dummy = static_cast<std::uint8_t>(partnerOf(setup.contract.Declarer));
    // The seat to play is the one at ply playedCount: with two cards played, it is the third seat
    // in the leader's order.
    s.RootSeat = static_cast<std::uint8_t>(TrickOrderByLeader[setup.leader][setup.playedCount]);
    s.RootIsDeclarerSide = sameSide(s.RootSeat, setup.contract.Declarer);
    s.SecondPass = 0;
    s.CutOff = false;
    return success();
}

}  // namespace quorvel::engine
