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

// Compares A (stored) with B (new) under s.compare's CompareMode and CompareForOtherSide,
// for the ply s.trick.Ply. Leaves NewIsBetter, Dominates, LeadDiff and OtherDiff in
// s.compare; with CompareMode 2 a better B is exchanged with A.
void CompareLines(SearchState& s, const PlayParameters& params, SearchResult& A, SearchResult& B);

}  // namespace quorvel::engine
