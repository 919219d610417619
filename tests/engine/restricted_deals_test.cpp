/*
 * Tests session-board generation under deal conditions, checked against measures this file counts
 * itself, plus the fetching of a generated board and EvaluateDeal's counts. Every test works on
 * the global Engine state: SetUp opens all conditions, a test narrows them, `generate` fills
 * SessionDeals and DealSatisfied, and only then can FetchGeneratedDeal read a board. Rejected
 * arguments leave the session empty. EvaluateDealTest bypasses the dealer by writing DealtHands
 * directly from hand texts.
 */
#include "engine/restricted_deals.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/deal_evaluation.h"
#include "engine/entry_convention.h"
#include "engine/random_dealer.h"
#include "engine_test_support.h"

namespace quorvel::engine {
namespace {

using testing::EngineTest;
using testing::handText;
using testing::maskOf;
using testing::setHand;

// Measures of a stored board, counted here from its masks (not by EvaluateDeal).
struct HandMeasure {
    int hcp = 0;  // a singleton king, queen or jack counts one less
    int dp = 0;   // as the conditions count it: one less when not zero
    std::array<int, 4> length{}, honours{};
};

// Reads SessionDeals.Deals[board][seat][suit]. For example, "AK32.Q432.5432.2" has one singleton
// and no doubleton: dp 3, so m.dp is 2. "AK.QJ.AKQ32.5432" has two doubletons and no short suit:
// dp 2, so m.dp is 1.
HandMeasure measure(int board, int seat) {
    HandMeasure m;
    int dp = 0, doubletons = 0;
    bool shortSuit = false;
    for (int suit = 0; suit < 4; ++suit) {
        const RankMask h = Engine.deals.SessionDeals.Deals[board][seat][suit];
        const int n = cardCount(h);
        m.length[suit] = n;
        // Bit 0 is the ace, so 0x1F covers the ace down to the ten.
        m.honours[suit] = cardCount(h & 0x1F);
        // 0xE is the king, queen and jack: a singleton of one of them loses a point, while a
        // singleton ace keeps its four.
        m.hcp += maskPoints(h) - (n == 1 && (h & 0xE) ? 1 : 0);
        dp += n == 0 ? 5 : n == 1 ? 3 : 0;
        shortSuit = shortSuit || n <= 1;
        doubletons += n == 2;
    }
    // Doubletons count only beside a void or singleton, or when there are at least two of them; a
    // lone doubleton adds nothing.
    if (shortSuit || doubletons >= 2) dp += doubletons;
    m.dp = dp == 0 ? 0 : dp - 1;
    return m;
}

class RestrictedDealsTest : public EngineTest {
protected:
    // Each test starts from open conditions, so no restriction leaks from an earlier test through
    // the shared Engine.
    void SetUp() override {
        EngineTest::SetUp();
        Engine.deals.DealConditions = openDealConditions();
    }

    // Argument order is boards, seed1, seed2, tries. The default seeds make every run deal the
    // same boards.
    Status generate(int boards, int tries, int seed1 = 1234, int seed2 = 5678) {
        std::int32_t n = boards, s1 = seed1, s2 = seed2, m = tries;
        return GenerateRestrictedDeals(n, s1, s2, m);
    }

    DealConditionRecord& conditions() { return Engine.deals.DealConditions; }
    // Indexed by board from 0; the entry just past the last board dealt stays kNotGenerated.
    const auto& satisfied() { return Engine.deals.DealSatisfied; }

    // The four hands of a stored board as "N S E W" texts.
    std::string boardText(int board) {
        // Transposes the stored [seat][suit] layout into the [suit][seat] masks that handText
        // expects.
        SuitSeatMasks masks{};
        for (int seat = 0; seat < 4; ++seat) {
            for (int suit = 0; suit < 4; ++suit) {
                masks[suit][seat] = Engine.deals.SessionDeals.Deals[board][seat][suit];
            }
        }
        return handText(masks, North) + " " + handText(masks, South) + " " + handText(masks, East) +
               " " + handText(masks, West);
    }
};

TEST_F(RestrictedDealsTest, OneTryWithOpenConditionsIsThePlainRandomDeal) {
    // Static so the captureless lambda can reach it.
    static int progressCalls;
    progressCalls = 0;
    setRestrictionProgressHook([] { ++progressCalls; });
    ASSERT_TRUE(generate(3, 1, 12345, 43517));
    EXPECT_EQ(Engine.deals.SessionDeals.SessionDealCount, 3);
    // The golden deal of these seeds, then the deals that follow it.
    EXPECT_EQ(boardText(0), "Q8.QT965.A74.QJ6 K976.82.9832.987 JT52.K73.QJT5.43 A43.AJ4.K6.AKT52");
    for (int board = 0; board < 3; ++board) EXPECT_EQ(satisfied()[board], kConditionsMet);
    EXPECT_EQ(satisfied()[3], kNotGenerated);
    // With a single try the progress hook is never called.
    EXPECT_EQ(progressCalls, 0);

    // Many tries: the first deal already meets the open conditions, so nothing changes but
    // the progress display after every board.
    const std::string first = boardText(0);
    ASSERT_TRUE(generate(3, 100000, 12345, 43517));
    EXPECT_EQ(boardText(0), first);
    // Once per board when tries are many, even though no retry was needed.
    EXPECT_EQ(progressCalls, 3);
    // Cleared so that later tests do not count into a dead variable.
    setRestrictionProgressHook(nullptr);
}

// Each row narrows the conditions, and `met` re-checks every board with `measure` rather than
// trusting the generator's own evaluation.
TEST_F(RestrictedDealsTest, EveryKindOfConditionIsMet) {
    struct Row {
        const char* name;
        std::function<void(DealConditionRecord&)> set;
        std::function<bool(int board)> met;
    } rows[] = {
        {"North 15-17 HCP",
         [](auto& c) {
             c.MinHCP[North] = 15;
             c.MaxHCP[North] = 17;
         },
         [](int b) { return measure(b, North).hcp >= 15 && measure(b, North).hcp <= 17; }},
        {"South 4+ DP", [](auto& c) { c.MinDP[South] = 4; },
         [](int b) { return measure(b, South).dp >= 4; }},
        {"East 20+ TP", [](auto& c) { c.MinTP[East] = 20; },
         [](int b) { return measure(b, East).hcp + measure(b, East).dp >= 20; }},
        {"West 6+ spades", [](auto& c) { c.MinLen[Spades * 4 + West] = 6; },
         [](int b) { return measure(b, West).length[Spades] >= 6; }},
        {"North 4+ heart honours", [](auto& c) { c.MinHonours[Hearts * 4 + North] = 4; },
         [](int b) { return measure(b, North).honours[Hearts] >= 4; }},
        {"North-South 30+ HCP", [](auto& c) { c.NsMinHCP = 30; },
         [](int b) { return measure(b, North).hcp + measure(b, South).hcp >= 30; }},
        {"North-South 6+ DP", [](auto& c) { c.NsMinDP = 6; },
         [](int b) { return measure(b, North).dp + measure(b, South).dp >= 6; }},
        {"North-South 34+ TP", [](auto& c) { c.NsMinTP = 34; },
         [](int b) {
             const auto n = measure(b, North), s = measure(b, South);
             return n.hcp + n.dp + s.hcp + s.dp >= 34;
         }},
        {"North-South 10+ spades, 4+ spade honours",
         [](auto& c) {
             c.NsMinLen[Spades] = 10;
             c.NsMinHonours[Spades] = 4;
         },
         [](int b) {
             const auto n = measure(b, North), s = measure(b, South);
             return n.length[Spades] + s.length[Spades] >= 10 &&
                    n.honours[Spades] + s.honours[Spades] >= 4;
         }},
        {"East balanced, at most 2 clubs",
         [](auto& c) {
             // A measured dp of 0 allows no void, no singleton and at most one doubleton.
             c.MaxDP[East] = 0;
             c.MaxLen[Clubs * 4 + East] = 2;
         },
         [](int b) { return measure(b, East).dp == 0 && measure(b, East).length[Clubs] <= 2; }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Reset per row, so the conditions of different rows do not combine.
        conditions() = openDealConditions();
        row.set(conditions());
        ASSERT_TRUE(generate(4, 100000));
        for (int board = 0; board < 4; ++board) {
            EXPECT_EQ(satisfied()[board], kConditionsMet);
            EXPECT_TRUE(row.met(board)) << boardText(board);
        }
    }
}

TEST_F(RestrictedDealsTest, ImpossibleConditionsKeepTheClosestDeal) {
    conditions().MinHCP[North] = 38;  // no hand holds 38 points: distance 38 - HCP
    // The impossible condition makes every board spend all its tries, keeping the best one found.
    constexpr int kTries = 40;
    ASSERT_TRUE(generate(2, kTries, 77, 88));
    EXPECT_EQ(satisfied()[0], kConditionsNotMet);
    EXPECT_EQ(satisfied()[1], kConditionsNotMet);
    const std::string kept = boardText(0);

    // The same tries by hand: the first deal with the most points is the one kept.
    ResetEngineState();
    auto& request = Engine.dealer.DealRequest;
    request.HandSize = 13;
    for (auto& row : request.LenMax) row.fill(13);
    request.HCPMin[North] = 38;
    request.HCPMax.fill(37);
    Engine.dealer.RSEED1 = 77;
    Engine.dealer.RSEED2 = 88;
    int best = -1;
    std::string expected;
    for (int i = 0; i < kTries; ++i) {
        RandomDealer();
        const auto masks = testing::dealtMasks();
        int hcp = 0;
        for (int suit = 0; suit < 4; ++suit) {
            const RankMask h = masks[suit][North];
            hcp += maskPoints(h) - (cardCount(h) == 1 && (h & 0xE) ? 1 : 0);
        }
        // Strictly greater, so among equal point counts the first deal stays.
        if (hcp > best) {
            best = hcp;
            expected = handText(masks, North);
        }
    }
    // The kept board's text begins with North's hand, up to the first space.
    EXPECT_EQ(kept.substr(0, kept.find(' ')), expected);
}

TEST_F(RestrictedDealsTest, NonsenseConditionsEndAfterTheTries) {
    // No board can meet these, yet every one of the 32 is still stored as a complete 52-card deal.
    conditions().MinLen.fill(99);
    conditions().MinHCP.fill(99);
    conditions().NsMinTP = 99;
    ASSERT_TRUE(generate(32, 20));
    for (int board = 0; board < 32; ++board) {
        EXPECT_EQ(satisfied()[board], kConditionsNotMet);
        int cards = 0;
        for (int seat = 0; seat < 4; ++seat) {
            for (int suit = 0; suit < 4; ++suit) {
                cards += cardCount(Engine.deals.SessionDeals.Deals[board][seat][suit]);
            }
        }
        EXPECT_EQ(cards, 52);
    }
}

TEST_F(RestrictedDealsTest, BoardsFollowTheDuplicateCycle) {
    ASSERT_TRUE(generate(20, 1));
    const auto& session = Engine.deals.SessionDeals;
    // Vulnerability and Dealer are indexed from board 0, so index 1 is board 2.
    EXPECT_EQ(session.Vulnerability[1], 1);  // board 2: North-South vulnerable, dealer East
    EXPECT_EQ(session.Dealer[1], East);
    EXPECT_EQ(session.Vulnerability[16], 0);  // board 17 as board 1
    EXPECT_EQ(session.Dealer[16], North);
    for (int board = 0; board < 20; ++board) {
        EXPECT_EQ(session.Vulnerability[board], VulnerabilityCycle[board % 16]);
        EXPECT_EQ(session.Dealer[board], DealerCycle[board % 4]);
    }
    // One character per board, sixteen to a row: 20 boards give a row of 16, then a row of 4.
    EXPECT_EQ(RestrictionResultTexts()[0], std::string(16, 'O'));
    EXPECT_EQ(RestrictionResultTexts()[1], "OOOO");

    ApplyDealChoices(South, 4);  // a fixed dealer, vulnerability by rotation
    for (int board = 0; board < 20; ++board) {
        EXPECT_EQ(session.Dealer[board], South);
        EXPECT_EQ(session.Vulnerability[board], VulnerabilityCycle[board % 16]);
    }
    ApplyDealChoices(4, 0);  // "Neither vul"
    for (int board = 0; board < 20; ++board) EXPECT_EQ(session.Vulnerability[board], 0);
}

TEST_F(RestrictedDealsTest, CallerFaultsAreRefused) {
    struct Row {
        int boards, tries, seed1, seed2;
    } rows[] = {{33, 1, 1, 1}, {-1, 1, 1, 1}, {8, 0, 1, 1}, {8, 1, 70000, 1}, {8, 1, 1, -5}};
    for (const auto& row : rows) {
        const Status status = generate(row.boards, row.tries, row.seed1, row.seed2);
        ASSERT_FALSE(status);
        EXPECT_EQ(status.error().code, kEntryRangeError);
    }
    EXPECT_EQ(Engine.deals.SessionDeals.SessionDealCount, 0);  // nothing dealt
}

TEST_F(RestrictedDealsTest, FetchMakesTheBoardCurrent) {
    ASSERT_TRUE(generate(2, 1, 12345, 43517));
    std::int32_t board = 2, vulnerability = -1, dealer = -1;
    HandTexts hands;
    // Board numbers here count from 1, so board 2 reads Deals[1]. BoardDeal is laid out
    // [suit][seat], unlike the stored [seat][suit].
    ASSERT_TRUE(FetchGeneratedDeal(board, vulnerability, dealer, hands));
    EXPECT_EQ(vulnerability, 1);
    EXPECT_EQ(dealer, East);
    EXPECT_EQ(Engine.deals.BoardDeal.Dealer, East);
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            EXPECT_EQ(Engine.deals.BoardDeal.Deal[suit][seat],
                      Engine.deals.SessionDeals.Deals[1][seat][suit]);
            EXPECT_EQ(hands[seat][suit].size(), 14u);
        }
    }

    // A hand without spades shows "-".
    Engine.deals.SessionDeals.Deals[0][West] = {maskOf("AKQJT98765432"), 0, 0, 0};
    board = 1;
    // With tens written as "10", a thirteen-card suit fills the full 14 characters.
    EngineOptions.T10 = 2;
    ASSERT_TRUE(FetchGeneratedDeal(board, vulnerability, dealer, hands));
    EXPECT_EQ(hands[West][Spades], "-             ");
    EXPECT_EQ(hands[West][Clubs], "AKQJ1098765432");
}

TEST_F(RestrictedDealsTest, FetchRefusesBoardsNotDealt) {
    ASSERT_TRUE(generate(4, 1));
    HandTexts hands;
    std::int32_t vulnerability = 0, dealer = 0;
    // Board 0 and boards past the four dealt are refused as state errors; 70000 is refused as a
    // range error.
    for (const std::int32_t wanted : {0, 5, 32, 33}) {
        std::int32_t board = wanted;
        const Status status = FetchGeneratedDeal(board, vulnerability, dealer, hands);
        ASSERT_FALSE(status) << wanted;
        EXPECT_EQ(status.error().code, kEntryStateError);
    }
    std::int32_t board = 70000;
    EXPECT_EQ(FetchGeneratedDeal(board, vulnerability, dealer, hands).error().code,
              kEntryRangeError);
}

class EvaluateDealTest : public EngineTest {
protected:
    // Deals the given hands (N S E W) as DealtHands and evaluates them.
    void evaluate(const std::array<const char*, 4>& hands) {
        SuitSeatMasks masks{};
        for (int seat = 0; seat < 4; ++seat) setHand(masks, seat, hands[seat]);
        auto& dealer = Engine.dealer;
        dealer.DealRequest.HandSize = 13;
        for (int seat = 0; seat < 4; ++seat) {
            // Cards go into DealtHands suit by suit, each in rank order, as 13 entries per seat.
            int i = 0;
            for (int suit = 0; suit < 4; ++suit) {
                for (int rank = 0; rank < 13; ++rank) {
                    if (masks[suit][seat] & rankBit(rank)) {
                        dealer.DealtHands[seat][i++] = cardByte(suit, rank);
                    }
                }
            }
        }
        dealer.EvTrumpSuit = 255;
        Engine.inference.SeatInference.OpeningBid.Seat = NoSeat;
        EvaluateDeal();
    }
    const DealEvaluation& ev() { return Engine.dealer.Evaluation; }
};

TEST_F(EvaluateDealTest, PointsAsTheConditionsCountThem) {
    evaluate({"AK32.Q432.5432.2",    // one singleton
              "QJ.K765.AKJ6.J76",    // one doubleton alone
              "T98.JT98.QT98.K3",    // one doubleton alone
              "7654.A.7.AQT9854"});  // two singletons
    // EvDP is the raw count, without the one-less reading of the conditions: North's singleton
    // gives 3, and West's two singletons give 6.
    EXPECT_EQ(ev().EvDP[North], 3);
    EXPECT_EQ(ev().EvDP[South], 0);
    EXPECT_EQ(ev().EvDP[West], 6);
    EXPECT_EQ(ev().EvHCP[West], 4 + 4 + 2);
    EXPECT_EQ(ev().EvLen[Clubs][West], 7);
    EXPECT_EQ(ev().EvHonours[Clubs][West], 3);
    EXPECT_EQ(ev().EvAces[West], 2);
    EXPECT_EQ(ev().EvSuitCount[Spades], 13);

    evaluate({"K.QJ.AKQJT.AK432",   // singleton king: 2 points; two short suits
              "AQJT987.-.9876.QJ",  // void and doubleton
              "65432.KT987.-.T98",  // void, no doubleton
              "-.A65432.543.765"});
    // The singleton king gives 3 - 1 = 2, QJ gives 3, AKQJT gives 10 and AK gives 7.
    EXPECT_EQ(ev().EvHCP[North], 2 + 3 + 10 + 7);
    EXPECT_EQ(ev().EvSingletonHonours[North], 1);
    // North has a singleton 3 plus a doubleton 1, counted because a short suit is present. South
    // has a void 5 plus a doubleton 1. East has a void alone, for 5.
    EXPECT_EQ(ev().EvDP[North], 4);
    EXPECT_EQ(ev().EvDP[South], 6);
    EXPECT_EQ(ev().EvDP[East], 5);
}

TEST_F(EvaluateDealTest, TwoDoubletonsCount) {
    evaluate({"AK.QJ.AKQ32.5432", "QJT9.AK98.JT9.T9", "8765.7654.8765.A", "432.T32.4.KQJ876"});
    EXPECT_EQ(ev().EvDP[North], 2);  // the conditions read it as 1
}

TEST_F(EvaluateDealTest, OpeningSuitCheckOfTheSamplers) {
    auto& opening = Engine.inference.SeatInference;
    const std::array<const char*, 4> hands = {"AK432.KQ32.32.32", "QJT9.AJ98.JT9.T9",
                                              "8765.T765.8765.A", "-.4.AKQ4.KQJ87654"};
    evaluate(hands);
    // With no opening seat set, EvOpeningSuit is 0.
    EXPECT_EQ(ev().EvOpeningSuit, 0);  // no opening bid
    ResetSeatInference();
    opening.WLenMin[Hearts][North] = 4;
    // `evaluate` resets the opening seat to NoSeat, so the opening bid is set afterwards and
    // EvaluateDeal is run a second time.
    auto check = [&](int strain) {
        evaluate(hands);
        opening.OpeningBid = OpeningBidRecord{North, static_cast<std::uint8_t>(strain), 1};
        opening.WLenMin[strain][North] = 4;
        EvaluateDeal();
        return ev().EvOpeningSuit;
    };
    EXPECT_EQ(check(Hearts), 2);  // five spades outrank a four-card heart opening
    EXPECT_EQ(check(Spades), 0);
}

}  // namespace
}  // namespace quorvel::engine
