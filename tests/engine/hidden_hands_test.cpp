#include "engine/hidden_hands.h"

#include <gtest/gtest.h>

#include "engine/engine_options.h"
#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "engine/seat_inference.h"
#include "play_test_support.h"

namespace quorvel::engine {
namespace {

using testing::maskOf;
using testing::PlayTest;

using testing::kFourSpades;

// The sampled layout in the search position, as absolute masks of the cards in play.
SuitSeatMasks sampledCards() {
    SuitSeatMasks cards{};
    for (int suit = 0; suit < 4; ++suit) {
        for (int seat = 0; seat < 4; ++seat) {
            const RankMask relative = Engine.search.trick.Holding[suit][seat];
            for (int bit = 0; bit < 13; ++bit) {
                if (relative & rankBit(bit))
                    cards[suit][seat] |= rankBit(absoluteRankOf(suit, bit));
            }
        }
    }
    return cards;
}

int cardsOf(const SuitSeatMasks& cards, int seat) {
    int n = 0;
    for (int suit = 0; suit < 4; ++suit) n += cardCount(cards[suit][seat]);
    return n;
}

int pointsOf(const SuitSeatMasks& cards, int seat) {
    int n = 0;
    for (int suit = 0; suit < 4; ++suit) n += maskPoints(cards[suit][seat]);
    return n;
}

class PlaySamplerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        startBoard(kFourSpades, "4S  ", South);
        Engine.play.Choice.OpenChoice = 1;
    }

    // Samples `count` layouts for the seat to play, each from other seeds; checks that each
    // holds every card in play once, with the number of cards the trick asks for.
    template <typename Check>
    void sample(int count, Check check) {
        ASSERT_TRUE(SetPlayParameters(5, onDeclarerSide(playSeatToPlay()) ? 1 : 0));
        for (int i = 0; i < count; ++i) {
            Engine.dealer.RSEED1 = static_cast<std::uint16_t>(1000 + 17 * i);
            Engine.dealer.RSEED2 = static_cast<std::uint16_t>(77 * i + 5);
            SampleDealForPlay();
            const SuitSeatMasks cards = sampledCards();
            for (int suit = 0; suit < 4; ++suit) {
                RankMask all = 0;
                for (int seat = 0; seat < 4; ++seat) {
                    EXPECT_EQ(all & cards[suit][seat], 0) << "a card dealt twice";
                    all |= cards[suit][seat];
                }
                EXPECT_EQ(all, Engine.play.InPlay[suit]);
            }
            for (int seat = 0; seat < 4; ++seat) {
                EXPECT_EQ(cardsOf(cards, seat), Engine.play.trick.TricksLeft + 1);
            }
            check(cards);
        }
    }
};

TEST_F(PlaySamplerTest, LayoutsAgreeWithTheCardsPlayed) {
    // Trick 1: West leads a spade, South wins. Trick 2: South cashes a heart. Trick 3: South
    // leads a spade and West shows out.
    for (const char* card : {"S3 ", "S2 ", "S4 ", "S6 "}) ASSERT_EQ(give(card).error, 0);
    for (const char* card : {"HA ", "H5 ", "H2 ", "H9 "}) ASSERT_EQ(give(card).error, 0);
    for (const char* card : {"SJ ", "D4 "}) ASSERT_EQ(give(card).error, 0);  // West shows out
    ASSERT_EQ(Engine.search.ShownOut[Spades][West], 1);
    // North (dummy) to play: it sees its own hand and declarer's.
    const SuitSeatMasks real = Engine.play.position.PlayCards;
    sample(30, [&](const SuitSeatMasks& cards) {
        EXPECT_EQ(cards[Spades][West], 0) << "West showed out of spades";
        for (const int seat : {North, South}) {
            for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(cards[suit][seat], real[suit][seat]);
        }
        EXPECT_TRUE(cards[Spades][South] & maskOf("J"));  // the trick's cards stay put
        EXPECT_TRUE(cards[Diamonds][West] & maskOf("4"));
    });
}

TEST_F(PlaySamplerTest, AtTheOpeningLeadDummyIsHidden) {
    const SuitSeatMasks real = Engine.play.position.PlayCards;
    int dummyDiffers = 0;
    sample(20, [&](const SuitSeatMasks& cards) {
        for (int suit = 0; suit < 4; ++suit) EXPECT_EQ(cards[suit][West], real[suit][West]);
        if (cards[Spades][North] != real[Spades][North]) ++dummyDiffers;
    });
    EXPECT_GT(dummyDiffers, 10);
}

TEST_F(PlaySamplerTest, TheAuctionsRangesAreHonoured) {
    // East showed six or seven hearts and 11 to 15 points; the sampler widens an opponent's
    // range by a card and its minimum by two points.
    auto& si = Engine.inference.SeatInference;
    startBoard({"A32.432.A32.5432", "KQ987.A5.K54.AK6", "JT6.KQJT98.QJ.QJ", "54.76.T9876.T987"},
               "4S  ", South);
    si.SLenMin[Hearts][East] = si.WLenMin[Hearts][East] = si.CLenMin[Hearts][East] = 6;
    si.SLenMax[Hearts][East] = si.WLenMax[Hearts][East] = 7;
    si.HcpFloor[East] = si.WHcpMin[East] = si.CHcpMin[East] = 11;
    si.WHcpMax[East] = si.CHcpMax[East] = 15;
    ASSERT_EQ(give("S4 ").error, 0);  // West leads; declarer's side to play sees dummy
    sample(30, [&](const SuitSeatMasks& cards) {
        const int hearts = cardCount(cards[Hearts][East]);
        EXPECT_GE(hearts, 5);
        EXPECT_LE(hearts, 8);
        EXPECT_GE(pointsOf(cards, East), 9);
        EXPECT_LE(pointsOf(cards, East), 15);
    });
}

TEST_F(PlaySamplerTest, ANeedlessRestartIsNotMade) {
    // With open ranges the first layout meets everything: one deal, the seeds 104 steps on.
    ASSERT_TRUE(SetPlayParameters(5, 0));
    Engine.dealer.RSEED1 = 1;
    Engine.dealer.RSEED2 = 2;
    SampleDealForPlay();
    std::uint32_t x = 2u << 16 | 1u;
    for (int i = 0; i < 104; ++i) x = nextRandom(x);
    EXPECT_EQ(Engine.dealer.RSEED1, x & 0xFFFF);
    EXPECT_EQ(Engine.dealer.RSEED2, x >> 16);
}

TEST_F(PlaySamplerTest, AnImpossibleRequestUsesBothPasses) {
    // East "showed" 13 hearts: no layout can have it. Every try of both passes is dealt.
    auto& si = Engine.inference.SeatInference;
    si.SLenMin[Hearts][East] = si.WLenMin[Hearts][East] = si.CLenMin[Hearts][East] = 13;
    ASSERT_TRUE(SetPlayParameters(5, 0));
    const int tries = Engine.levels.Parameters.PlaySampleTries;
    Engine.dealer.RSEED1 = 1;
    Engine.dealer.RSEED2 = 2;
    SampleDealForPlay();
    std::uint32_t x = 2u << 16 | 1u;
    for (int i = 0; i < 104 * 2 * tries; ++i) x = nextRandom(x);
    EXPECT_EQ(Engine.dealer.RSEED1, x & 0xFFFF);
    EXPECT_EQ(Engine.dealer.RSEED2, x >> 16);
    // The best layout is still a whole one.
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(cardsOf(sampledCards(), seat), 13);
}

class BidSamplerTest : public PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        SuitSeatMasks deal{};
        for (int seat = 0; seat < 4; ++seat) testing::setHand(deal, seat, kFourSpades[seat]);
        Engine.deals.BoardDeal.Deal = deal;
        std::int32_t mode = 0, declarer = 0, error = 0;
        std::string contract = "    ";
        Engine.deals.BoardDeal.Dealer = South;
        ASSERT_TRUE(EngineStartAuction(mode, declarer, contract, error));
        ASSERT_TRUE(SetPlayParameters(5, 0));
    }

    template <typename Check>
    void sample(int count, Check check) {
        for (int i = 0; i < count; ++i) {
            Engine.dealer.RSEED1 = static_cast<std::uint16_t>(300 + 11 * i);
            Engine.dealer.RSEED2 = static_cast<std::uint16_t>(53 * i + 9);
            SampleDealsForBidding();
            const SuitSeatMasks& cards = Engine.deals.WorkDeal.Deal;
            for (int suit = 0; suit < 4; ++suit) {
                EXPECT_EQ(cards[suit][South], Engine.deals.BoardDeal.Deal[suit][South]);
                RankMask all = 0;
                for (int seat = 0; seat < 4; ++seat) all |= cards[suit][seat];
                EXPECT_EQ(all, FullSuit);
            }
            for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(cardsOf(cards, seat), 13);
            check(cards);
        }
    }
};

TEST_F(BidSamplerTest, PartnersRangesAreHonoured) {
    auto& si = Engine.inference.SeatInference;
    // North opened a heart: five or more hearts, 12 to 14 points.
    si.SLenMin[Hearts][North] = si.WLenMin[Hearts][North] = 5;
    si.PHcpMin[North] = si.HcpFloor[North] = si.WHcpMin[North] = 12;
    si.PHcpMax[North] = si.WHcpMax[North] = 14;
    si.TpFloor[North] = 12;
    si.PTpMax[North] = si.WTpMax[North] = 16;
    sample(25, [](const SuitSeatMasks& cards) {
        EXPECT_GE(cardCount(cards[Hearts][North]), 5);
        EXPECT_GE(pointsOf(cards, North), 12);
        EXPECT_LE(pointsOf(cards, North), 15);
    });
}

TEST_F(BidSamplerTest, AnAceAnswerIsHonoured) {
    auto& si = Engine.inference.SeatInference;
    si.AcesShown[North] = 1;
    si.PHcpMin[North] = si.WHcpMin[North] = 10;
    si.PHcpMax[North] = si.WHcpMax[North] = 16;
    sample(25, [](const SuitSeatMasks& cards) {
        int aces = 0;
        for (int suit = 0; suit < 4; ++suit) aces += (cards[suit][North] & 1) != 0;
        EXPECT_EQ(aces, 1);
    });
}

TEST_F(BidSamplerTest, KingsShownWithAllTheOthersArePlaced) {
    // South holds the kings of hearts and clubs; partner shows the two others, so every king
    // that South lacks is partner's.
    auto& si = Engine.inference.SeatInference;
    si.AgreedSuit = Notrump;
    si.AcesShown[North] = 2;
    si.KingsShown[North] = 2;
    sample(10, [](const SuitSeatMasks& cards) {
        EXPECT_TRUE(cards[Spades][North] & maskOf("K"));
        EXPECT_TRUE(cards[Diamonds][North] & maskOf("K"));
    });
}

}  // namespace
}  // namespace quorvel::engine
