/*
 * Turns a score difference into IMPs by counting the ImpScale thresholds, and computes a pairs
 * session's running totals from per-board results. With a field, it also projects the user's
 * total, the leader's pace and a rank. roundHalfEven supplies the rounding those projections use.
 */
#include "state/imp_scale.h"

#include <algorithm>
#include <cmath>

#include "state/qvglob.h"

namespace quorvel::state {

ImpComparison ImpsFromDifference(int a, int b) {
    ImpComparison result;
    // The difference is taken in long long so that extreme inputs such as INT_MAX - (-1) cannot
    // overflow; the stored difference is then clamped to the int range.
    long long d = static_cast<long long>(a) - b;
    if (d < 0) {
        result.sign = -1;
        d = -d;
    }
    result.difference = static_cast<int>(std::min<long long>(d, 2147483647LL));
    // Counts the thresholds at or below d; the 24 limit stops before the 32000 end mark. For
    // example, d = 430 passes 20 through 430, which gives 10 IMPs.
    while (result.imps < 24 && ImpScale[static_cast<std::size_t>(result.imps)] <= d) {
        ++result.imps;
    }
    return result;
}

int roundHalfEven(double value) {
    const double rounded = std::nearbyint(value);  // the default mode rounds halves to even
    return static_cast<int>(std::clamp(rounded, -2147483648.0, 2147483647.0));
}

PairsTotals computePairsTotals(const PairsTotalsInput& in) {
    PairsTotals t;
    // Boards beyond the length of ownDeclarer are not counted. A board with no boardResult entry
    // still counts as played but adds nothing.
    const int boards = std::min<int>(in.boardCount, static_cast<int>(in.ownDeclarer.size()));
    for (int b = 0; b < boards; ++b) {
        if (in.ownDeclarer[static_cast<std::size_t>(b)] == 4) continue;
        ++t.PairsPlayedCount;
        if (static_cast<std::size_t>(b) < in.boardResult.size()) {
            t.PairsTotal += in.boardResult[static_cast<std::size_t>(b)];
        }
    }
    if (in.pairsMethod == pairs_method::MatchPoints) {
        // Half a top of (tables - 1) match points per board, in tenths.
        t.PairsAverage = (5 * in.travelTables - 5) * t.PairsPlayedCount;
        t.PairsFullAverage = (5 * in.travelTables - 5) * in.boardCount;
    }
    // The total is mirrored around the average. Without match points the average stays 0, so an
    // East-West total is simply negated.
    if (in.userEastWest) t.PairsTotal = 2 * t.PairsAverage - t.PairsTotal;
    // With Butler scoring or no field totals, the projection, pace and rank stay 0.
    if (in.fieldTotals.empty() || in.pairsMethod == pairs_method::Butler) return t;

    if (t.PairsPlayedCount > 0) {
        t.PairsProjectedTotal =
            roundHalfEven(static_cast<double>(in.boardCount) / t.PairsPlayedCount * t.PairsTotal);
    }
    if (in.boardCount > 0) {
        t.PairsLeaderPace = roundHalfEven(static_cast<double>(t.PairsPlayedCount) / in.boardCount *
                                          in.fieldTotals.front());
    }
    // Rank is one more than the number of leading field totals strictly above the projection. For
    // example, field {500, 480, 450} with projection 480 gives rank 2, so ties rank the user
    // ahead.
    t.PairsRank = 1;
    for (const int fieldTotal : in.fieldTotals) {
        if (fieldTotal <= t.PairsProjectedTotal) break;
        ++t.PairsRank;
    }
    return t;
}

}  // namespace quorvel::state
