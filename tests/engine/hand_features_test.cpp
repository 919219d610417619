#include "engine/hand_features.h"

#include <gtest/gtest.h>

#include "engine_test_support.h"

namespace quorvel::engine {
namespace {

using testing::EngineTest;
using testing::maskOf;
using testing::setHand;

TEST(SuitQuality, EachStepOfTheTable) {
    struct Row {
        const char* holding;
        int quality;
    } rows[] = {
        {"AKQ", 6},   {"AKJ2", 5},  {"KQJ2", 5}, {"AK", 5},    {"AQT2", 4},    {"AJT", 4},
        {"KQT", 4},   {"AQ", 3},    {"KQ32", 3}, {"AT2", 3},   {"A765432", 3}, {"A65432", 2},
        {"KJ2", 3},   {"KT9", 3},   {"QJ2", 3},  {"QT9", 3},   {"JT92", 3},    {"JT9", 1},
        {"K2", 2},    {"A2", 2},    {"QT2", 2},  {"Q432", 2},  {"JT32", 2},    {"J932", 2},
        {"T9432", 2}, {"T943", 1},  {"T843", 1}, {"T8432", 1}, {"Q2", 1},      {"J32", 1},
        {"J2", 0},    {"98765", 0}, {"A", 0},    {"", 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.holding);
        EXPECT_EQ(suitQuality(maskOf(row.holding)), row.quality);
    }
}

TEST(PlayingTricks, QuarterTricksOfOneSuit) {
    struct Row {
        const char* holding;
        int quarters;
        int uncertainty;
    } rows[] = {
        {"AK2", 8, 0},
        {"AK432", 14, 0},
        {"AKQJ32", 24, 0},
        {"A", 4, 0},
        {"K", 0, 0},
        {"AQ", 6, 1},
        {"K2", 2, 1},
        {"AKQT", 14, 1},
        {"AKQT92", 15 + 8, 0},
        {"AKQT432", 16 + 12, 0},
        {"AKJT", 14, 2},
        {"AKJT432", 14 + 12, 1},
        {"KQJT", 12, 0},
        {"QJT5432", 8 + 12, 0},
        {"JT95432", 4 + 12, 2},
        {"JT965432", 4 + 16, 1},
        {"A765432", 4 + 3 + 12, 0},
        {"AQ765432", 6 + 4 + 16, 0},
        {"AKT98765432", 44, 0},
        {"Q32", 1, 2},
        {"AK32", 9, 0},
        {"QJ98", 6, 2},
        {"QJ982", 6 + 4, 2},
        {"QJ9832", 7 + 8, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.holding);
        const RankMask mask = maskOf(row.holding);
        int uncertainty = 0;
        EXPECT_EQ(suitQuarterTricks(mask, cardCount(mask), uncertainty), row.quarters);
        EXPECT_EQ(uncertainty, row.uncertainty);
    }
}

class HandFeaturesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ResetSeatInference();
        EngineOptions.ScoringTactics = 0;  // no borderline upgrade unless a test asks
        Engine.auction.EngineAuction.SeatToCall = North;
    }

    void features(const char* northHand) {
        setHand(Engine.deals.WorkDeal.Deal, North, northHand);
        HandFeatures();
    }

    const HandFeatureState& f() { return Engine.features; }
};

// Hands of the seat to call, worked out by hand (aggressiveness type B, nothing shown by
// partner, match-point tactics).
TEST_F(HandFeaturesTest, TableOfHands) {
    struct Row {
        const char* hand;
        int type;
        int hcp, dp, tp, plus, halfTricks, surplus, deduct, is4333;
    } rows[] = {
        // 4-3-3-3: ace and queen cancel; 13 quarter tricks in AKQx.
        {"AKQ2.432.432.432", 2, 9, 0, 9, 0, 6, 0, 0, 1},
        // Tens score 9 (K109, Q1095, J92): a plus feature for type B, a point for type D.
        {"KT9.QT95.J92.843", 2, 6, 0, 6, 1, 2, 0, 0, 1},
        {"KT9.QT95.J92.843", 4, 7, 0, 7, 0, 2, 0, 0, 1},
        {"KT9.QT95.J92.843", 1, 6, 0, 6, 1, 2, 0, 0, 1},
        // A singleton king costs its point and counts a plus feature; DP 3, one deducted.
        {"K.AQ32.J543.5432", 2, 9, 3, 11, 1, 3, 0, 1, 0},
        // QJ doubleton and another doubleton: DP 2, two deducted (type B, short honours).
        {"AK32.QJ.65432.32", 2, 10, 2, 10, 0, 6, 0, 2, 0},
        // One doubleton alone is worth nothing.
        {"A5432.A32.Q32.32", 2, 10, 0, 10, 0, 7, 0, 0, 0},
        // A solid seven-card suit: 18 half tricks give a surplus of 2, which clears the
        // plus feature of the good long suit.
        {"AKQJT98.AK2.32.2", 2, 17, 4, 20, 0, 18, 2, 1, 0},
        // Four aces: adjustment above 6 gives a total point.
        {"A432.A32.A32.A32", 2, 16, 0, 17, 0, 8, 0, 0, 1},
        // Adjustment 5 counts only with distribution and no surplus.
        {"A5432.A432.A3.32", 2, 12, 2, 14, 0, 9, 0, 1, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.hand);
        SCOPED_TRACE(row.type);
        EngineOptions.AggressivenessType = static_cast<std::uint8_t>(row.type);
        features(row.hand);
        EXPECT_EQ(f().HandHcp[North], row.hcp);
        EXPECT_EQ(f().RuleHcp[North], row.hcp);
        EXPECT_EQ(f().HandDp[North], row.dp);
        EXPECT_EQ(f().HandTp[North], row.tp);
        EXPECT_EQ(f().PlusFeatures[North], row.plus);
        EXPECT_EQ(f().HalfTricks[North], row.halfTricks);
        EXPECT_EQ(f().ShapeSurplus[North], row.surplus);
        EXPECT_EQ(f().DistDeduct[North], row.deduct);
        EXPECT_EQ(f().Is4333[North], row.is4333);
    }
}

TEST_F(HandFeaturesTest, SingletonKingOppositePartnersLongSuit) {
    Engine.inference.SeatInference.WLenMin[Spades][South] = 6;
    features("K.AQ32.J543.5432");
    EXPECT_EQ(f().HandHcp[North], 10);
    EXPECT_EQ(f().PlusFeatures[North], 0);
    EXPECT_EQ(f().HandTp[North], 12);
}

TEST_F(HandFeaturesTest, TwoPlusFeaturesMakeAPoint) {
    // A singleton king and tens score 6: two plus features, one point back.
    features("K.AT9.QT95.J8432");
    EXPECT_EQ(f().HandHcp[North], 4 + 3 + 2 + 1 - 1 + 1);
    EXPECT_EQ(f().PlusFeatures[North], 0);
    EXPECT_EQ(f().ShortHonourUpgrade[North], 1);
}

TEST_F(HandFeaturesTest, ControlsAndVoids) {
    setHand(Engine.deals.WorkDeal.Deal, North, "-.AK32.K5432.A432");
    setHand(Engine.deals.WorkDeal.Deal, East, "-.QJ.QJ.KQJT98765");
    Engine.dealer.RSEED2 = 0;
    HandFeatures();
    const auto& control = f().SuitControl;
    const auto& notrump = f().NotrumpControl;
    EXPECT_EQ(control[Spades][North], 3);  // the seat to call's void
    EXPECT_EQ(notrump[Spades][North], 0);
    EXPECT_EQ(control[Hearts][North], 4);    // A K
    EXPECT_EQ(control[Diamonds][North], 1);  // the king in five
    EXPECT_EQ(control[Clubs][North], 3);     // the ace
    EXPECT_EQ(control[Spades][East], 1);     // an opponent's void nobody has shown
    Engine.dealer.RSEED2 = 0x1000;
    HandFeatures();
    EXPECT_EQ(control[Spades][East], 3);
    Engine.dealer.RSEED2 = 0;
    Engine.inference.SeatInference.WLenMax[Spades][East] = 0;  // shown void
    HandFeatures();
    EXPECT_EQ(control[Spades][East], 3);
}

class BorderlineUpgrade : public HandFeaturesTest {
protected:
    void SetUp() override {
        HandFeaturesTest::SetUp();
        EngineOptions.ScoringTactics = 1;
        auto& s = Engine.inference.SeatInference;
        s.WHcpMin[South] = 12;
        s.HcpFloor[South] = 12;
        s.WTpMin[South] = 12;
        s.WTpMax[South] = 15;
    }
};

TEST_F(BorderlineUpgrade, TwelvePointsOppositeTwelveWithIMPTactics) {
    features("AK432.K32.Q32.32");
    EXPECT_EQ(f().HandHcp[North], 13);
    EXPECT_EQ(f().RuleHcp[North], 12);
    EXPECT_EQ(f().HcpUpgraded, 1);
    // Five spades and 12 + 12 total points: the total gets the point too.
    EXPECT_EQ(f().HandTp[North], 13);
    EXPECT_EQ(f().TpUpgraded, 1);
}

TEST_F(BorderlineUpgrade, NotWithMatchPointTacticsOrAnotherSum) {
    EngineOptions.ScoringTactics = 0;
    features("AK432.K32.Q32.32");
    EXPECT_EQ(f().HandHcp[North], 12);
    EXPECT_EQ(f().HcpUpgraded, 0);
    EngineOptions.ScoringTactics = 1;
    Engine.inference.SeatInference.WHcpMin[South] = 11;
    features("AK432.K32.Q32.32");
    EXPECT_EQ(f().HcpUpgraded, 0);
}

}  // namespace
}  // namespace quorvel::engine
