// ChooseDiscardPlan: which losers of one suit the short hand of a winner suit sheds on those
// winners, for the side with trumps. Each pair (winner suit w, discard suit d) is scored by
// the losers of d it saves; the best pair's discards leave a copy of the position.
#include <algorithm>
#include <bit>

#include "engine/trick_estimator_lines.h"

namespace quorvel::engine {
namespace {

// One scored (winner suit, discard suit) pair; a gain of 0 means there is no plan.
struct Candidate {
    int gain = 0;
    int tieSum = 0;
    int losers = 0;
    int winner = kNoSuit;
    int discard = kNoSuit;
    int hand = 0;
    int kept = 0;
};

// The pair (w, d) for the short hand h of w, or a gain of 0.
Candidate scorePair(int flag, int w, int d, int h, int surplus, const std::array<int, 4>& counts,
                    const std::array<int, 4>& quick, const PositionSummary& sum,
                    const EstimateInput& p, int side) {
    Candidate c;
    // With North 0, South 1, East 2, West 3, side 0 owns seats 0 and 1, and the opponents own
    // seats 2 and 3.
    const int s0 = 2 * side;
    const int o0 = 2 * (1 - side);
    const int partner = h ^ 1;
    const auto& len = p.Length[d];
    const auto& hold = p.Holding[d];
    const int sideLonger = std::max(len[s0], len[s0 + 1]);
    const int oppLonger = std::max(len[o0], len[o0 + 1]);
    const std::uint16_t ours = hold[s0] | hold[s0 + 1];
    const int k = std::min(sideLonger, oppLonger);
    // Gain 0 when the side's combined cards of d include every bit of AboveRank(k), where k is the
    // shorter of the two sides' longest holdings.
    if ((ours & AboveRank(k)) == AboveRank(k)) return c;  // the side holds every card that counts
    // Partner counts as short when void, or holding a singleton that is not the ace (bit 0).
    const bool partnerShort = len[partner] == 0 || (len[partner] == 1 && !(hold[partner] & 1));
    if (partnerShort && sum.RuffsInSuit[d] != 0) return c;
    // Top cards in an unbroken run from the ace, capped by the longer length and counted beyond
    // the quick tricks: AKQ with longer length 5 and 2 quick gives 1.
    const int topBeyond =
        std::max(std::min(std::countr_one(unsigned(ours)), sideLonger) - quick[d], 0);
    const int lbs = sum.LengthBySuit[d];
    const int effective =
        std::min(counts[s0] > 0 ? len[s0] : 13, counts[s0 + 1] > 0 ? len[s0 + 1] : 13);
    const int x = std::max(effective, std::max(len[h] - counts[partner], 0));
    int losers = x - quick[d] - topBeyond;
    if (losers <= 0) return c;
    // Once any losers are left, LengthBySuit lowers them, but never below 1.
    losers = std::max(losers - lbs, 1);
    // h keeps what the surplus discards cannot remove, and never fewer cards than its winners in
    // d.
    int kept = std::max(len[h] - surplus, quick[d] + topBeyond);
    // With flag 1 and no winners in d, the pair is dropped unless LengthBySuit is nonzero, and h
    // keeps at least one card.
    if (flag == 1 && quick[d] == 0 && topBeyond == 0) {
        if (lbs == 0) return c;
        kept = std::max(len[h] - surplus, 1);
    }
    const int ruffed = std::min(std::max(kept - len[partner], 0), counts[partner]);
    int after = std::max(std::min(x, kept - ruffed) - quick[d] - topBeyond, 0);
    if (after > 0) after = std::max(after - lbs, 1);
    // Gain is the number of losers saved; for example, 3 losers before and 1 after give 2.
    c.gain = losers - after;
    c.tieSum = quick[d] + topBeyond + lbs + (len[h] - x);
    c.losers = losers;
    c.winner = w;
    c.discard = d;
    c.hand = h;
    c.kept = kept;
    return c;
}

}  // namespace

DiscardPlan ChooseDiscardPlan(int flag, int side, const std::array<int, 4>& counts,
                              const PositionSummary& sum, const EstimateInput& position) {
    DiscardPlan plan;
    plan.position = position;
    const int t = position.Strain;
    // Strains above 3 (notrump) have no trumps, so the plan keeps an unchanged copy of the
    // position.
    if (t > 3) return plan;
    const int s0 = 2 * side;
    const int o0 = 2 * (1 - side);
    // The opponents' combined trumps are exactly the ace (mask 1).
    const bool oppTopTrumpOnly = (position.Holding[t][o0] | position.Holding[t][o0 + 1]) == 1;
    std::array<int, 4> quick{};
    for (int suit = 0; suit < 4; ++suit) {
        quick[suit] = sum.QuickBySuit[suit];
        if (suit == t || !oppTopTrumpOnly) continue;
        const std::uint16_t ours = position.Holding[suit][s0] | position.Holding[suit][s0 + 1];
        const int longer = std::max(position.Length[suit][s0], position.Length[suit][s0 + 1]);
        // In that case a side suit gains one quick trick when both the side's longer length and
        // its top run exceed the current count.
        if (longer > quick[suit] && std::countr_one(unsigned(ours)) > quick[suit]) ++quick[suit];
    }
    Candidate best;
    for (int w = 3; w >= 0; --w) {
        if (w == t) continue;
        const auto& len = position.Length[w];
        // h is the shorter hand of w; on equal lengths it is s0.
        const int h = len[s0 + 1] < len[s0] ? s0 + 1 : s0;
        if (counts[h] <= 0) continue;
        int oppEffective = 13;
        for (int o : {o0, o0 + 1}) {
            if (counts[o] > 0) oppEffective = std::min<int>(oppEffective, len[o]);
        }
        // Surplus is the number of w winners left over beyond h's length, capped by the opponents'
        // effective length: 5 quick, opponents' effective length 4 and h's length 2 give 2.
        const int surplus = std::min(quick[w], oppEffective + (oppTopTrumpOnly ? 1 : 0)) - len[h];
        if (surplus <= 0) continue;
        for (int d = 3; d >= 0; --d) {
            if (d == t || d == w) continue;
            const Candidate c =
                scorePair(flag, w, d, h, surplus, counts, quick, sum, position, side);
            if (c.gain <= 0) continue;
            // Pairs are ranked by larger gain, then smaller tieSum, then fewer losers; because the
            // comparison is strict, a full tie keeps the pair found first, which has the higher
            // suits.
            const bool better =
                c.gain > best.gain ||
                (c.gain == best.gain &&
                 (c.tieSum < best.tieSum || (c.tieSum == best.tieSum && c.losers < best.losers)));
            if (better) best = c;
        }
    }
    if (best.gain <= 0) return plan;
    plan.suits = {static_cast<std::uint8_t>(best.winner), static_cast<std::uint8_t>(best.discard)};
    // The short hand sheds its lowest cards of d.
    EstimateInput& p = plan.position;
    const int d = best.discard;
    int discards = p.Length[d][best.hand] - best.kept;
    while (discards-- > 0 && p.Holding[d][best.hand]) {
        // bit_width - 1 is the highest set bit, which is the lowest rank held; every seat's
        // holding of d passes through CloseUpRank at that index.
        const int index = std::bit_width(unsigned(p.Holding[d][best.hand])) - 1;
        for (auto& holding : p.Holding[d]) holding = CloseUpRank(holding, index);
        --p.Length[d][best.hand];
        --p.SuitCount[d];
    }
    return plan;
}

}  // namespace quorvel::engine
