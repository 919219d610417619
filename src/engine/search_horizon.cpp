// SplayLookup, BetterEstimate and the reduction of the estimator's lines.
#include "engine/search_horizon.h"

#include <algorithm>

#include "engine/search_caches.h"
#include "engine/trick_search.h"

namespace quorvel::engine {
namespace {

// One side's difference X minus Y of Value, with the chances (Extra less Risks) counted only
// where X's own Tricks back them up.
int chanceDifference(const SideScore& x, const SideScore& y) {
    // The +3 terms cancel, so d is X's Extra less Risks minus Y's Extra less Risks.
    int d = (x.Extra() + 3 - x.Risks()) - (y.Extra() + 3 - y.Risks());
    // A positive edge counts in full only when X also has at least Y's Tricks, and otherwise loses
    // one; any non-positive edge becomes zero. Example: d = 3 with fewer Tricks gives 2, and d =
    // -2 gives 0.
    if (!(d > 0 && x.Tricks >= y.Tricks)) d = std::max(d - 1, 0);
    return d + x.Value - y.Value;
}

// The tests of BetterEstimate for "my" side; +1 prefers X, -1 Y.
int preferFor(const SideScore& myX, const SideScore& theirX, const SideScore& myY,
              const SideScore& theirY, int myDiff, int theirDiff) {
    // When the other side does worse under X while my Tricks favour X, X wins at once; the mirror
    // case picks Y.
    if (theirDiff < 0 && myX.Tricks > myY.Tricks) return 1;
    if (theirDiff > 0 && myX.Tricks < myY.Tricks) return -1;
    auto order = [](int a, int b) { return a > b ? 1 : a < b ? -1 : 0; };
    // My chance-adjusted difference plus their Tricks under Y is weighed against their Tricks
    // under X. Example: myDiff 1, theirY.Tricks 3 and theirX.Tricks 3 give 4 against 3, so X is
    // preferred.
    if (int r = order(myDiff + theirY.Tricks, theirX.Tricks)) return r;
    if (int r = order(myDiff + theirY.PlainTricks(), theirX.PlainTricks())) return r;
    if (int r = order(myX.Tricks, myY.Tricks)) return r;
    if (int r = order(myX.PlainTricks(), myY.PlainTricks())) return r;
    if (myDiff > 0) return 1;
    if (myDiff < 0) return -1;
    // A full tie goes to Y unless their difference is negative.
    return theirDiff >= 0 ? -1 : 1;
}

}  // namespace

const EstimateRecord& BetterEstimate(const EstimateRecord& x, const EstimateRecord& y,
                                     int compareForOtherSide) {
    // Empty records are settled before any scores are read.
    if (x.empty()) return y;
    if (y.empty()) return x;
    const int leadDiff = chanceDifference(x.LeadSide, y.LeadSide);
    const int otherDiff = chanceDifference(x.OtherSide, y.OtherSide);
    // For the other side the argument roles swap, so its own scores and difference are tested
    // first.
    const int choice =
        compareForOtherSide == 0
            ? preferFor(x.LeadSide, x.OtherSide, y.LeadSide, y.OtherSide, leadDiff, otherDiff)
            : preferFor(x.OtherSide, x.LeadSide, y.OtherSide, y.LeadSide, otherDiff, leadDiff);
    // preferFor never returns zero, so y is chosen only on -1.
    return choice > 0 ? x : y;
}

EstimateRecord ReduceEstimates(const EstimateSlots& e, int strain) {
    // Strains above Spades take slot 0 alone.
    if (strain > Spades) return e[0];
    auto better = [](const EstimateRecord& x, const EstimateRecord& y, int side) {
        return BetterEstimate(x, y, side);
    };
    // Pairs 10/11, 13/14 and 16/17 are picked for the leading side. Triples 0–2, 3–5, 6–8 and the
    // three pair winners are picked for the other side, and the four results are then picked for
    // the leading side.
    const EstimateRecord a = better(e[10], e[11], 0);
    const EstimateRecord b = better(e[13], e[14], 0);
    const EstimateRecord c = better(e[16], e[17], 0);
    const EstimateRecord d = better(better(e[0], e[1], 1), e[2], 1);
    const EstimateRecord f = better(better(e[3], e[4], 1), e[5], 1);
    const EstimateRecord g = better(better(e[6], e[7], 1), e[8], 1);
    const EstimateRecord h = better(better(a, b, 1), c, 1);
    return better(better(d, f, 0), better(g, h, 0), 0);
}

EstimateRecord HorizonEstimate(SearchState& s, SearchCaches& caches) {
    EstimateSlots slots;
    EstimateTricks(s, caches, slots);
    const EstimateRecord best = ReduceEstimates(slots, s.next.Strain);
    return best.empty() ? EstimateRecord{} : best;
}

void TrickSearch::splayLookup() {
    SearchResult& result = t.BoundaryResult;
    const NextPosition& n = s.next;
    // No trick left: neither side takes any.
    if (n.TricksLeft == 0) {
        result.setSides(0);
        return;
    }
    // With a depth limit above one trick, a position seen before takes its stored lines.
    ++s.BRANCH;
    // This stays null when the depth limit is one trick or less, so nothing is stored.
    SplayEntry* entered = nullptr;
    if (s.DepthLimit > 1) {
        SplayEntry key;
        key.NextLeader = n.Leader;
        key.Leader = t.Leader;
        key.Strain = t.Strain;
        const HashedPosition position = hashedPosition(n.Holding, n.SuitCount, knowledge);
        key.setPosition(position.packed);
        const std::uint32_t hash = position.hash;
        // Mixes the folded hash with both leaders and the strain into a 16-bit slot index, with
        // the next leader in the top bits.
        const auto index = static_cast<std::uint16_t>(foldHash(hash) ^ (n.Leader << 14) ^
                                                      t.Leader ^ t.Strain);
        const SplayEntry* hit =
            caches.Splay.lookup(index, key, s.SearchCacheOff, s.CacheCounters[kSplay], &entered);
        if (hit) {
            result.setSides(SidesWord(hit->Result[0], hit->Result[1]));
            return;
        }
    }
    // Otherwise the estimator's best line, stored for the next time.
    const EstimateRecord best = HorizonEstimate(s, caches);
    setBoundarySides(SidesWord(best.LeadSide, best.OtherSide), n.Leader);
    // The record takes the sides as setBoundarySides left them, so a later hit restores the same
    // result.
    if (entered) entered->Result = {result.LeadSide, result.OtherSide};
}

}  // namespace quorvel::engine
