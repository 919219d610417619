#include "engine/random_dealer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bitset>
#include <cmath>
#include <map>
#include <vector>

#include "engine_test_support.h"

namespace quorvel::engine {
namespace {

using testing::dealtMasks;
using testing::EngineTest;
using testing::handText;

class RandomDealerTest : public EngineTest {
protected:
    DealRequestRecord& request() { return Engine.dealer.DealRequest; }

    void openRequest() {
        auto& r = request();
        r = DealRequestRecord{};
        r.HandSize = 13;
        for (auto& row : r.LenMax) row.fill(13);
        r.HCPMax.fill(37);
    }

    void deal(std::uint16_t seed1, std::uint16_t seed2) {
        Engine.dealer.RSEED1 = seed1;
        Engine.dealer.RSEED2 = seed2;
        RandomDealer();
    }

    // The four hands as "N S E W" texts.
    std::string dealText() {
        const auto masks = dealtMasks();
        return handText(masks, North) + " " + handText(masks, South) + " " + handText(masks, East) +
               " " + handText(masks, West);
    }

    // Every seat holds HandSize cards and no card is dealt twice.
    void expectCompleteDeal(int cardsDealt = 52) {
        std::bitset<64> seen;
        for (int seat = 0; seat < 4; ++seat) {
            for (int i = 0; i < request().HandSize; ++i) {
                const std::uint8_t card = Engine.dealer.DealtHands[seat][i];
                const int index = cardSuit(card) * 16 + cardRank(card);
                EXPECT_FALSE(seen[index]) << "card dealt twice: " << int(card);
                seen[index] = true;
            }
        }
        EXPECT_EQ(static_cast<int>(seen.count()), cardsDealt);
    }
};

// Golden deals, each checked against a second, independent rendering of the dealer's steps
// (the pool of generator words, the card table, the Shell sort of the keys, the seat
// statuses and scores).
TEST_F(RandomDealerTest, SeedsGiveTheseDeals) {
    struct Row {
        std::uint16_t seed1, seed2;
        const char* deal;  // North South East West
        std::uint16_t next1, next2;
    } rows[] = {
        {12345, 43517, "Q8.QT965.A74.QJ6 K976.82.9832.987 JT52.K73.QJT5.43 A43.AJ4.K6.AKT52", 7313,
         63630},
        {1, 1, "T9864.5.T92.QJ94 KQ52.A98.76.AK86 J73.T432.AQJ54.7 A.KQJ76.K83.T532", 50521, 53340},
        {0, 0, "743.KT7.KT74.KT3 KQT8.83.Q.AQJ984 65.QJ92.A932.765 AJ92.A654.J865.2", 51512, 13593},
        {65535, 65535, "32.J6.87543.Q962 KQ9.KQ75.AK6.KT7 A876.T42.T92.543 JT54.A983.QJ.AJ8", 52503,
         38391},
        {3767, 19733, "AQ86.KJT.JT62.Q5 K95.Q654.53.A763 J7.832.AQ94.KJT9 T432.A97.K87.842", 53967,
         28131},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.deal);
        openRequest();
        deal(row.seed1, row.seed2);
        EXPECT_EQ(dealText(), row.deal);
        EXPECT_EQ(Engine.dealer.RSEED1, row.next1);
        EXPECT_EQ(Engine.dealer.RSEED2, row.next2);
    }
}

// The same seeds under a request that steers: North 15-17, South at least five spades, East
// at most two hearts, no diamonds to West, the spade ace to West, the heart king not to
// North. The dealer steers but does not promise the point and length ranges.
TEST_F(RandomDealerTest, SteeredRequestGivesTheseDeals) {
    struct Row {
        std::uint16_t seed1, seed2;
        const char* deal;
    } rows[] = {
        {12345, 43517, "98.3.AKQJT5.AK73 QJ432.8742.3.J94 765.J.987642.Q52 AKT.AKQT965.-.T86"},
        {777, 4242, "9.AQ.QT9532.KT62 Q8742.T82.K7.J54 JT5.J54.AJ864.Q8 AK63.K9763.-.A973"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.deal);
        openRequest();
        auto& r = request();
        r.HCPMin[North] = 15;
        r.HCPMax[North] = 17;
        r.LenMin[Spades][South] = 5;
        r.LenMax[Hearts][East] = 2;
        r.SuitClosed[Diamonds][West] = 1;
        r.CardFlags[Spades][Ace] = kCardMustGo | West;
        r.CardFlags[Hearts][King] = cardBarredFrom(North);
        deal(row.seed1, row.seed2);
        EXPECT_EQ(dealText(), row.deal);
    }
}

TEST_F(RandomDealerTest, SeedsAdvanceBy104GeneratorSteps) {
    openRequest();
    deal(4321, 8765);
    std::uint32_t x = 8765u << 16 | 4321u;
    for (int i = 0; i < 104; ++i) x = nextRandom(x);
    EXPECT_EQ(Engine.dealer.RSEED1, x & 0xFFFF);
    EXPECT_EQ(Engine.dealer.RSEED2, x >> 16);
}

TEST_F(RandomDealerTest, OpenRequestsDealEveryCardOnce) {
    openRequest();
    Engine.dealer.RSEED1 = 99;
    Engine.dealer.RSEED2 = 7;
    for (int i = 0; i < 200; ++i) {
        RandomDealer();
        expectCompleteDeal();
    }
}

TEST_F(RandomDealerTest, HonoursWhatTheRequestFixes) {
    openRequest();
    auto& r = request();
    r.SuitClosed[Hearts][North] = 1;
    r.SuitClosed[Diamonds][East] = 1;
    r.CardFlags[Clubs][Ace] = kCardMustGo | East;
    r.CardFlags[Diamonds][King] = kCardMustGo | South;
    r.LenMin[Spades][West] = 13;  // equals the spades still to place: all of them
    Engine.dealer.RSEED1 = 5;
    Engine.dealer.RSEED2 = 5;
    for (int i = 0; i < 50; ++i) {
        RandomDealer();
        expectCompleteDeal();
        const auto masks = dealtMasks();
        EXPECT_EQ(masks[Hearts][North] | masks[Diamonds][East], 0);
        EXPECT_TRUE(masks[Clubs][East] & rankBit(Ace));
        EXPECT_TRUE(masks[Diamonds][South] & rankBit(King));
        EXPECT_EQ(masks[Spades][West], FullSuit);
    }
}

TEST_F(RandomDealerTest, WithheldCardsAreNotDealt) {
    openRequest();
    auto& r = request();
    r.HandSize = 12;
    // One card of each seat already played.
    r.CardFlags[Spades][Ace] = kCardWithheld | North;
    r.CardFlags[Spades][King] = kCardWithheld | South;
    r.CardFlags[Spades][Queen] = kCardWithheld | East;
    r.CardFlags[Spades][Jack] = kCardWithheld | West;
    deal(11, 22);
    expectCompleteDeal(48);
    const auto masks = dealtMasks();
    for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(masks[Spades][seat] & 0xF, 0);

    // The packed deal closes up the ranks over the withheld cards: the ten is now bit 0.
    PackDeal();
    int holderOfTen = 0;
    for (int seat = 0; seat < 4; ++seat) {
        if (masks[Spades][seat] & rankBit(Ten)) holderOfTen = seat;
    }
    EXPECT_TRUE(Engine.dealer.PackedDeal[Spades][holderOfTen] & 1);
    // And DealToMasks gives the played cards back to their holders.
    DealToMasks();
    EXPECT_EQ(Engine.deals.WorkDeal.Deal[Spades][East] & 0xF, rankBit(Queen));
    int spades = 0;
    for (int seat = 0; seat < 4; ++seat) {
        EXPECT_EQ(Engine.deals.WorkLength[Spades][seat],
                  cardCount(Engine.deals.WorkDeal.Deal[Spades][seat]));
        spades += Engine.deals.WorkLength[Spades][seat];
    }
    EXPECT_EQ(spades, 13);
}

TEST_F(RandomDealerTest, MustCardsBeyondAFullSeatAreDealtLater) {
    openRequest();
    auto& r = request();
    // Fourteen cards must go to North: the thirteen placed first fill it.
    for (int rank = 0; rank < 13; ++rank) r.CardFlags[Hearts][rank] = kCardMustGo | North;
    r.CardFlags[Spades][Ace] = kCardMustGo | North;
    deal(3, 4);
    expectCompleteDeal();
    const auto masks = dealtMasks();
    // The table is passed from the aces down, clubs before spades: the spade ace and the
    // hearts from the ace to the three fill North; the heart two goes elsewhere.
    EXPECT_EQ(masks[Hearts][North], FullSuit & ~rankBit(12));
    EXPECT_TRUE(masks[Spades][North] & rankBit(Ace));
}

TEST_F(RandomDealerTest, HardPointMinimaDealEveryHonourFirst) {
    openRequest();
    request().HCPMin.fill(10);  // 4 x 40 is at least 3 x the 40 points to place
    deal(2024, 1);
    expectCompleteDeal();
    for (int seat = 0; seat < 4; ++seat) {
        bool spotSeen = false;
        for (int i = 0; i < 13; ++i) {
            const bool honour = cardRank(Engine.dealer.DealtHands[seat][i]) <= Jack;
            EXPECT_FALSE(honour && spotSeen) << "seat " << seat;
            spotSeen = spotSeen || !honour;
        }
    }
}

TEST_F(RandomDealerTest, CardsNoSeatCanTakeFillWestEastSouthNorth) {
    openRequest();
    for (auto& row : request().SuitClosed) row.fill(1);
    deal(8, 9);
    expectCompleteDeal();
    // Every card has status 0, so the table is dealt from its top: the 13 cards with the
    // highest sort keys to West, the next 13 to East, then South, then North. Position p of
    // the unsorted table holds suit 3 - p mod 4, rank 12 - p div 4; its key is pool word p
    // with bit 15 set (no honour goes first without wanted points, bar a low byte of 0).
    std::uint32_t x = 9u << 16 | 8u;
    std::vector<std::pair<std::int16_t, int>> keyed;
    for (int p = 0; p < 52; ++p) {
        const std::uint16_t word = static_cast<std::uint16_t>(x >> 16);
        x = nextRandom(x);
        std::uint16_t key = word | 0x8000;
        if (p >= 36 && (word & 0xFF) == 0) key &= 0x7FFF;
        keyed.push_back({static_cast<std::int16_t>(key), cardByte(3 - p % 4, 12 - p / 4)});
    }
    std::sort(keyed.rbegin(), keyed.rend());
    const std::array<int, 4> order = {West, East, South, North};
    for (int i = 0; i < 52; ++i) {
        EXPECT_EQ(Engine.dealer.DealtHands[order[i / 13]][i % 13], keyed[i].second) << i;
    }
}

TEST_F(RandomDealerTest, HandTextsWriteVoidsTensAndPadding) {
    SuitSeatMasks masks{};
    testing::setHand(masks, North, "AKT2.-.T.QJ98765432");
    SuitSeatTexts texts;
    const std::array<RankMask, 4> all = {FullSuit, FullSuit, FullSuit, FullSuit};
    EngineOptions.T10 = 1;
    MasksToHandStrings(texts, masks, all);
    EXPECT_EQ(texts[Spades][North], "AKT2          ");
    EXPECT_EQ(texts[Hearts][North], "-             ");
    EXPECT_EQ(texts[Clubs][North], "QJ98765432    ");
    EngineOptions.T10 = 2;
    MasksToHandStrings(texts, masks, all);
    EXPECT_EQ(texts[Spades][North], "AK102         ");
    EXPECT_EQ(texts[Diamonds][North], "10            ");
    // Relative masks: with the ace and king played, bit 0 is the queen.
    masks[Spades][North] = 0b101;
    MasksToHandStrings(texts, masks, {FullSuit, FullSuit, FullSuit, FullSuit & ~RankMask(3)});
    EXPECT_EQ(texts[Spades][North], "Q10           ");
    for (int suit = 0; suit < 4; ++suit) {
        for (int seat = 0; seat < 4; ++seat) EXPECT_EQ(texts[suit][seat].size(), 14u);
    }
}

// The statistics of unrestricted deals: the high-card points of one hand and the suit-length
// patterns against their exact frequencies, by chi-square at the 0.1% level.
class DealerStatistics : public RandomDealerTest {
protected:
    static double choose(int n, int k) {
        if (k < 0 || k > n) return 0;
        double r = 1;
        for (int i = 1; i <= k; ++i) r = r * (n - k + i) / i;
        return r;
    }

    // Upper 0.1% point of chi-square with `df` degrees of freedom (Wilson-Hilferty).
    static double critical(int df) {
        const double z = 3.0902;
        const double a = 2.0 / (9.0 * df);
        return df * std::pow(1 - a + z * std::sqrt(a), 3);
    }

    // Chi-square of observed counts against probabilities, merging bins expected below 5.
    static std::pair<double, int> chiSquare(const std::vector<double>& p,
                                            const std::vector<int>& counts, int total) {
        double chi = 0, expected = 0, observed = 0;
        int bins = 0;
        for (std::size_t i = 0; i < p.size(); ++i) {
            expected += p[i] * total;
            observed += counts[i];
            if (expected >= 5 || i + 1 == p.size()) {
                chi += (observed - expected) * (observed - expected) / expected;
                ++bins;
                expected = observed = 0;
            }
        }
        return {chi, bins - 1};
    }

    static constexpr int kDeals = 100000;
};

TEST_F(DealerStatistics, PointsAndShapesFollowTheirKnownFrequencies) {
    // Exact probabilities of 0-37 high-card points in a hand.
    std::vector<double> pointP(38, 0);
    for (int a = 0; a <= 4; ++a)
        for (int k = 0; k <= 4; ++k)
            for (int q = 0; q <= 4; ++q)
                for (int j = 0; j <= 4; ++j) {
                    const int spots = 13 - a - k - q - j;
                    if (spots < 0) continue;
                    pointP[4 * a + 3 * k + 2 * q + j] += choose(4, a) * choose(4, k) *
                                                         choose(4, q) * choose(4, j) *
                                                         choose(36, spots);
                }
    const double hands = choose(52, 13);
    for (auto& p : pointP) p /= hands;
    // Exact probabilities of the sorted suit-length patterns.
    std::map<std::array<int, 4>, double> patternP;
    for (int s = 0; s <= 13; ++s)
        for (int h = 0; h <= 13 - s; ++h)
            for (int d = 0; d <= 13 - s - h; ++d) {
                std::array<int, 4> p = {s, h, d, 13 - s - h - d};
                const double ways =
                    choose(13, p[0]) * choose(13, p[1]) * choose(13, p[2]) * choose(13, p[3]);
                std::sort(p.rbegin(), p.rend());
                patternP[p] += ways / hands;
            }

    openRequest();
    Engine.dealer.RSEED1 = 12345;
    Engine.dealer.RSEED2 = 43517;
    // Each seat on its own: a seat that the dealer favoured would show here.
    std::array<std::vector<int>, 4> points;
    points.fill(std::vector<int>(38, 0));
    std::array<std::map<std::array<int, 4>, int>, 4> patterns;
    for (int i = 0; i < kDeals; ++i) {
        RandomDealer();
        const auto masks = dealtMasks();
        for (int seat = 0; seat < 4; ++seat) {
            int hcp = 0;
            std::array<int, 4> lengths{};
            for (int suit = 0; suit < 4; ++suit) {
                hcp += maskPoints(masks[suit][seat]);
                lengths[suit] = cardCount(masks[suit][seat]);
            }
            ++points[seat][hcp];
            std::sort(lengths.rbegin(), lengths.rend());
            ++patterns[seat][lengths];
        }
    }

    std::vector<std::pair<double, std::array<int, 4>>> byP;
    for (const auto& [pattern, p] : patternP) byP.push_back({p, pattern});
    std::sort(byP.rbegin(), byP.rend());  // most frequent first, the rare tail merged
    std::vector<double> shapeP;
    for (const auto& entry : byP) shapeP.push_back(entry.first);
    for (int seat = 0; seat < 4; ++seat) {
        SCOPED_TRACE(seat);
        const auto [pointChi, pointDf] = chiSquare(pointP, points[seat], kDeals);
        EXPECT_LT(pointChi, critical(pointDf)) << "df " << pointDf;
        std::vector<int> shapeCounts;
        for (const auto& entry : byP) shapeCounts.push_back(patterns[seat][entry.second]);
        const auto [shapeChi, shapeDf] = chiSquare(shapeP, shapeCounts, kDeals);
        EXPECT_LT(shapeChi, critical(shapeDf)) << "df " << shapeDf;
        RecordProperty("points" + std::to_string(seat),
                       std::to_string(pointChi) + " df " + std::to_string(pointDf));
        RecordProperty("shapes" + std::to_string(seat),
                       std::to_string(shapeChi) + " df " + std::to_string(shapeDf));
    }
}

}  // namespace
}  // namespace quorvel::engine
