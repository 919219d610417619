// Card reading: the records a sequence of cards leaves, the penalties a sampled layout gets
// against them, and how far the sampler follows a clear signal.
#include "engine/card_reading.h"

#include <gtest/gtest.h>

#include "engine/engine_options.h"
#include "engine/hidden_hands.h"
#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "play_test_support.h"

namespace quorvel::engine {
namespace {

// West leads the king of spades from KQJ5 against four hearts by South.
const std::array<std::string, 4> kKingLead = {
    "A86.KQ2.AK32.K76",  // North (dummy)
    "43.AJT987.Q4.AQ5",  // South
    "T972.65.J9876.J4",  // East
    "KQJ5.43.T5.T9832",  // West
};

bool denied(int seat, int suit, int rank) {
    return (Engine.play.PlayedBy[suit][rank] & (8 << seat)) != 0;
}

class CardReadingTest : public testing::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        EngineOptions.TrustSignals = 1;
    }
    const PlayInferenceTables& tables() const { return Engine.play.inferences; }

    // Deals the real hands into the sampler's result, with two spades of West and East
    // exchanged when given, and scores that layout for the seat to play.
    int penaltyOf(int west = -1, int east = -1) {
        SuitSeatMasks deal = Engine.play.position.PlayCards;
        if (west >= 0) {
            deal[Spades][West] ^= rankBit(west) | rankBit(east);
            deal[Spades][East] ^= rankBit(west) | rankBit(east);
        }
        auto& dealer = Engine.dealer;
        dealer.DealRequest.HandSize = static_cast<std::uint8_t>(Engine.play.trick.TricksLeft + 1);
        dealer.DealRequest.CardFlags = Engine.play.PlayedBy;
        for (int seat = 0; seat < 4; ++seat) {
            int i = 0;
            for (int s = 0; s < 4; ++s) {
                for (int r = 0; r < 13; ++r) {
                    if (deal[s][seat] & rankBit(r)) {
                        dealer.DealtHands[seat][i++] = cardByte(s, r);
                    }
                }
            }
        }
        for (int s = 0; s < 4; ++s) {
            for (int r = 0; r < 13; ++r) {
                if (!(Engine.play.InPlay[s] & rankBit(r))) {
                    dealer.DealRequest.CardFlags[s][r] = kCardWithheld;
                }
            }
        }
        PackDeal();
        return ScorePlayInferences();
    }
};

TEST_F(CardReadingTest, HonourLeadsAreRecordedWithTheCardTheyDeny) {
    struct Case {
        const char* name;
        const char* lead;
        int rusinow, trustSignals;
        int signalRank;       // SignalRankA, or -1 for no honour record
        bool deniesAbove;     // the card above the lead denied
    };
    const Case cases[] = {
        {"king lead", "SK ", 0, 1, 1, false},
        {"Rusinow king lead", "SK ", 1, 1, 14, false},
        {"queen lead denies the king", "SQ ", 0, 1, 2, true},
        {"queen lead without trusted signals denies nothing", "SQ ", 0, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        startBoard(kKingLead, "4H  ", South);
        EngineOptions.TrustSignals = static_cast<std::uint8_t>(c.trustSignals);
        EngineOptions.RusinowLeadSuit = static_cast<std::uint8_t>(c.rusinow);
        ASSERT_EQ(give(c.lead).error, 0);
        EXPECT_EQ(tables().SignalSeatA[Spades], West);
        EXPECT_EQ(tables().SignalRankA[Spades], c.signalRank);
        EXPECT_EQ(denied(West, Spades, King), c.deniesAbove);
        EXPECT_EQ(tables().LowLeadSeat[Spades], 4);
    }
}

TEST_F(CardReadingTest, LowLeadsFollowsAndCountsAreRecorded) {
    startBoard(kKingLead, "4H  ", South);
    EngineOptions.CountSignal = 1;
    // West leads the three of clubs, a small card.
    ASSERT_EQ(give("C3 ").error, 0);
    EXPECT_EQ(tables().LowLeadSeat[Clubs], West);
    EXPECT_EQ(tables().LowLeadRank[Clubs], 11);
    EXPECT_EQ(tables().SignalSeatA[Clubs], 4);
    // East's jack beats both cards before it: East denies the ten below it.
    ASSERT_EQ(give("C6 ").error, 0);
    ASSERT_EQ(give("CJ ").error, 0);
    EXPECT_TRUE(denied(East, Clubs, Ten));
    ASSERT_EQ(give("CQ ").error, 0);
    // South leads a spade: West second hand gives count with the five, East fourth hand,
    // under dummy's ace, with the nine.
    ASSERT_EQ(give("S4 ").error, 0);
    ASSERT_EQ(give("S5 ").error, 0);
    EXPECT_EQ(tables().CountSeat1[Spades], West);
    EXPECT_EQ(tables().CountRank1[Spades], 9);
    ASSERT_EQ(give("SA ").error, 0);
    ASSERT_EQ(give("S9 ").error, 0);
    EXPECT_EQ(tables().CountSeat2[Spades], East);
    EXPECT_EQ(tables().CountRank2[Spades], Nine);
}

TEST_F(CardReadingTest, ThirdHandAttitudeCarriesTheSituationFlags) {
    startBoard(kKingLead, "4H  ", South);
    ASSERT_EQ(give("SK ").error, 0);
    ASSERT_EQ(give("S6 ").error, 0);
    ASSERT_EQ(give("S2 ").error, 0);
    EXPECT_EQ(tables().SignalSeatB[Spades], East);
    // The two, on the king led at the first trick with dummy's ace still out.
    EXPECT_EQ(tables().SignalInfoB[Spades],
              12 | kSignalThirdLow | kSignalEarly | kSignalDummyTop);
}

TEST_F(CardReadingTest, NotrumpOpeningLeadShowsLengthAndDeclarersSuitsAreKept) {
    startBoard(kKingLead, "3N  ", South);
    ASSERT_EQ(give("C3 ").error, 0);
    EXPECT_GE(Engine.inference.SeatInference.SLenMin[Clubs][West], 2);
    EXPECT_EQ(Engine.inference.SeatInference.SLenMin[Clubs][West],
              Engine.inference.SeatInference.CLenMin[Clubs][West]);
    for (const char* card : {"C6 ", "CJ ", "CA "}) ASSERT_EQ(give(card).error, 0);
    // South leads hearts, then diamonds: the first two suits of declarer's side.
    for (const char* card : {"HA ", "H3 ", "H2 ", "H5 "}) ASSERT_EQ(give(card).error, 0);
    for (const char* card : {"DQ ", "D5 ", "D2 ", "D6 "}) ASSERT_EQ(give(card).error, 0);
    EXPECT_EQ(tables().NtFirstSuit, Hearts);
    EXPECT_EQ(tables().NtSecondSuit, Diamonds);
}

TEST_F(CardReadingTest, LayoutsAgainstTheHonourLeadArePenalised) {
    startBoard(kKingLead, "4H  ", South);
    EngineOptions.TrustHonorLead = 1;
    ASSERT_EQ(give("SK ").error, 0);
    Engine.play.Choice.OpenChoice = 1;  // North, on declarer's side, to play
    EXPECT_EQ(penaltyOf(), 0);
    // The queen with East: the king was led from shape alone.
    EXPECT_EQ(penaltyOf(Queen, 12), 2);
    // Not believed on declarer's side without the trust option.
    EngineOptions.TrustHonorLead = 0;
    EXPECT_EQ(penaltyOf(Queen, 12), 0);
}

TEST_F(CardReadingTest, TrustSignalsOffLeavesOnlyTheUnconditionalTests) {
    startBoard(kKingLead, "4H  ", South);
    EngineOptions.TrustHonorLead = 1;
    EngineOptions.TrustSignals = 0;
    ASSERT_EQ(give("SK ").error, 0);
    Engine.play.Choice.OpenChoice = 1;
    EXPECT_EQ(penaltyOf(Queen, 12), 0);
}

TEST_F(CardReadingTest, FinesseRecordsBarTheCardFromTheDealer) {
    Engine.play.inferences.FinesseSeat[Hearts] = West;
    Engine.play.inferences.FinesseRank[Hearts] = Queen;
    Engine.play.inferences.FinesseSeat[Spades] = East;
    Engine.play.inferences.FinesseRank[Spades] = King;
    auto& flags = Engine.dealer.DealRequest.CardFlags;
    for (const std::uint16_t seed : {0x0000, 0x0800}) {
        SCOPED_TRACE(seed);
        for (auto& suit : flags) suit.fill(0);
        Engine.dealer.RSEED2 = seed;
        AddFinesseExclusions();
        EXPECT_EQ(flags[Hearts][Queen], cardBarredFrom(West));
        // The king is barred only on a coin of the suit's bit.
        EXPECT_EQ(flags[Spades][King], seed ? cardBarredFrom(East) : 0);
    }
}

// How often the sampler deals West the queen after the king lead, with and without reading
// the lead. Without the reading the queen is where the cards happen to fall.
TEST_F(CardReadingTest, SampledLayoutsFollowTheHonourLead) {
    const auto shareWithoutQueen = [&](int trust) {
        startBoard(kKingLead, "4H  ", South);
        EngineOptions.TrustHonorLead = static_cast<std::uint8_t>(trust);
        EXPECT_EQ(give("SK ").error, 0);
        EXPECT_TRUE(SetPlayParameters(3, 1));
        Engine.play.Choice.OpenChoice = 1;
        ResetSeeds();
        int without = 0;
        constexpr int kSamples = 200;
        for (int i = 0; i < kSamples; ++i) {
            SampleDealForPlay();
            bool queen = false;
            for (int k = 0; k < 13; ++k) {
                queen |= Engine.dealer.DealtHands[West][k] == cardByte(Spades, Queen);
            }
            without += !queen;
        }
        return static_cast<double>(without) / kSamples;
    };
    const double read = shareWithoutQueen(1), unread = shareWithoutQueen(0);
    std::printf("layouts against the king lead: %.3f read, %.3f unread\n", read, unread);
    EXPECT_LT(read, unread / 2);
}

}  // namespace
}  // namespace quorvel::engine
