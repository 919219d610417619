#include "scoring/board_comparison.h"

#include <gtest/gtest.h>

namespace quorvel::scoring {
namespace {

TEST(BoardAMatchPoints, WinTieLoss) {
    EXPECT_EQ(BoardAMatchPoints(420, 400), 2);
    EXPECT_EQ(BoardAMatchPoints(-50, -50), 1);
    EXPECT_EQ(BoardAMatchPoints(-100, -50), 0);
}

// Four single tables scoring 400, 300, 200 and 100 with 3, 2, 1 and 0 match points.
constexpr FieldResult kFourTables[] = {{400, 30, 1}, {300, 20, 1}, {200, 10, 1}, {100, 0, 1}};

TEST(MatchPointResult, SmallField) {
    struct Row {
        int score, expected;
    } rows[] = {
        {500, 40},             // above the field: the top
        {400, 30},             // equal to a result: its match points
        {300, 20}, {250, 15},  // between 300 and 200: 20 less half a point
        {150, 5},              // between 200 and 100
        {100, 0},  {50, -10},  // below the field: the bottom
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.score);
        EXPECT_EQ(MatchPointResult(row.score, kFourTables, 40, -10), row.expected);
    }
}

TEST(MatchPointResult, TiedRecordsBeforeTheGap) {
    // 450 and 420 share 25 tenths; 400 falls below both, so half a point per table of
    // the tie is taken off: 25 - 5 x (1 + 2).
    const FieldResult field[] = {{450, 25, 1}, {420, 25, 2}, {-50, 5, 1}, {-100, 0, 1}};
    EXPECT_EQ(MatchPointResult(400, field, 40, 0), 10);
    EXPECT_EQ(MatchPointResult(420, field, 40, 0), 25);
    EXPECT_EQ(MatchPointResult(-70, field, 40, 0), 0);
    EXPECT_EQ(MatchPointResult(100, {}, 40, 0), 0);
}

TEST(CrossImpResult, CapsAndWeighs) {
    // vs 620: 0; vs 170 (2 tables): 450 = 10 IMPs each; vs -100: 720 = 12 IMPs.
    const FieldResult field[] = {{620, 0, 1}, {170, 0, 2}, {-100, 0, 1}};
    EXPECT_EQ(CrossImpResult(620, field, 1.0), 32);
    EXPECT_EQ(CrossImpResult(-100, field, 1.0), -12 - 2 * 7);  // vs 170: 270 = 7 IMPs
    // A result 17 IMPs or more away counts 17 times its tables.
    const FieldResult far[] = {{-1430, 0, 3}};
    EXPECT_EQ(CrossImpResult(620, far, 1.0), 51);
    EXPECT_EQ(CrossImpResult(-1430, far, 1.0), 0);
    const FieldResult mixed[] = {{-1430, 0, 1}, {170, 0, 2}, {420, 0, 1}};
    EXPECT_EQ(CrossImpResult(620, mixed, 1.0), 17 + 20 + 5);
    // Scaled and rounded half to even: 17 + 12 + 4 = 33 halves to 16.5 and gives 16;
    // 17 + 12 + 6 = 35 halves to 17.5 and gives 18.
    const FieldResult toEven[] = {{-1430, 0, 1}, {-100, 0, 1}, {490, 0, 1}};
    EXPECT_EQ(CrossImpResult(620, toEven, 0.5), 16);
    const FieldResult upToEven[] = {{-1430, 0, 1}, {-100, 0, 1}, {400, 0, 1}};
    EXPECT_EQ(CrossImpResult(620, upToEven, 0.5), 18);
}

TEST(ButlerResult, AgainstTheDatum) {
    EXPECT_EQ(ButlerResult(-50, 420), -10);
    EXPECT_EQ(ButlerResult(620, 420), 5);
    EXPECT_EQ(ButlerResult(430, 420), 0);
}

}  // namespace
}  // namespace quorvel::scoring
