// The comparison of a table's North-South score with the other tables of a session:
// IMPs and Board-a-Match against one table, match points, cross-IMPs and Butler IMPs
// against a field. Pure functions of the scores.
#pragma once

#include <span>

namespace quorvel::scoring {

// One result of the field on the current board, as a pairs tournament file lists it.
struct FieldResult {
    int nsScore = 0;  // rpts
    int points = 0;   // rmpts: match points in tenths, or IMPs
    int tables = 1;   // rtie: tables with this result
};

// Signed IMPs of `nsScore` against another table's North-South score.
int TeamImps(int nsScore, int otherNsScore);

// Board-a-Match points of the user's side: 2 won, 1 tied, 0 lost. Scores from the
// user's side.
int BoardAMatchPoints(int userScore, int otherUserScore);

// North-South match points in tenths. `field` is in descending order of North-South
// score; a score above (below) the whole field gets `top` (`bottom`). An empty field
// gives 0.
int MatchPointResult(int nsScore, std::span<const FieldResult> field, int top, int bottom);

// North-South cross-IMPs: each comparison capped at 17 IMPs and weighed by its tables,
// the sum scaled by `factor` and rounded half to even.
int CrossImpResult(int nsScore, std::span<const FieldResult> field, double factor);

// North-South Butler IMPs against the board's datum.
int ButlerResult(int nsScore, int datum);

}  // namespace quorvel::scoring
