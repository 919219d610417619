// CompareLines: which of two searched lines the player at the compared ply prefers. Deep in
// the tree and late in the hand it compares trick values only; for the side the search is
// made for, near the root, it weighs chances, risks and tie-breaks, and hands the decision to
// the card-play preference chain (line_preferences.h) where that applies.
#pragma once

#include "engine/play_levels.h"
#include "engine/search_state.h"

namespace quorvel::engine {

// The decision of a comparison stage.
enum class LineChoice : std::uint8_t { Undecided, KeepA, PreferB };

// Everything a comparison reads besides the search state, fixed for one call.
struct CompareContext {
    SearchState& s;
    const PlayParameters& params;
    SearchResult& A;  // the stored record
    SearchResult& B;  // the new record
    int player;       // the seat at the compared ply
    int rootSeat;
    bool playerOnDeclarerSide;
    // Set by the preference chain when it hands the decision to the led-suit rules.
    bool ledSuitMarker = false;
    // Set when a decision keeps Dominates as it stands, past the endings' adjustment.
    bool keepDominates = false;
};

// Higher of two values wins: KeepA when A's is higher, PreferB when B's is.
inline LineChoice HigherWins(int a, int b) {
    if (a > b) return LineChoice::KeepA;
    if (b > a) return LineChoice::PreferB;
    return LineChoice::Undecided;
}

// Trick values only, with trump tricks as the tie-breaks, for the side CompareForOtherSide
// names: the comparison below the root ply of an endgame.
inline LineChoice CompareTrickValues(const CompareState& cs, const SearchResult& A,
                                     const SearchResult& B) {
    LineChoice r;
    if (cs.CompareForOtherSide == 0) {
        r = HigherWins(A.LeadSide.Value, B.LeadSide.Value);
        if (r == LineChoice::Undecided)
            r = HigherWins(B.LeadSide.TrumpTricks, A.LeadSide.TrumpTricks);
        if (r == LineChoice::Undecided)
            r = HigherWins(A.OtherSide.TrumpTricks, B.OtherSide.TrumpTricks);
    } else {
        r = HigherWins(B.LeadSide.Value, A.LeadSide.Value);
        if (r == LineChoice::Undecided)
            r = HigherWins(B.OtherSide.TrumpTricks, A.OtherSide.TrumpTricks);
        if (r == LineChoice::Undecided)
            r = HigherWins(A.LeadSide.TrumpTricks, B.LeadSide.TrumpTricks);
    }
    return r;
}

// The new record is the better: NewIsBetter, and with CompareMode 2 the records exchanged.
inline void PreferNewRecord(CompareState& cs, SearchResult& A, SearchResult& B) {
    cs.NewIsBetter = 1;
    if (cs.CompareMode == 2) ExchangeRecords(A, B);
}

// CompareLines for every case, after its reset; see below.
void CompareLinesInFull(SearchState& s, const PlayParameters& params, SearchResult& A,
                        SearchResult& B);

// Compares A (stored) with B (new) under s.compare's CompareMode and CompareForOtherSide,
// for the ply s.trick.Ply. Leaves NewIsBetter, Dominates, LeadDiff and OtherDiff in
// s.compare; with CompareMode 2 a better B is exchanged with A. Below the root trick of an
// endgame, where the search makes most of its comparisons, only trick values count and an
// empty stored record is always replaced: that case is decided here, without a call.
inline void CompareLines(SearchState& s, const PlayParameters& params, SearchResult& A,
                         SearchResult& B) {
    CompareState& cs = s.compare;
    cs.NewIsBetter = 0;
    cs.Dominates = 1;
    cs.PenaltyA = 0;
    cs.PenaltyB = 0;
    if (s.Depth < 2 || s.RootTricksLeft > params.EndgameThreshold) {
        return CompareLinesInFull(s, params, A, B);
    }
    if (A.empty() || CompareTrickValues(cs, A, B) == LineChoice::PreferB) {
        PreferNewRecord(cs, A, B);
    }
}

}  // namespace quorvel::engine
