// What the root ply of the root trick leaves for the card-play sampler: the per-card
// statistics, the runners-up of the root candidates and the vote for side-suit leads that
// are as good as the best trump lead.
#include <algorithm>

#include "engine/line_compare.h"
#include "engine/trick_search.h"

namespace quorvel::engine {
namespace {

// Adds x to the carry and takes half of the sum (rounded down) off the score; the odd half
// trick stays in the carry.
void takeHalf(std::uint16_t& score, std::uint8_t& carry, int x) {
    const int sum = carry + x;
    score = static_cast<std::uint16_t>(score - sum / 2);
    carry = static_cast<std::uint8_t>(sum % 2);
}

}  // namespace

void TrickSearch::updateRootCardStats(int ply, int suit, int rank, const SearchResult& child) {
    RootCardStats& stats = s.rootStats;
    RootCardStat& st = stats.Cards[suit * 13 + rank];
    const bool rootLeads = ply % 2 == 0;
    const SideScore& r = rootLeads ? child.LeadSide : child.OtherSide;
    const SideScore& o = rootLeads ? child.OtherSide : child.LeadSide;
    const bool declaring = s.RootIsDeclarerSide != 0;
    const int tricksLeft = t.TricksLeft;
    const int total = tricksLeft + 1;

    // The card's counts and sums, and both sides' scores in half tricks less half the risks.
    ++st.Count;
    st.RootTricksSum += r.Tricks;
    st.OtherTricksSum += o.Tricks;
    st.TrumpTricksSum += r.TrumpTricks;
    st.RootScore += 2 * r.Value;
    takeHalf(st.RootScore, st.RootCarry, std::min(r.Risks(), int{r.Tricks}));
    st.OtherScore += 2 * o.Value;
    takeHalf(st.OtherScore, st.OtherCarry, std::min(o.Risks(), int{o.Tricks}));

    // The further chances.
    if (ply != 0) {
        if (!declaring) {
            st.RootScore += 2 * r.Extra();
        } else if (const int d = total - r.Value - o.Value; d > 0) {
            st.OtherScore += d + o.Extra();
        }
    } else {
        st.RootScore += r.Extra() * (declaring ? 1 : 2);
        st.OtherScore += o.Extra() * (declaring ? 2 : 1);
        if (const int d = total - r.Value - o.Value - o.Extra(); declaring && d > 0) {
            st.OtherScore += d;
        }
    }

    // The flags stay set only while every line found counts every trick to play.
    if (r.Tricks + o.Tricks <= tricksLeft) stats.TricksSumShort = 0;
    if (r.Value + o.Value <= tricksLeft) stats.ValueSumShort = 0;

    // Whether the root side reaches its goal in this sample.
    const int needed = 6 + s.Contract.Level;
    const int won = s.DeclarerTricksWon;
    int outcome = 0;
    if (declaring) {
        if (won + r.Value >= needed) {
            outcome = 1;
        } else if (total + won - o.Value < needed) {
            outcome = 2;
        }
    } else if (total + won - r.Value < needed) {
        outcome = 1;
    } else if (won + o.Value >= needed) {
        outcome = 2;
    }
    st.Outcome = static_cast<std::uint16_t>(outcome);
    if (outcome == 0) stats.Undecided = 1;

    // The defenders' setting trick cashed when declarer needs every trick left.
    if (declaring || total + won != needed) return;
    const bool topTrump = suit == t.Strain && rank == 0;
    bool cash = false;
    switch (ply) {
        case 0:
            cash = suit != t.Strain && rank == 0 && child.Winner == s.RootSeat;
            break;
        case 1:
            cash = seatAt(2) == s.Dummy
                       ? !child.LeaderWon && !topTrump
                       : child.Winner == s.RootSeat && suit == ledSuit() && rank == 0;
            break;
        case 2:
            cash = child.LeaderWon && !topTrump;
            break;
        default:
            cash = !child.LeaderWon && !topTrump;
            break;
    }
    if (cash) ++st.CashCount;
}

void TrickSearch::clearRootAlternatives() {
    s.RootAlternatives.fill(SearchResult::makeEmpty());
}

// Keeps the nine best runners-up in order of preference, the best in the last slot. A line
// that a better one beats by its trick counts is dropped; close lines are kept in order.
void TrickSearch::keepRootAlternative(int ply, SearchResult& child) {
    auto& slots = s.RootAlternatives;
    const bool better = s.compare.NewIsBetter;
    if (s.compare.Dominates) {
        if (!better) return;
        for (int j = 8; j >= 0; --j) {
            compare(slots[j], t.PlyBest[ply], ply, 1);
            if (s.compare.NewIsBetter && s.compare.Dominates) slots[j] = SearchResult::makeEmpty();
        }
        // The filled slots move towards the last one, keeping their order.
        int to = 8;
        for (int from = 8; from >= 0; --from) {
            if (!slots[from].empty()) slots[to--] = slots[from];
        }
        while (to >= 0) slots[to--] = SearchResult::makeEmpty();
        return;
    }
    if (better) {
        // The displaced former best becomes the best runner-up.
        std::copy(slots.begin() + 1, slots.end(), slots.begin());
        slots[8] = child;
        return;
    }
    for (int j = 8; j >= 0; --j) {
        compare(slots[j], child, ply, 2);
        if (!s.compare.NewIsBetter) continue;
        // Slot j took the new line; the line it held moves into the slot before it.
        if (!child.empty() && j > 0) {
            std::copy(slots.begin() + 1, slots.begin() + j, slots.begin());
            slots[j - 1] = child;
        }
        return;
    }
}

// A side-suit lead by declarer's side as good as the best trump lead earns a vote.
void TrickSearch::markEqualSideSuitLead(const SearchResult& other) {
    const CompareState& cs = s.compare;
    const SearchResult& best = t.PlyBest[0];
    if (cs.Dominates != 1 || !sameSide(t.Leader, s.Contract.Declarer)) return;
    if (t.Strain > Spades || best.Suit != t.Strain) return;
    if (other.empty() || other.Suit == t.Strain) return;
    if (cs.LeadDiff != 0 || cs.OtherDiff != 0) return;
    ++s.rootStats.Cards[other.Suit * 13 + other.Rank].Mark;
}

}  // namespace quorvel::engine
