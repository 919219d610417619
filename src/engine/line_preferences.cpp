// The card-play preferences of CompareLines. The mark-downs of doubtful leads of the root
// trick are built: an unsupported or underled ace on the opening lead, a doubleton king, and
// a defender's lead that gives away a holding. The preference chain itself is the Chain of
// line_chain.h.
#include "engine/line_preferences.h"

#include "engine/engine_state.h"
#include "engine/holding_patterns.h"
#include "engine/line_chain.h"

namespace quorvel::engine {
namespace {

// One candidate of the root trick's lead, marked down against the other.
class LeadMarks {
public:
    LeadMarks(CompareContext& c, bool isA)
        : c(c), t(c.s.trick), x(isA ? c.A : c.B), other(isA ? c.B : c.A), isA(isA) {}

    void apply() {
        if (t.Ply != 0) return;
        const int suit = x.Suit & 3;
        const int leader = t.Leader, partner = partnerOf(leader);
        const std::uint16_t H = t.Holding[suit][leader];
        const int level = c.s.Contract.Level;
        if (t.TricksLeft == 12 && (level <= 5 || (level == 6 && t.Strain == Notrump))) {
            openingLead(suit, H, partner);
        }
        const int declarer = c.s.Contract.Declarer;
        if (c.s.Depth == 1 && !sameSide(leader, declarer) && !c.s.ShownOut[suit][partner] &&
            !c.s.ShownOut[suit][declarer]) {
            defenderLead(suit, H, partner, declarer);
        }
    }

private:
    void markDown() {
        CompareState& cs = c.s.compare;
        const int sign = isA ? 1 : -1;
        cs.LeadDiff = static_cast<std::int8_t>(cs.LeadDiff - sign);
        cs.OtherDiff = static_cast<std::int8_t>(cs.OtherDiff + sign);
        (isA ? cs.PenaltyA : cs.PenaltyB) = 1;
    }
    int minLength(int suit, int seat) const {
        return Engine.inference.SeatInference.SLenMin[suit][seat];
    }

    // An unsupported ace, an underled ace in a suit contract, a doubleton king.
    void openingLead(int suit, std::uint16_t H, int partner) {
        if (holdsRank(H, 0)) {
            if (x.Rank == 0 ? !holdsRank(H, 1) : t.Strain != Notrump) markDown();
            return;
        }
        if (holdsRank(H, 1) && !holdsRank(H, 2) && t.Length[suit][t.Leader] == 2 &&
            minLength(suit, partner) < 4) {
            markDown();
        }
    }

    void defenderLead(int suit, std::uint16_t H, int partner, int declarer) {
        const bool firstTrick = t.TricksLeft == 12;
        const int partnerLength = t.Length[suit][partner];
        const std::uint16_t Q = t.Holding[suit][partner];
        const std::uint16_t top4 = H & 0x0F;
        if (H == 0x2) {
            // A bare king over the outstanding ace.
            if (partnerLength >= 2 &&
                ((!holdsRank(Q, 0) && (Q & 0x0F) != 0xC) || (firstTrick && minLength(suit, partner) < 4))) {
                markDown();
            }
            return;
        }
        if (x.Rank == 1 && t.Length[suit][t.Leader] > 1 && !firstTrick &&
            (t.Holding[suit][c.s.Dummy] & 0x7) == 0x5) {
            markDown();  // the king led into dummy's ace-queen
            return;
        }
        if (top4 == 0x4 && t.Length[suit][t.Leader] == 3 && suit == t.Strain &&
            x.LeadSide.TrumpTricks < other.LeadSide.TrumpTricks) {
            markDown();
            return;
        }
        const bool shortQueen = top4 == 0x4 || top4 == 0xC;
        if (!shortQueen || t.Length[suit][t.Leader] != 2 || partnerLength < 2) return;
        if (!(firstTrick || t.Length[suit][c.s.Dummy] > 2 ||
              partnerLength + t.Length[suit][declarer] > 4)) {
            return;
        }
        const bool fourth = holdsRank(Q, 3) || holdsRank(H, 3);
        if (holdsRank(Q, 1) || ((holdsRank(Q, 0) || holdsRank(Q, 4)) && fourth)) {
            if (firstTrick && minLength(suit, partner) < 4) markDown();
        } else if (holdsRank(Q, 0)) {
            const int diff = c.s.compare.LeadDiff;
            const bool moreTricks = isA ? diff > 0 && c.A.LeadSide.Tricks > c.B.LeadSide.Tricks
                                        : diff < 0 && c.B.LeadSide.Tricks > c.A.LeadSide.Tricks;
            if (!moreTricks) markDown();
        } else {
            markDown();
        }
    }

    CompareContext& c;
    const TrickState& t;
    const SearchResult& x;
    const SearchResult& other;
    bool isA;
};

}  // namespace

void ApplyLeadPreferences(CompareContext& c) {
    LeadMarks(c, true).apply();
    LeadMarks(c, false).apply();
}

LineChoice RunPreferenceChain(CompareContext& c) {
    return Chain(c).run();
}
}  // namespace quorvel::engine
