// The bidding judgement on complete deals, one case or more per stage: replies to the ace
// asks by the convention digits of the ALERT file, the continuation after our reply, partner's
// slam bid, the strain evaluation, and the competitive and constructive calls.
#include <gtest/gtest.h>

#include "engine/auction_summary.h"
#include "engine/strain_evaluation.h"
#include "judgement_fixture.h"

namespace quorvel::engine {
namespace {

class BiddingJudgementTest : public testing::JudgementTest {
protected:
    // Every call of these auctions is read by the built-in rules (CallFromTables 0), as in
    // the stretches where the judgement is asked.
    void table(const char* north, const char* east, const char* south, const char* west,
               int dealer = North, int vulnerability = 0) {
        deal(north, east, south, west, dealer, vulnerability);
        EngineOptions.ManualInfo = {1, 1, 1, 1};
    }
    std::string judgeOutside() {
        Engine.auction.Slots.RuleMode = 4;
        return judge();
    }
};

constexpr const char* kNorth = "AKQ43.K2.A43.K32";
constexpr const char* kEast = "J2.QJT98.KT98.64";
constexpr const char* kSouth = "T985.A43.QJ2.AQ5";
constexpr const char* kWest = "76.765.765.JT987";

TEST_F(BiddingJudgementTest, RepliesToTheAceAsks) {
    struct Case {
        const char* name;
        int fourNtDigit, keyCardDigit;
        const char* south;
        const char* reply;
        int agreed;
    };
    // South holds two aces; with the king or the queen of spades the key cards change.
    const Case cases[] = {
        {"plain: two aces", 0, 0, kSouth, "5H", kUnknown},
        {"key cards: two without the queen", 2, 1, kSouth, "5H", Spades},
        {"key cards 1430: one ace", 2, 1, "T985.543.QJ2.AQ5", "5C", Spades},
        {"key cards 0314: one ace", 2, 0, "T985.543.QJ2.AQ5", "5D", Spades},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The heart ace moves to West when South gives it up.
        const bool oneAce = std::string(c.south) != kSouth;
        table(kNorth, kEast, c.south, oneAce ? "76.A76.765.JT987" : kWest);
        Engine.auction.ConventionDigits = {static_cast<std::uint8_t>(c.fourNtDigit),
                                           static_cast<std::uint8_t>(c.keyCardDigit)};
        given({"1S", "P", "3S", "P", "4N", "P"});
        EXPECT_EQ(judgeOutside(), c.reply);
        EXPECT_EQ(Engine.auction.ReplyKind, 1);
        EXPECT_EQ(Engine.inference.ReplyMark[South], 1);
        if (c.agreed != kUnknown) EXPECT_EQ(si().AgreedSuit, c.agreed);
    }
    // 4C over partner's 1NT asks for aces: four aces answer 4D like none.
    table("KQ2.K32.K432.K32", kEast, "AJ43.A54.A5.AQ54", "T9876.76.QJ76.J");
    given({"P", "P", "1N", "P", "4C", "P"});
    EXPECT_EQ(judgeOutside(), "4D");
}

TEST_F(BiddingJudgementTest, AfterOurReplyPartnerAsksForTheTrumpQueen) {
    // 1430: our 5D showed 0 or 3 key cards; partner's 5H asks for the queen of spades.
    for (bool queen : {true, false}) {
        SCOPED_TRACE(queen ? "with the queen" : "without it");
        table(queen ? "AKT43.K2.A43.K32" : kNorth, kEast, queen ? "Q985.A43.QJ2.AQ5" : kSouth,
              kWest);
        Engine.auction.ConventionDigits = {2, 1};
        given({"1S", "P", "3S", "P", "4N", "P", "5D", "P", "5H", "P"});
        AuctionSummary();
        EXPECT_EQ(Engine.judgement.Summary.ReplyCode, 4);
        EXPECT_EQ(judgeOutside(), queen ? "5N" : "5S");
        EXPECT_EQ(Engine.auction.ReplyKind, 3);
    }
}

TEST_F(BiddingJudgementTest, PartnersSmallSlamIsPassed) {
    table(kNorth, kEast, "T985.A43.QJ2.Q65", "76.765.765.AJT98");
    given({"1S", "P", "3S", "P", "6S", "P"});
    EXPECT_EQ(judgeOutside(), "P");
}

TEST_F(BiddingJudgementTest, StrainEvaluationOfCompleteDeals) {
    struct Case {
        const char* name;
        const char* north;
        const char* south;
        int strain;
        int level, gameClass;
    };
    // South has opened 1NT (15-17 by the built-in reading, balanced); North evaluates.
    const Case cases[] = {
        // 10 + 16: 26 points make 3NT by the notrump table (25), not 4 (33).
        {"notrump game", "Q32.K54.KJ32.Q54", "AK4.Q32.AQ54.K32", Notrump, 3, 3},
        // 3 + 16 = 19: below the one-level value (20), at most a part score (the double-dummy
        // count may take it a level lower).
        {"part score", "532.J54.T532.J54", "AK4.Q32.AQ54.K32", Notrump, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SuitSeatMasks d{};
        testing::setHand(d, North, c.north);
        testing::setHand(d, South, c.south);
        // The other 26 cards split between East and West.
        int turn = 0;
        for (int suit = 0; suit < 4; ++suit) {
            for (int rank = 0; rank < 13; ++rank) {
                const RankMask bit = rankBit(rank);
                if ((d[suit][North] | d[suit][South]) & bit) continue;
                d[suit][turn++ % 2 ? West : East] |= bit;
            }
        }
        table(testing::handText(d, North).c_str(), testing::handText(d, East).c_str(),
              testing::handText(d, South).c_str(), testing::handText(d, West).c_str(), South);
        given({"1N", "P"});
        Engine.deals.WorkDeal = Engine.deals.BoardDeal;
        HandFeatures();
        AuctionSummary();
        Engine.judgement.StrainUnderTest = static_cast<std::uint8_t>(c.strain);
        StrainEvaluation();
        if (c.gameClass == 0) {
            EXPECT_LE(Engine.judgement.Eval.Level, c.level);
        } else {
            EXPECT_EQ(Engine.judgement.Eval.Level, c.level);
        }
        EXPECT_EQ(Engine.judgement.Eval.GameClass, c.gameClass);
    }
}


// The strain trick count gives the two trick values of the root line (those the search
// compares, after the risk rule), not the tricks of the line before that deduction. On this
// deal, 1NT by South at play level 1, the two differ.
TEST_F(BiddingJudgementTest, TheStrainTrickCountGivesTheRootLinesValues) {
    const SuitSeatMasks d = {{{0x261, 0x08c, 0xc02, 0x1110},
                              {0x662, 0x81c, 0x000, 0x1181},
                              {0x1100, 0x848, 0x217, 0x4a0},
                              {0x1100, 0x20a, 0xc91, 0x064}}};
    Engine.deals.WorkDeal.Deal = d;
    HandFeatures();
    Engine.auction.EngineAuction.SeatToCall = South;
    Engine.auction.EngineAuction.CallCount = 0;
    const std::uint8_t level = Engine.levels.Parameters.Level;
    StrainTrickCount(Notrump, 1);
    EXPECT_EQ(Engine.levels.Parameters.Level, level);
    const SearchResult& root = Engine.search.trick.PlyBest[0];
    EXPECT_EQ(Engine.judgement.DefenderTricks, root.LeadSide.Value);
    EXPECT_EQ(Engine.judgement.DeclarerTricks, root.OtherSide.Value);
    EXPECT_NE(root.LeadSide.Value, root.LeadSide.Tricks) << "the deal no longer tells them apart";
}

}  // namespace
}  // namespace quorvel::engine
