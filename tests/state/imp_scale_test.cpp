// The IMP scale, the rounding of the running totals and the totals of a pairs session.
#include "state/imp_scale.h"

#include <gtest/gtest.h>

namespace quorvel::state {
namespace {

// Rows come in pairs at the lower and upper edge of each band of the scale, so any shift of a
// boundary by one point fails; from 4000 on, the count stays at 24 however large the difference.
TEST(ImpsFromDifference, EveryBoundaryOfTheScale) {
    struct Row {
        int difference, imps;
    } rows[] = {
        {0, 0},      {19, 0},     {20, 1},     {49, 1},    {50, 2},    {89, 2},    {90, 3},
        {129, 3},    {130, 4},    {169, 4},    {170, 5},   {219, 5},   {220, 6},   {269, 6},
        {270, 7},    {319, 7},    {320, 8},    {369, 8},   {370, 9},   {429, 9},   {430, 10},
        {499, 10},   {500, 11},   {599, 11},   {600, 12},  {749, 12},  {750, 13},  {899, 13},
        {900, 14},   {1099, 14},  {1100, 15},  {1299, 15}, {1300, 16}, {1499, 16}, {1500, 17},
        {1749, 17},  {1750, 18},  {1999, 18},  {2000, 19}, {2249, 19}, {2250, 20}, {2499, 20},
        {2500, 21},  {2999, 21},  {3000, 22},  {3499, 22}, {3500, 23}, {3999, 23}, {4000, 24},
        {31999, 24}, {32000, 24}, {50000, 24},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.difference);
        // The first score beats the second by exactly `difference`, e.g. 20 gives -7580 against
        // -7600, so the scale is also checked with negative scores, and the positive sign and the
        // stored difference are checked as well.
        const ImpComparison up = ImpsFromDifference(row.difference - 7600, -7600);
        EXPECT_EQ(up.imps, row.imps);
        EXPECT_EQ(up.sign, 1);
        EXPECT_EQ(up.difference, row.difference);
        // The reverse comparison loses by the same amount and gives the same count; a difference
        // of 0 still reports sign 1.
        const ImpComparison down = ImpsFromDifference(0, row.difference);
        EXPECT_EQ(down.imps, row.imps);
        EXPECT_EQ(down.sign, row.difference == 0 ? 1 : -1);
    }
    // signedImps folds the sign into the count: 420 against 400 differ by 20, which is one IMP,
    // plus for the first order and minus for the second.
    EXPECT_EQ(ImpsFromDifference(420, 400).signedImps(), 1);
    EXPECT_EQ(ImpsFromDifference(400, 420).signedImps(), -1);
}

// Exact halves go to the even neighbour, so 16.5 gives 16, 17.5 gives 18 and -2.5 gives -2, while
// anything above a half, such as 2.51, rounds up.
TEST(RoundHalfEven, Halves) {
    EXPECT_EQ(roundHalfEven(16.5), 16);
    EXPECT_EQ(roundHalfEven(17.5), 18);
    EXPECT_EQ(roundHalfEven(-2.5), -2);
    EXPECT_EQ(roundHalfEven(2.51), 3);
}

TEST(PairsTotals, RunningTotals) {
    const int declarers[4] = {0, 2, 4, 1};
    const int results[4] = {80, 40, 0, 60};
    const int field[3] = {600, 500, 200};
    // The declarer value 4 marks a board as not counted, so only three boards count, and 80 + 40 +
    // 60 = 180; the projected total of 240 is 180 / 3 × 4 boards, and two field totals (600 and
    // 500) lie above it, which gives rank 3.
    PairsTotalsInput in{4, declarers, results, 0, 13, false, field};
    PairsTotals t = computePairsTotals(in);
    EXPECT_EQ(t.PairsPlayedCount, 3);
    EXPECT_EQ(t.PairsTotal, 180);
    EXPECT_EQ(t.PairsAverage, 180);  // 18.0 match points after 3 boards of 13 tables
    EXPECT_EQ(t.PairsFullAverage, 240);
    EXPECT_EQ(t.PairsProjectedTotal, 240);
    EXPECT_EQ(t.PairsLeaderPace, 450);
    EXPECT_EQ(t.PairsRank, 3);

    in.userEastWest = true;  // 2 x 180 - 180
    EXPECT_EQ(computePairsTotals(in).PairsTotal, 180);
    // With pairs method 2, the average and the rank both come out 0, while the east-west case
    // above keeps the same total.
    in.pairsMethod = 2;
    t = computePairsTotals(in);
    EXPECT_EQ(t.PairsAverage, 0);
    EXPECT_EQ(t.PairsRank, 0);

    const int none[4] = {4, 4, 4, 4};
    // With every board marked 4, nothing counts, so all the totals stay 0.
    t = computePairsTotals({4, none, results, 0, 13, false, field});
    EXPECT_EQ(t.PairsTotal, 0);
    EXPECT_EQ(t.PairsAverage, 0);
    EXPECT_EQ(t.PairsProjectedTotal, 0);
    EXPECT_EQ(t.PairsRank, 4);  // every field total is above a projected 0
}

}  // namespace
}  // namespace quorvel::state
