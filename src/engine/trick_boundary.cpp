// The trick boundary node: after the fourth card it decides the trick, builds the next
// position with the ranks closed up, and finds the value of the rest of the hand by
// searching the next trick, from a per-trick cache, from the last card of each hand, or at
// the depth limit from the horizon estimate. Then it adds the trick just played.
#include <algorithm>
#include <bit>

#include "engine/trick_search.h"

namespace quorvel::engine {

void TrickSearch::trickBoundaryNode() {
    SearchResult& result = t.BoundaryResult;

    // Decide the trick and build the next position.
    completeTrick();

    // At the depth limit the rest is estimated.
    if (s.Depth >= s.DepthLimit) {
        s.next.TricksLeft = t.TricksLeft;
        s.next.Strain = t.Strain;
        splayLookup();
        return addTrickJustPlayed();
    }

    // Fourth hand's best line so far bounds the next trick when the leading side won.
    s.BoundOut = TrickBound::makeEmpty();
    const SearchResult& fourthBest = t.PlyBest[3];
    if (t.StartPly <= 1 && t.TricksLeft > 3 && result.LeaderWon && !fourthBest.empty() &&
        !(s.RootTricksLeft > params.EndgameThreshold && s.Depth == 1 &&
          sameSide(result.Winner, s.RootSeat))) {
        s.BoundOut.LeadSide = fourthBest.LeadSide;
        s.BoundOut.OtherSide = fourthBest.OtherSide;
        s.BoundOut.TrumpByte = ledSuit() == t.Strain ? 1 : result.Ruffed;
    }

    // In an endgame, below the first trick of the search, the per-trick cache may hold the
    // rest.
    EnteredResult* entered = nullptr;
    if (s.RootTricksLeft <= params.EndgameThreshold && s.Depth >= 2 && t.TricksLeft >= 2 &&
        t.TricksLeft <= 7) {
        if (lookUpTrickCache(&entered)) return addTrickJustPlayed();
    }

    // With one trick left its result is read from the last cards; with none, nothing is left.
    if (t.TricksLeft == 1) {
        lastTrickResult();
        return addTrickJustPlayed();
    }
    if (t.TricksLeft == 0) {
        result.setSides(0);
        return addTrickJustPlayed();
    }

    // Otherwise the next trick is searched.
    searchNextTrick(entered);
    addTrickJustPlayed();
}

// The per-trick cache of the position after this trick (T7 for 7 tricks left .. T12 for 2).
bool TrickSearch::lookUpTrickCache(EnteredResult** entered) {
    const int cache = 7 - t.TricksLeft;
    if (t.TricksLeft == 2) ++s.BRANCH;
    const HashedPosition position = hashedPosition(s.next.Holding, s.next.SuitCount, knowledge);
    const int nextLeader = s.next.Leader;
    auto& counters = s.CacheCounters[kT7 + cache];
    const std::array<SideScore, 2>* hit = nullptr;
    if (t.TricksLeft > 3) {
        TrickCacheEntry key;
        key.NextLeader = static_cast<std::uint8_t>(nextLeader);
        key.Strain = t.Strain;
        key.setPosition(position.packed);
        // The value depends on the bound the next trick is searched under.
        key.Bound = {s.BoundOut.LeadSide, s.BoundOut.OtherSide};
        key.BoundTrumpByte = s.BoundOut.TrumpByte;
        const std::uint32_t first = std::bit_cast<std::uint32_t>(s.BoundOut.LeadSide);
        const std::uint32_t last = std::bit_cast<std::uint32_t>(s.BoundOut.OtherSide);
        const std::uint32_t h = position.hash ^ ((first << 4) ^ s.BoundOut.TrumpByte) ^ last;
        const auto index = static_cast<std::uint16_t>(foldHash(h) ^ (nextLeader << 14));
        TrickCacheEntry* e = nullptr;
        const TrickCacheEntry* found =
            caches.Trick[cache].lookup(index, key, s.SearchCacheOff, counters, &e);
        if (found) hit = &found->Result;
        if (e) *entered = &e->Result;
    } else {
        ShortTrickCacheEntry key;
        key.setTag(nextLeader, t.Strain);
        key.setPosition(position.packed);
        const auto index = static_cast<std::uint16_t>(foldHash(position.hash) ^ (nextLeader << 14));
        ShortTrickCacheEntry* e = nullptr;
        const ShortTrickCacheEntry* found = caches.ShortTrick[cache - kBoundTrickCaches].lookup(
            index, key, s.SearchCacheOff, counters, &e);
        if (found) hit = &found->Result;
        if (e) *entered = &e->Result;
    }
    if (!hit) return false;
    setBoundarySides(SidesWord((*hit)[0], (*hit)[1]), nextLeader);
    return true;
}

// Searches the next trick one level deeper, saving and restoring this level's state.
void TrickSearch::searchNextTrick(EnteredResult* entered) {
    const int level = s.Depth;
    const int nextLeader = s.next.Leader;
    s.TrickFrames[level - 1] = t;

    // The next trick's position, one level deeper.
    t.BoundIn = s.BoundOut;
    t.SuitCount = s.next.SuitCount;
    t.Length = s.next.Length;
    t.Holding = s.next.Holding;
    --t.TricksLeft;
    t.StartPly = 0;
    t.Leader = static_cast<std::uint8_t>(nextLeader);
    ++s.Depth;
    searchTricks();
    --s.Depth;

    // Its best line goes into the per-trick cache entry, when one was entered.
    const SearchResult nextBest = t.PlyBest[0];
    if (entered) *entered = {nextBest.LeadSide, nextBest.OtherSide};

    // This level's state again, the next trick's line as the rest of the hand; at the first
    // level its trump control and level-two risk carry over.
    t = s.TrickFrames[level - 1];
    SearchResult& result = t.BoundaryResult;
    setBoundarySides(nextBest.sides(), nextLeader);
    if (level == 1) {
        const int rootOfTrick = seatAt(t.StartPly);
        if (sameSide(rootOfTrick, nextLeader) && nextBest.TrumpControl != 0) {
            result.TrumpControl += nextBest.LeaderWon ? 12 : 4;
        }
        if (nextBest.Flags & kFlagLevel2Risk) result.Flags |= kFlagLevel2Risk;
    }
}

// The trick just played goes to the side that won it; then the risk rule.
void TrickSearch::addTrickJustPlayed() {
    SearchResult& result = t.BoundaryResult;
    if (!result.empty()) {
        // Value and Tricks (bytes 0 and 1 of a side) and TrumpTricks (byte 2) in one addition
        // to the sides' word: none of them comes near a byte's limit.
        const std::uint64_t won = result.LeaderWon;
        const std::uint64_t lost = 1 - won;
        std::uint64_t add = won * 0x0101 | (lost * 0x0101) << 32;
        if (ledSuit() == t.Strain) {
            add |= won << 16 | lost << 48;
        } else {
            add |= std::uint64_t{result.Ruffed} << (won ? 16 : 48);
        }
        result.setSides(result.sides() + add);
    }
    riskRule();
}

void TrickSearch::completeTrick() {
    SearchResult& result = t.BoundaryResult;
    const int led = ledSuit();
    const bool sideSuitLed = led != t.Strain;

    // The winner.
    int best = t.Leader;
    bool ruffed = false;
    for (int seat = 3; seat >= 0; --seat) {
        if (seat == t.Leader) continue;
        const int suit = t.CardSuit[seat];
        const int rank = t.CardRank[seat];
        const int bestSuit = t.CardSuit[best];
        if (suit == led) {
            if (bestSuit == led && rank < t.CardRank[best]) best = seat;
        } else if (suit == t.Strain && sideSuitLed) {
            ruffed = true;
            if (bestSuit != t.Strain || rank < t.CardRank[best]) best = seat;
        }
    }
    s.next.Leader = static_cast<std::uint8_t>(best);

    // Who holds the longer trumps after a trump lead.
    std::uint64_t trumpControl = 0;
    if (s.Depth <= 2 && t.BothTrumps && !sideSuitLed) {
        const auto& trumps = t.Length[t.Strain];
        const int ours = std::max(trumps[North], trumps[South]);
        const int theirs = std::max(trumps[East], trumps[West]);
        const int leaderSide = sideOf(t.Leader);
        if (ours == theirs) {
            trumpControl = 2;
        } else {
            trumpControl = (ours > theirs) == (leaderSide == 0) ? 1 : 0;
        }
    }

    // The new record in two words (see SearchResult::setSides): no score yet; TrumpControl,
    // LeaderWon, Winner, fourth hand's card (Suit and Rank) and Ruffed.
    const int fourth = seatAt(3);
    result.setSides(0);
    result.setRest(trumpControl << 8 | std::uint64_t{sameSide(best, t.Leader)} << 16 |
                   std::uint64_t(best) << 24 | std::uint64_t{t.CardSuit[fourth]} << 32 |
                   std::uint64_t{t.CardRank[fourth]} << 40 | std::uint64_t{ruffed} << 48);

    // At the first level, the block flags, on the holdings before the trick's cards go.
    if (s.Depth == 1) setBlockFlags(best, ruffed);

    // The next position, without the trick's cards.
    RemoveTrick(t, s.next);

    // The root player's suit tied up by this trick.
    if (s.Depth == 1) {
        const int root = seatAt(t.StartPly);
        const int suit = t.CardSuit[root];
        const int opp = sideOf(root) == 0 ? East : North;
        const auto& after = s.next.Length[suit];
        BlockInput in;
        in.holdingP = s.next.Holding[suit][root];
        in.lengthP = after[root];
        in.holdingQ = s.next.Holding[suit][partnerOf(root)];
        in.lengthQ = after[partnerOf(root)];
        in.oppMax = std::max(after[opp], after[partnerOf(opp)]);
        in.oppMin = 1;
        in.oppTotal = after[opp] + after[partnerOf(opp)];
        in.oppTotalBefore = t.Length[suit][opp] + t.Length[suit][partnerOf(opp)];
        in.trumpLed = !sideSuitLed;
        in.ruffed = ruffed;
        in.sideDiffers = !sameSide(root, best);
        const bool tied = BlockPattern(in, BlockMode::RootSuit) != 0;
        result.Flags = tied && result.Flags != 1 ? 1 : 0;
    }
}

// BlockEffect of the led suit for the winners and the root player's suit flag, both on the
// holdings before the trick's cards are removed.
void TrickSearch::setBlockFlags(int winner, bool ruffed) {
    SearchResult& result = t.BoundaryResult;
    const int led = ledSuit();
    const bool trumpLed = led == t.Strain;
    auto input = [&](int suit, int hand) {
        const int opp = sideOf(hand) == 0 ? East : North;
        const auto& length = t.Length[suit];
        BlockInput in;
        in.holdingP = t.Holding[suit][hand];
        in.lengthP = length[hand];
        in.holdingQ = t.Holding[suit][partnerOf(hand)];
        in.lengthQ = length[partnerOf(hand)];
        in.oppMax = std::max(length[opp], length[partnerOf(opp)]);
        in.oppMin = std::min(length[opp], length[partnerOf(opp)]);
        in.oppTotal = length[opp] + length[partnerOf(opp)];
        in.oppTotalBefore = in.oppTotal;
        in.trumpLed = trumpLed;
        in.ruffed = ruffed;
        return in;
    };
    const int r = BlockPattern(input(led, winner), BlockMode::LedSuit);
    result.BlockEffect = static_cast<std::int8_t>(result.LeaderWon ? r : -r);
    const int root = seatAt(t.StartPly);
    result.Flags = BlockPattern(input(t.CardSuit[root], root), BlockMode::RootSuit) != 0 ? 1 : 0;
}

// The thirteenth trick, decided from the one card each seat holds: the highest trump when
// trumps are left, else the highest card of the suit the next leader holds.
void TrickSearch::lastTrickResult() {
    const NextPosition& n = s.next;
    int suit = -1;
    if (t.Strain <= Spades && n.SuitCount[t.Strain] > 0) {
        suit = t.Strain;
    } else {
        for (int i = 0; i < 4 && suit < 0; ++i) {
            if (n.Length[i][n.Leader] == 1) suit = i;
        }
    }
    int winner = n.Leader;
    for (int seat = 0; seat < 4; ++seat) {
        if (n.Holding[suit][seat] & 1) winner = seat;
    }
    // One trick, a trump trick when a trump took it, to the side of the winner.
    const std::uint64_t won = 0x0101 | std::uint64_t{suit == t.Strain} << 16;
    t.BoundaryResult.setSides(sameSide(winner, t.Leader) ? won : won << 32);
}

}  // namespace quorvel::engine
