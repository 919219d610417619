// CompareLines and its trick-value procedure. The procedure is written once for "my" side
// (the side compared for) and "their" side; comparing for the other side swaps the two.
#include "engine/line_compare.h"

#include "engine/line_preferences.h"

namespace quorvel::engine {
namespace {

// The records seen from the side compared for.
struct SideView {
    const SideScore& myA;
    const SideScore& theirA;
    const SideScore& myB;
    const SideScore& theirB;
    int myDiff;  // A minus B
    int theirDiff;
};

SideView viewFor(const CompareContext& c) {
    const CompareState& cs = c.s.compare;
    if (cs.CompareForOtherSide == 0) {
        return {c.A.LeadSide,  c.A.OtherSide, c.B.LeadSide,
                c.B.OtherSide, cs.LeadDiff,   cs.OtherDiff};
    }
    return {c.A.OtherSide, c.A.LeadSide, c.B.OtherSide, c.B.LeadSide, cs.OtherDiff, cs.LeadDiff};
}

LineChoice lowerWins(int a, int b) {
    return HigherWins(b, a);
}

// A positive difference (A minus B) keeps A.
LineChoice byDiff(int diff) {
    return HigherWins(diff, 0);
}

// T2: the last tie-breaks.
LineChoice tieBreak2(CompareContext& c, const SideView& v) {
    c.s.compare.Dominates = 0;
    LineChoice r = c.playerOnDeclarerSide ? HigherWins(v.myA.Value, v.myB.Value)
                                          : lowerWins(v.theirA.Value, v.theirB.Value);
    if (r == LineChoice::Undecided) r = lowerWins(v.myA.Risks(), v.myB.Risks());
    if (r == LineChoice::Undecided) r = HigherWins(v.theirA.Risks(), v.theirB.Risks());
    if (r == LineChoice::Undecided) r = lowerWins(v.theirA.Potential(), v.theirB.Potential());
    if (r == LineChoice::Undecided && c.A.Ruffed != 1 && c.B.Ruffed != 1 &&
        c.playerOnDeclarerSide) {
        r = HigherWins(v.myA.EntryShort(), v.myB.EntryShort());
    }
    if (r != LineChoice::Undecided) return r;
    return v.myB.Potential() > v.myA.Potential() ? LineChoice::PreferB : LineChoice::KeepA;
}

// T1: plain tricks before trump tricks, then T2.
LineChoice tieBreak1(CompareContext& c, const SideView& v) {
    c.s.compare.Dominates = 0;
    LineChoice r = HigherWins(v.myA.PlainTricks(), v.myB.PlainTricks());
    if (r == LineChoice::Undecided) r = HigherWins(v.myA.Tricks, v.myB.Tricks);
    if (r == LineChoice::Undecided) r = lowerWins(v.theirA.PlainTricks(), v.theirB.PlainTricks());
    if (r == LineChoice::Undecided) r = lowerWins(v.theirA.Tricks, v.theirB.Tricks);
    return r != LineChoice::Undecided ? r : tieBreak2(c, v);
}

// Both sides hold trumps and the player is on the root seat's side.
LineChoice trumpsOnBothSides(CompareContext& c, const SideView& v) {
    if (v.theirDiff < 0 && v.myA.Tricks > v.myB.Tricks) return LineChoice::KeepA;
    if (v.theirDiff > 0 && v.myB.Tricks > v.myA.Tricks) return LineChoice::PreferB;
    LineChoice r = byDiff(v.myDiff);
    if (r == LineChoice::Undecided) r = lowerWins(v.theirA.Tricks, v.myDiff + v.theirB.Tricks);
    if (r == LineChoice::Undecided) {
        const int a = v.theirA.PlainTricks();
        const int b = v.theirB.PlainTricks();
        if (b < a && v.theirDiff >= 0) return LineChoice::PreferB;
        if (a < b && v.theirDiff <= 0) return LineChoice::KeepA;
    }
    if (r == LineChoice::Undecided) r = HigherWins(v.myA.Tricks, v.myB.Tricks);
    if (r == LineChoice::Undecided) r = HigherWins(v.myA.PlainTricks(), v.myB.PlainTricks());
    if (r == LineChoice::Undecided) r = byDiff(-v.theirDiff);
    return r != LineChoice::Undecided ? r : tieBreak2(c, v);
}

LineChoice trickValueProcedure(CompareContext& c) {
    const SideView v = viewFor(c);
    const bool playerOnRootSide = sameSide(c.player, c.rootSeat);
    if (c.s.trick.BothTrumps && playerOnRootSide) return trumpsOnBothSides(c, v);
    LineChoice r;
    if (playerOnRootSide) {
        r = byDiff(v.myDiff);
        if (r == LineChoice::Undecided) r = byDiff(-v.theirDiff);
    } else {
        r = byDiff(-v.theirDiff);
        if (r == LineChoice::Undecided) r = byDiff(v.myDiff);
    }
    return r != LineChoice::Undecided ? r : tieBreak1(c, v);
}

// One side's difference A minus B in Value plus Extra; a declaring side's Extra difference
// that points against its Tricks difference counts half (rounded towards zero).
int sideDifference(const SideScore& a, const SideScore& b, bool declaringSide) {
    int extra = a.Extra() - b.Extra();
    const int tricks = a.Tricks - b.Tricks;
    if (declaringSide && ((extra > 0 && tricks < 0) || (extra < 0 && tricks > 0))) extra /= 2;
    return a.Value - b.Value + extra;
}

// The opponents of `player` hold the two top trumps and nothing else, one each.
bool opponentsHoldTopTwoTrumps(const SearchState& s, int player) {
    const TrickState& t = s.trick;
    if (t.Strain > Spades) return false;
    const int opp1 = sideOf(player) == 0 ? East : North;
    const std::uint16_t h1 = t.Holding[t.Strain][opp1];
    const std::uint16_t h2 = t.Holding[t.Strain][partnerOf(opp1)];
    return h1 != 0 && h2 != 0 && (h1 | h2) == 3;
}

// Ends every full comparison. A close decision for declarer's side at the root trick of an
// endgame is not dominating, except to keep trump control while the opponents hold the two
// top trumps. Then the new record is taken when B is preferred.
void finish(CompareContext& c, LineChoice choice) {
    SearchState& s = c.s;
    CompareState& cs = s.compare;
    const bool closeAtRoot = !c.keepDominates && c.playerOnDeclarerSide &&
                             s.RootTricksLeft <= c.params.EndgameThreshold && s.Depth == 1 &&
                             c.A.LeadSide.Value == c.B.LeadSide.Value;
    const int controlA = c.A.TrumpControl & 3;
    const int controlB = c.B.TrumpControl & 3;
    const bool topTrumps = s.trick.Ply == 0 && opponentsHoldTopTwoTrumps(s, c.player);
    if (choice == LineChoice::KeepA) {
        if (closeAtRoot && !(topTrumps && controlA == 1 && controlB != 1)) cs.Dominates = 0;
        return;
    }
    if (closeAtRoot && !c.ledSuitMarker && !(topTrumps && controlA != 1 && controlB == 1)) {
        cs.Dominates = 0;
    }
    PreferNewRecord(cs, c.A, c.B);
}

}  // namespace

void CompareLinesInFull(SearchState& s, const PlayParameters& params, SearchResult& A,
                        SearchResult& B) {
    CompareState& cs = s.compare;
    const TrickState& t = s.trick;

    // CompareLines has reset the compare state before it calls here.
    const int player = TrickOrderByLeader[t.Leader][t.Ply];
    CompareContext c{s,
                     params,
                     A,
                     B,
                     player,
                     TrickOrderByLeader[s.RootLeader][s.RootPly],
                     sameSide(player, s.Contract.Declarer)};

    // An empty stored record is always replaced.
    if (A.empty()) return finish(c, LineChoice::PreferB);

    // Below the root ply of an endgame only trick values count.
    const bool atRootPly = s.Depth == 1 && t.Ply == s.RootPly;
    if (!atRootPly && s.RootTricksLeft <= params.EndgameThreshold) {
        if (CompareTrickValues(cs, A, B) == LineChoice::PreferB) PreferNewRecord(cs, A, B);
        return;
    }

    // Differences with the chances.
    const bool leadingSideDeclares = c.playerOnDeclarerSide == (cs.CompareForOtherSide == 0);
    cs.LeadDiff =
        static_cast<std::int8_t>(sideDifference(A.LeadSide, B.LeadSide, leadingSideDeclares));
    cs.OtherDiff =
        static_cast<std::int8_t>(sideDifference(A.OtherSide, B.OtherSide, !leadingSideDeclares));

    // Mark-downs of doubtful root-trick leads.
    ApplyLeadPreferences(c);

    // The preference chain near the root, for the side the search is made for; every path of
    // the chain ends in a decision.
    bool chain = false;
    if (s.Depth == 1) {
        chain = sameSide(c.rootSeat, player);
    } else if (s.Depth == 2) {
        chain = sameSide(t.Leader, c.rootSeat) && sameSide(c.rootSeat, player);
    }
    // Everywhere else the trick-value procedure.
    const LineChoice choice = chain ? RunPreferenceChain(c) : trickValueProcedure(c);

    // Dominates for a close decision at the root, then the record kept.
    finish(c, choice);
}

}  // namespace quorvel::engine
