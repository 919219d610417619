// The built-in reading of calls the bidding tables do not explain: the ranges each call leaves
// in SeatInference, and the alerts of the conventional calls. Every seat carries a meaning set
// by hand (ManualInfo), so that the built-in reading interprets every call of these auctions.
#include <gtest/gtest.h>

#include "judgement_fixture.h"

namespace quorvel::engine {
namespace {

class CallInterpretationTest : public testing::JudgementTest {
protected:
    void SetUp() override {
        JudgementTest::SetUp();
        fresh();
    }
    void fresh(int vulnerability = 0) {
        deal("AKQ43.K2.A43.K32", "J2.QJT98.KT98.64", "T985.A43.QJ2.AQ5", "76.765.765.JT987",
             North, vulnerability);
        EngineOptions.ManualInfo = {1, 1, 1, 1};
    }
};

TEST_F(CallInterpretationTest, NotrumpBidsAndDoubles) {
    // 1NT with nothing shown by partner: partner counts 3, so 16-19 and at most 22 in all.
    given({"1N"});
    EXPECT_EQ(si().WHcpMin[North], 16);
    EXPECT_EQ(si().WHcpMax[North], 19);
    EXPECT_EQ(si().WTpMax[North], 22);

    // The same range for a notrump overcall.
    fresh();
    given({"1S", "1N"});
    EXPECT_EQ(si().WHcpMin[East], 16);
    EXPECT_EQ(si().WHcpMax[East], 19);

    // A take-out double of a one-level suit, not vulnerable, partner silent.
    fresh();
    given({"1S", "X"});
    EXPECT_GE(si().WTpMin[East], 13);
    EXPECT_GE(si().WHcpMin[East], 11);
    EXPECT_GE(si().TpFloor[East], 11);
    EXPECT_GE(si().HcpFloor[East], 9);
    for (int suit : {Clubs, Diamonds, Hearts}) {
        SCOPED_TRACE(suit);
        EXPECT_EQ(si().WLenMin[suit][East], 3);
        EXPECT_EQ(si().SLenMin[suit][East], 2);
    }
    EXPECT_EQ(si().WLenMin[Spades][East], 0);

    // A double of 1NT is for penalty: 24 - 2 for the level, - 2 for notrump, - 3 for a
    // silent partner.
    fresh();
    given({"1N", "X"});
    EXPECT_GE(si().WHcpMin[East], 17);
    EXPECT_GE(si().HcpFloor[East], 15);

    // Passing partner's take-out double of 1H converts it: five hearts (four shown).
    fresh();
    given({"1H", "X", "P", "P"});
    EXPECT_EQ(si().WLenMin[Hearts][West], 5);
    EXPECT_EQ(si().SLenMin[Hearts][West], 4);
    EXPECT_GE(si().WHcpMin[West], 3);
}

TEST_F(CallInterpretationTest, JumpAndPassOutsideTheTables) {
    // The tables read 1C (11-21) and the 1S response; a jump raise they did not foresee
    // shows four spades and 17-18 in all.
    EngineOptions.ManualInfo = {0, 0, 0, 0};
    given({"1C", "P", "1S", "P"});
    EXPECT_EQ(si().WHcpMin[North], 11);
    EngineOptions.ManualInfo = {1, 1, 1, 1};
    given({"3S"});
    EXPECT_EQ(si().WLenMin[Spades][North], 4);
    EXPECT_EQ(si().WTpMin[North], 17);
    EXPECT_EQ(si().WTpMax[North], 18);

    // A pass of partner's new suit: too weak for game opposite what partner has shown.
    fresh();
    given({"1H", "P", "2C", "P"});
    const int partnerMin = si().WHcpMin[South];
    given({"P"});
    EXPECT_LE(si().WHcpMax[North], std::max(24 - partnerMin, 0));
    EXPECT_GE(si().WHcpMax[North], si().WHcpMin[North]);
}

TEST_F(CallInterpretationTest, AnswersToFourNotrumpByConvention) {
    struct Case {
        const char* name;
        int fourNtDigit, keyCardDigit;
        const char* answer;
        int low, high, queen, answerAlert, askAlert;
    };
    const Case cases[] = {
        {"plain Blackwood, two aces", 0, 0, "5H", 2, -1, -1, 0, 0},
        {"key cards 0314, 0 or 3", 2, 0, "5C", 0, 3, -1, 1004, 1002},
        {"key cards 1430, 1 or 4", 2, 1, "5C", 1, 4, -1, 1005, 1003},
        {"key cards 1430, 0 or 3", 2, 1, "5D", 0, 3, -1, 1004, 1003},
        {"key cards, 2 without the queen", 2, 0, "5H", 2, 5, 0, 1006, 1002},
        {"key cards, 2 with the queen", 2, 1, "5S", 2, 5, 1, 1007, 1003},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        Engine.auction.ConventionDigits = {static_cast<std::uint8_t>(c.fourNtDigit),
                                           static_cast<std::uint8_t>(c.keyCardDigit)};
        given({"1S", "P", "3S", "P", "4N"});
        EXPECT_EQ(alert, c.askAlert);
        EXPECT_EQ(Engine.auction.ForcingState[0], 1);
        given({"P", c.answer});
        EXPECT_EQ(alert, c.answerAlert);
        if (c.high < 0) {
            EXPECT_EQ(si().AcesShown[South], c.low);
        } else {
            EXPECT_EQ(si().AgreedSuit, Spades);
            EXPECT_EQ(si().KeyCardsLow[South], c.low);
            EXPECT_EQ(si().KeyCardsHigh[South], c.high);
        }
        if (c.queen >= 0) EXPECT_EQ(si().TrumpQueen[South], c.queen);
    }
}

TEST_F(CallInterpretationTest, AnswersToTheFourClubAsk) {
    // After partner's 1NT opening 4C asks for aces; the ask itself shows nothing.
    given({"1N", "P"});
    const auto before = si();
    given({"4C", "P"});
    EXPECT_EQ(si().WLenMin[Clubs][South], before.WLenMin[Clubs][South]);
    given({"4H"});
    EXPECT_EQ(si().AcesShown[North], 1);
    // 4D is none or four; a 16-19 opener holds four.
    fresh();
    given({"1N", "P", "4C", "P", "4D"});
    EXPECT_EQ(si().AcesShown[North], 4);
    // With the ace answers set by hand nothing is read from them.
    fresh();
    EngineOptions.BlackwoodByHand = 1;
    given({"1N", "P", "4C", "P", "4S"});
    EXPECT_EQ(si().AcesShown[North], kUnknown);
}

}  // namespace
}  // namespace quorvel::engine
