/*
 * Compares one North-South score with another table or with a pairs field. The team forms are
 * single comparisons. The match-point and cross-IMP forms walk a field listed in descending order
 * of North-South score. No state is kept between calls.
 */
#include "scoring/board_comparison.h"

#include <algorithm>

#include "state/imp_scale.h"

namespace quorvel::scoring {

int TeamImps(int nsScore, int otherNsScore) {
    return state::ImpsFromDifference(nsScore, otherNsScore).signedImps();
}

int BoardAMatchPoints(int userScore, int otherUserScore) {
    if (userScore > otherUserScore) return 2;
    return userScore < otherUserScore ? 0 : 1;
}

int MatchPointResult(int nsScore, std::span<const FieldResult> field, int top, int bottom) {
    if (field.empty()) return 0;
    // The field is descending, so front() holds the highest score. Beating it earns the top, and
    // falling below back() earns the bottom.
    if (nsScore > field.front().nsScore) return top;
    if (nsScore < field.back().nsScore) return bottom;
    for (std::size_t i = 0; i < field.size(); ++i) {
        if (field[i].nsScore == nsScore) return field[i].points;
        if (i + 1 < field.size() && field[i].nsScore > nsScore && field[i + 1].nsScore < nsScore) {
            // Between two results: the lower match points of the tables tied with
            // record i, less half a point for each of them.
            int tied = 0;
            // Walks from i back to 0 while the match points equal record i's. Example: records 420
            // (70 tenths, 1 table) and 400 (50 tenths, 1 table) with a score of 410 give one tied
            // table, so 70 - 5 = 65.
            for (std::size_t k = i + 1; k-- > 0;) {
                if (field[k].points != field[i].points) break;
                tied += field[k].tables;
            }
            return field[i].points - 5 * tied;
        }
    }
    return 0;  // a field out of order
}

int CrossImpResult(int nsScore, std::span<const FieldResult> field, double factor) {
    int sum = 0;
    for (const FieldResult& other : field) {
        const state::ImpComparison c = state::ImpsFromDifference(nsScore, other.nsScore);
        // Each capped comparison counts once per table with that result. For example, +3 at 2
        // tables and -20 at 1 table sum to 6 - 17 = -11 before the factor.
        sum += other.tables * c.sign * std::min(c.imps, 17);
    }
    return state::roundHalfEven(sum * factor);
}

int ButlerResult(int nsScore, int datum) {
    return TeamImps(nsScore, datum);
}

}  // namespace quorvel::scoring
