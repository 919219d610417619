// SetPlayParameters: the depth patterns by level and side, the per-level effort settings and
// the refusal of a level outside 0 to 10.
#include "engine/play_levels.h"

#include <gtest/gtest.h>

namespace quorvel::engine {
namespace {

constexpr int kDefenders = 0;

// Builds a fresh PlayLevels and applies the level and side; a refusal is recorded as a non-fatal
// failure, and the struct is returned either way.
PlayLevels levelsFor(int level, int side) {
    PlayLevels levels;
    EXPECT_TRUE(SetPlayParameters(levels, level, side).ok());
    return levels;
}

// At level 1 both sides get depth 1 in every position from 6 to 12 tricks left, in both strains.
// Lead samples differ by strain (480 in notrump, 320 in a suit), while method-1 samples are equal.
TEST(PlayLevels, LevelOneSearchesOneTrickAboveTheEndgame) {
    for (int side : {kDeclarerSide, kDefenders}) {
        const PlayLevels levels = levelsFor(1, side);
        for (int tricksLeft = 6; tricksLeft <= 12; ++tricksLeft) {
            for (int position = 0; position < 4; ++position) {
                EXPECT_EQ(levels.Methods.Suit[tricksLeft][position], 1);
                EXPECT_EQ(levels.Methods.Notrump[tricksLeft][position], 1);
            }
        }
        EXPECT_EQ(levels.Parameters.Method1SamplesNT, 160);
        EXPECT_EQ(levels.Parameters.Method1SamplesSuit, 160);
        EXPECT_EQ(levels.Parameters.LeadSamplesNT, 480);
        EXPECT_EQ(levels.Parameters.LeadSamplesSuit, 320);
    }
}

// Rows 0 to 5 of every pattern hold tricksLeft + 1 (for example, 3 tricks left gives depth 4).
// This holds for levels 0 to kMaxPlayLevel and both sides.
TEST(PlayLevels, EveryPatternSearchesTheLastSixTricksToTheEnd) {
    for (int level = 0; level <= kMaxPlayLevel; ++level) {
        for (int side : {kDeclarerSide, kDefenders}) {
            const PlayLevels levels = levelsFor(level, side);
            for (int tricksLeft = 0; tricksLeft <= 5; ++tricksLeft) {
                for (int position = 0; position < 4; ++position) {
                    EXPECT_EQ(levels.Methods.Suit[tricksLeft][position], tricksLeft + 1);
                    EXPECT_EQ(levels.Methods.Notrump[tricksLeft][position], tricksLeft + 1);
                }
            }
        }
    }
}

TEST(PlayLevels, DeclarerAndDefendersUseTheirOwnPatterns) {
    // Level 6: declarer in notrump pattern 8, a defender pattern 6.
    const PlayLevels declarer = levelsFor(6, kDeclarerSide);
    const PlayLevels defender = levelsFor(6, kDefenders);
    struct Row {
        int tricksLeft, position, declarerNT, defenderNT, declarerSuit;
    };
    // Each row is tricks left, position, then the expected depths. At 7 and 6 tricks left the
    // three patterns agree. Above that, declarer's notrump depth runs one past the defender's (3
    // against 2 at 12 tricks, position 0).
    const Row rows[] = {
        {12, 0, 3, 2, 2}, {12, 1, 4, 3, 3}, {11, 0, 4, 3, 3},
        {8, 2, 4, 3, 3},  {7, 0, 8, 8, 8},  {6, 3, 7, 7, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message()
                     << "tricks left " << row.tricksLeft << " position " << row.position);
        EXPECT_EQ(declarer.Methods.Notrump[row.tricksLeft][row.position], row.declarerNT);
        EXPECT_EQ(defender.Methods.Notrump[row.tricksLeft][row.position], row.defenderNT);
        EXPECT_EQ(declarer.Methods.Suit[row.tricksLeft][row.position], row.declarerSuit);
    }
}

TEST(PlayLevels, PerLevelSettings) {
    struct Row {
        int level, threshold, deepTrial, effortNT, effortSuit, endgameEffort, sampleTries;
    };
    // From level 1 the efforts are one factor times the level-1 values. Level 4 uses factor 10:
    // 230 × 10 = 2300 for notrump, 150 × 10 = 1500 for a suit. Level 0 has every effort at 1 but
    // the most sample tries, 480.
    const Row rows[] = {
        {0, 7, 0, 1, 1, 1, 480},
        {1, 5, 0, 230, 150, 390, 60},
        {2, 5, 0, 690, 450, 1170, 104},
        {3, 6, 0, 1150, 750, 2400, 134},
        {4, 6, 0, 2300, 1500, 4800, 190},
        {5, 7, 0, 3450, 2250, 7200, 232},
        {7, 7, 0, 6900, 4500, 14400, 329},
        {8, 7, 1, 9200, 6000, 19200, 379},
        {10, 7, 1, 13800, 9000, 28800, 465},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << "level " << row.level);
        const PlayParameters p = levelsFor(row.level, kDefenders).Parameters;
        EXPECT_EQ(p.Level, row.level);
        EXPECT_EQ(p.EndgameThreshold, row.threshold);
        EXPECT_EQ(p.DeepTrial, row.deepTrial);
        EXPECT_EQ(p.EffortNT, row.effortNT);
        EXPECT_EQ(p.EffortSuit, row.effortSuit);
        EXPECT_EQ(p.EndgameEffortNT, row.endgameEffort);
        EXPECT_EQ(p.EndgameEffortSuit, row.endgameEffort);
        // The endgame sample counts are only checked against each other, not against a fixed
        // value.
        EXPECT_EQ(p.EndgameSamplesSuit, p.EndgameSamplesNT);
        EXPECT_EQ(p.BidSampleTries, row.sampleTries);
        EXPECT_EQ(p.PlaySampleTries, row.sampleTries);
    }
}

TEST(PlayLevels, LevelAboveTenIsRefusedAndChangesNothing) {
    PlayLevels levels = levelsFor(3, kDeclarerSide);
    // The copy is taken before any refused call, so the fields checked at the end show whether a
    // refusal wrote anything.
    const PlayLevels before = levels;
    for (int level : {11, 255, -1}) {
        const Status status = SetPlayParameters(levels, level, kDeclarerSide);
        // Stops the test here on an unexpected success, so status.error() is never read from a
        // successful status.
        ASSERT_FALSE(status.ok());
        // The message repeats the level as passed, including 255 and -1.
        EXPECT_EQ(status.error().message,
                  "Play level " + std::to_string(level) + " is outside 0 to 10.");
    }
    EXPECT_EQ(levels.Parameters.Level, before.Parameters.Level);
    EXPECT_EQ(levels.Parameters.EffortNT, before.Parameters.EffortNT);
    EXPECT_EQ(levels.Methods.Suit, before.Methods.Suit);
}

}  // namespace
}  // namespace quorvel::engine
