// The IMP scale and the running totals of a pairs session.
#pragma once

#include <array>
#include <span>

namespace quorvel::state {

// The 24 IMP thresholds and the end mark 32000.
inline constexpr std::array<int, 25> ImpScale = {
    20,  50,   90,   130,  170,  220,  270,  320,  370,  430,  500,  600,  750,
    900, 1100, 1300, 1500, 1750, 2000, 2250, 2500, 3000, 3500, 4000, 32000};

struct ImpComparison {
    int sign = 1;        // +1 when a - b is 0 or more, else -1
    int difference = 0;  // |a - b|
    int imps = 0;        // 0-24

    int signedImps() const { return sign * imps; }
};

// IMPs of a - b: the number of thresholds not above the difference, at most 24.
ImpComparison ImpsFromDifference(int a, int b);

// Rounds to the nearest integer, halves to the even one (the rounding of the
// original's real-to-integer conversion that stored results depend on).
int roundHalfEven(double value);

// A pairs session's running totals; all in tenths of a match point with match points.
struct PairsTotals {
    int PairsPlayedCount = 0;     // boards played so far
    int PairsTotal = 0;           // this pair's total, from the user's side
    int PairsAverage = 0;         // the average score for the boards played
    int PairsFullAverage = 0;     // the average score for all boards of the session
    int PairsProjectedTotal = 0;  // the total projected to the whole session
    int PairsLeaderPace = 0;      // the field's leading total scaled to the boards played
    int PairsRank = 0;            // projected rank in the field

    bool operator==(const PairsTotals&) const = default;
};

struct PairsTotalsInput {
    int boardCount = 0;                // boards of the session
    std::span<const int> ownDeclarer;  // per board; 4 = not played
    std::span<const int> boardResult;  // per board, North-South's side
    int pairsMethod = 0;               // 0 match points, 1 IMPs, 2 Butler
    int travelTables = 0;              // tables of the field on the loaded board
    bool userEastWest = false;
    std::span<const int> fieldTotals;  // the field pairs' final totals, best first
};

PairsTotals computePairsTotals(const PairsTotalsInput& input);

}  // namespace quorvel::state
