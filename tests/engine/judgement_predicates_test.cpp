// The judgement's predicates, a table per predicate, each row a small deal worked out from
// the predicate's steps: South is to call, North is partner, East and West the opponents.
#include <gtest/gtest.h>

#include <functional>

#include "judgement_stage_fixture.h"

namespace quorvel::engine::testing {
namespace {

using Predicates = StageTest;

TEST_F(Predicates, FitAssessment) {
    struct Row {
        const char* name;
        int lastLevel;
        const char *south, *north;  // spades only
        int ourMin, ourMax, partnerMin, partnerShown;
        bool fitFlag;
        int fitClass, uncertain;
    };
    const Row rows[] = {
        // Above the four level only a seven-card suit of quality 5 is taken at once.
        {"seven of quality 5 above the four level", 5, "AK65432", "7", 0, 13, 0, 0, false, 3, 0},
        {"a good six above the four level goes to the general rule", 5, "AKQJT2", "76", 0, 13, 2,
         0, false, 3, 1},
        // Below it, six of a good holding.
        {"a solid six opposite a shown doubleton", 4, "AKQJT2", "76", 0, 13, 2, 0, false, 3, 0},
        {"A-K-Q sixth opposite a singleton", 1, "AKQ532", "76", 0, 13, 1, 0, false, 3, 0},
        {"K-Q-J-9 sixth opposite a singleton", 1, "KQJ932", "76", 0, 13, 1, 0, false, 3, 1},
        // Then the general rule on F = our length (or minimum) + partner's minimum.
        {"J-10-9 sixth opposite a doubleton: eight, partner's shown minimum lower", 1, "JT9876",
         "32", 0, 13, 2, 0, false, 3, 1},
        {"nine between us", 1, "A432", "KQ765", 0, 13, 5, 5, false, 3, 0},
        {"eight with partner's fit flag", 1, "A432", "KQ76", 0, 13, 4, 4, true, 3, 1},
        {"eight, partner's shown minimum as high", 1, "A432", "KQ76", 0, 13, 4, 4, false, 3, 0},
        {"eight, partner's shown minimum lower", 1, "A432", "KQ76", 0, 13, 4, 3, false, 3, 1},
        {"a six of quality 2 opposite a singleton at the one level", 1, "K65432", "87", 0, 13, 1,
         1, false, 3, 0},
        {"the same at the two level", 2, "K65432", "87", 0, 13, 1, 1, false, 0, 1},
        {"our shown three or four, partner's two", 1, "A43", "87", 3, 5, 2, 2, false, 2, 1},
        {"our shown three or four, partner's one", 1, "A43", "87", 3, 5, 1, 1, false, 1, 1},
        {"partner's shown three or four", 1, "A4", "876", 0, 13, 3, 3, false, 2, 1},
        {"nothing shown", 1, "A4", "876", 0, 13, 0, 0, false, 0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        hands((std::string(row.north) + "...").c_str(), "", (std::string(row.south) + "...").c_str(),
              "");
        last(East, row.lastLevel, Clubs);
        shown(South, Spades, row.ourMin, row.ourMax);
        shown(North, Spades, row.partnerMin);
        Engine.inference.SeatInference.SLenMin[Spades][North] =
            static_cast<std::uint8_t>(row.partnerShown);
        Engine.auction.FitFlags[Spades][North] = row.fitFlag ? 1 : 0;
        FitAssessment(Spades);
        EXPECT_EQ(Engine.judgement.FitClass, row.fitClass);
        EXPECT_EQ(Engine.judgement.FitUncertain, row.uncertain);
    }
    FitAssessment(Notrump);
    EXPECT_EQ(Engine.judgement.FitClass, 3) << "notrump";
    EXPECT_EQ(Engine.judgement.FitUncertain, 0) << "notrump";
}

// East has opened one heart; partner has responded with some values; South, with 20 points
// and four spades, looks for a cue bid with spades as the strain under test.
TEST_F(Predicates, CueBidProbe) {
    struct Row {
        const char* name;
        const char* south;
        int lastLevel;
        int partnerHcp;       // partner's working HCP minimum
        int partnerSpades;    // partner's working (and shown) spade minimum
        bool clubsTheirs;     // the opponents have bid clubs too
        bool heartsCueBid;    // a cue bid in hearts has been read already
        bool found;
        const char* cue;
    };
    const Row rows[] = {
        // A = 20 + 3 = 23 and B = 20 + 6 = 26: strength 2, their suit at the two level.
        {"their suit at the two level", "AKJ5.43.AKQ2.K32", 1, 3, 0, false, false, true, "2H"},
        {"a cue bid in their suit already read", "AKJ5.43.AKQ2.K32", 1, 3, 0, false, true, false,
         ""},
        {"partner's values too few (A = 21)", "AKJ5.43.AKQ2.K32", 1, 1, 0, false, false, false,
         ""},
        {"a certain major fit is bid, not cued", "AKJ5.43.AKQ2.K32", 1, 3, 4, false, false, false,
         ""},
        // Over two hearts the cue in hearts is at the three level and needs strength 3.
        {"strength 2 over two hearts", "AKJ5.43.AKQ2.K32", 2, 3, 0, false, false, false, ""},
        {"strength 3 over two hearts (A = 24, B = 26)", "AKJ5.43.AKQ2.K32", 2, 4, 0, false, false,
         true, "3H"},
        {"never above the three level", "AKJ5.43.AKQ2.K32", 4, 4, 0, false, false, false, ""},
        // Two suits of theirs: from the suit above hearts, clubs first, then hearts.
        {"the first of two suits with quality 2", "AKJ5.43.AKQ2.K32", 1, 3, 0, true, false, true,
         "2C"},
        {"the second when the first is poor", "AKJ5.AQ.AKQ2.432", 1, 3, 0, true, false, true,
         "2H"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        hands("Q432.65.J43.QJ54", "", row.south, "");
        last(East, row.lastLevel, Hearts);
        owner(Hearts, 1);
        shown(East, Hearts, 5);
        if (row.clubsTheirs) {
            owner(Clubs, 1);
            shown(West, Clubs, 4);
        }
        Engine.inference.StrainMarked[Hearts] = row.heartsCueBid ? 1 : 0;
        points(North, row.partnerHcp, 10, row.partnerHcp, 12);
        shown(North, Spades, row.partnerSpades);
        evaluated(Spades, Given{3, 0});
        CueBidProbe();
        const auto& j = Engine.judgement;
        ASSERT_EQ(j.CueFound != 0, row.found);
        if (row.found) {
            EXPECT_EQ(std::string(1, char('0' + j.CueLevel)) + "CDHS"[j.CueSuit], row.cue);
        }
    }
}

// East has opened one heart; partner has passed. The strain under test is spades.
TEST_F(Predicates, TakeoutDoubleCheck) {
    struct Row {
        const char* name;
        const char* south;
        int lastLevel, lastStrain;
        int partnerTp;
        std::array<int, 4> owners;  // SuitOwner of clubs .. spades
        int ourSpadesShown;
        bool fits, firstChecks;
    };
    constexpr std::array<int, 4> kHearts = {0, 0, 1, 0};
    const Row rows[] = {
        {"short in their suit, three or more in the others", "KJ54.2.AQ54.K432", 1, Hearts, 0,
         kHearts, 0, true, true},
        {"partner has shown values", "KJ54.2.AQ54.K432", 1, Hearts, 6, kHearts, 0, false, false},
        {"four cards of their suit", "KJ5.5432.AQ5.K43", 1, Hearts, 0, kHearts, 0, false, true},
        {"a five-card major of our own", "KJ543.2.AQ54.K43", 1, Hearts, 0, kHearts, 0, false,
         true},
        {"notrump is not doubled for take-out", "KJ54.2.AQ54.K432", 1, Notrump, 0, kHearts, 0,
         false, false},
        // Diamonds and hearts theirs, spades ours (shown three): clubs, the one unbid suit,
        // needs four cards.
        {"the one unbid suit with four", "KJ54.32.32.AQ54", 2, Diamonds, 0, {0, 1, 1, 2}, 3,
         true, true},
        {"the one unbid suit with three", "KJ54.432.32.AQ5", 2, Diamonds, 0, {0, 1, 1, 2}, 3,
         false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        hands("", "", row.south, "");
        last(East, row.lastLevel, row.lastStrain);
        for (int suit = 0; suit < 4; ++suit) owner(suit, row.owners[suit]);
        shown(East, row.lastStrain == Notrump ? Hearts : row.lastStrain, 5);
        points(North, 0, 40, row.partnerTp, 40);
        shown(South, Spades, row.ourSpadesShown);
        Engine.judgement.StrainUnderTest = Spades;
        TakeoutDoubleCheck();
        EXPECT_EQ(Engine.judgement.TakeoutFits != 0, row.fits);
        EXPECT_EQ(Engine.judgement.TakeoutFirstChecks != 0, row.firstChecks);
    }
}

// East has opened one diamond; the new suit is hearts (spades in one row).
TEST_F(Predicates, NewLongSuit) {
    struct Row {
        const char* name;
        const char* south;
        int suit, threshold;
        int partnerHearts, partnerHeartsMax;
        int partnerClubs, partnerSpades;
        bool yes;
    };
    const Row rows[] = {
        {"the opponents' suit", "2.2.KQJ432.5432", Diamonds, 1, 0, 13, 0, 0, false},
        {"five cards of quality above the threshold less one", "32.K6543.32.432", Hearts, 2, 0,
         13, 0, 0, true},
        {"five cards of quality at it", "32.J6543.32.432", Hearts, 2, 0, 13, 0, 0, false},
        {"six cards of quality at it", "3.J65432.32.432", Hearts, 2, 0, 13, 0, 0, true},
        {"spades give way to longer hearts without a fit", "K6543.K65432..2", Spades, 2, 0, 13, 0,
         0, false},
        {"partner has shown at most one", "32.K6543.32.432", Hearts, 2, 0, 1, 0, 0, false},
        {"partner's other suits add up to ten", "32.K6543.32.432", Hearts, 2, 0, 13, 5, 5,
         false},
        {"a known fit is not a new suit", "32.K6543.32.432", Hearts, 2, 3, 13, 0, 0, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        hands("A5.A7.A5.A5", "", row.south, "");
        last(East, 1, Diamonds);
        owner(Diamonds, 1);
        shown(East, Diamonds, 4);
        shown(North, Hearts, row.partnerHearts, row.partnerHeartsMax);
        shown(North, Clubs, row.partnerClubs);
        shown(North, Spades, row.partnerSpades);
        Engine.judgement.NewSuitFlag = 0;
        EXPECT_EQ(NewLongSuit(row.suit, row.threshold), row.yes);
        EXPECT_EQ(Engine.judgement.NewSuitFlag != 0, row.yes);
    }
}


// Partner's 2NT, then East's three hearts; East had shown `before` hearts before that bid.
void partnersNotrumpThenTheirHearts(int before) {
    StageTest::last(North, 2, Notrump);
    StageTest::last(East, 3, Hearts);
    auto& r = Engine.auction.EngineAuction;
    r.CallSeat[0] = East;
    r.CallKind[0] = Hearts;
    r.CallLevel[0] = 3;
    r.CallCount = 1;
    Engine.inference.SeatInference.LenMinBefore[Hearts][East] = static_cast<std::uint8_t>(before);
}

// East has opened one heart (at least five) unless the row says otherwise; the question is
// whether notrump is playable. Hands are whole deals where the notrump trick count decides.
TEST_F(Predicates, NoTrumpStoppers) {
    struct Row {
        const char* name;
        const char *north, *east, *south, *west;
        int pairHcp;
        int eastHearts;     // East's working heart minimum
        int partnerHearts;  // partner's working heart minimum (shown one less)
        std::function<void()> auction;
        int gaps;
        bool playable;
    };
    const auto eastOpened = [] { last(East, 1, Hearts); };
    // South's small hearts, and the rest of the deal.
    const char* small[] = {"KJ3.54.AJ3.KQT98", "T98.AQJT9.T98.76", "AQ2.32.KQ42.AJ32",
                           "7654.K876.765.54"};
    // K-x-x of hearts and two doubletons (two distribution points) opposite a strong partner:
    // notrump by South takes nine tricks or more.
    const char* strong[] = {"KJ6.54.AJ53.KQT9", "T98.AQJT9.T98.J8", "AQ5432.K32.KQ.A2",
                            "7.876.7642.76543"};
    // The same hand opposite a weak partner: notrump takes at most eight.
    const char* weak[] = {"J6.654.J53.98765", "KT9.AQJT9.AT9.KQ", "AQ5432.K32.KQ.A2",
                          "87.87.87642.JT43"};
    // A-x-x of hearts, five hearts between us.
    const char* bareAce[] = {"J6.54.J53.987654", "KT9.KQJT9.AT9.AQ", "AQ5432.A32.KQ.K2",
                             "87.876.87642.JT3"};
    const Row rows[] = {
        {"partner's notrump with the stopper mark", small[0], small[1], small[2], small[3], 25, 5,
         0,
         [] {
             last(North, 1, Notrump);
             Engine.auction.StpState[0] = 1;
         },
         0, true},
        {"their suit unguarded", small[0], small[1], small[2], small[3], 25, 5, 0, eastOpened, 1,
         false},
        {"partner's three notrump stops a suit partner holds", small[0], small[1], small[2],
         small[3], 25, 5, 2, [] { last(North, 3, Notrump); }, 0, true},
        {"but not one partner has shown none of", small[0], small[1], small[2], small[3], 25, 5,
         0, [] { last(North, 3, Notrump); }, 1, false},
        {"the ace of their suit with a solid six", "K54.654.53.98765", "QJT.KQJT9.98.AQJ",
         "A2.A32.AKQJT2.K2", "98763.87.764.T43", 25, 5, 0, eastOpened, 0, true},
        // K-x-x of their suit: quality 2, and one more from the first test that holds.
        {"K-x-x with 27 between us", strong[0], strong[1], strong[2], strong[3], 27, 5, 0,
         eastOpened, 0, true},
        {"K-x-x and notrump makes nine, East's six hearts", strong[0], strong[1], strong[2],
         strong[3], 25, 6, 0, eastOpened, 0, true},
        {"K-x-x opposite a weak partner, six hearts between us, East's five", weak[0], weak[1],
         weak[2], weak[3], 20, 5, 0, eastOpened, 0, true},
        {"K-x-x opposite a weak partner, East's six", weak[0], weak[1], weak[2], weak[3], 20, 6,
         0, eastOpened, 1, false},
        {"a bare ace of A-K-Q-J, five hearts between us", bareAce[0], bareAce[1], bareAce[2],
         bareAce[3], 20, 5, 0, eastOpened, 1, false},
        // Partner's earlier 2NT shows their suit unless their last bid in it was a new suit.
        {"partner's 2NT before their new suit", small[0], small[1], small[2], small[3], 25, 5, 2,
         [] { partnersNotrumpThenTheirHearts(0); },
         1, false},
        {"partner's 2NT before their suit bid again", small[0], small[1], small[2], small[3], 25,
         5, 2,
         [] { partnersNotrumpThenTheirHearts(5); },
         0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        hands(row.north, row.east, row.south, row.west);
        owner(Hearts, 1);
        shown(East, Hearts, row.eastHearts);
        shown(North, Hearts, row.partnerHearts);
        if (row.partnerHearts > 0) {
            Engine.inference.SeatInference.SLenMin[Hearts][North] =
                static_cast<std::uint8_t>(row.partnerHearts - 1);
        }
        row.auction();
        Engine.judgement.PairHcp = static_cast<std::int16_t>(row.pairHcp);
        evaluated(Notrump, Given{3, 3});
        const bool kxx = row.north == strong[0] || row.north == weak[0] || row.north == bareAce[0];
        if (kxx && row.pairHcp < 27) {
            ASSERT_LT(F().HalfTricks[South], 14) << "the row needs fewer than 7 playing tricks";
        }
        NoTrumpStoppers();
        EXPECT_EQ(Engine.judgement.StopperGaps, row.gaps);
        EXPECT_EQ(Engine.judgement.NotrumpPlayable != 0, row.playable);
    }
}

// DefenceMargin against the opponents' last bid, partner passive unless the row says so; the
// margin is base points - D - the penalty table's value (20 at the one level).
TEST_F(Predicates, DefenceMargin) {
    struct Row {
        const char* name;
        const char *north, *south;
        int lastStrain;
        int partnerShown;  // partner's working HCP and total-point minima
        int margin;
    };
    const Row rows[] = {
        // 12 + 10 = 22 against 1NT: D = 0, and partner's adjustment 0 with 10 shown.
        {"22 between us against 1NT", "K432.Q32.J32.A32", "A432.K32.Q32.K32", Notrump, 10, 2},
        // 11 + 10 = 21 at the one level: D = 1.
        {"21 between us against 1NT", "K432.Q32.J32.A32", "A432.K32.J32.K32", Notrump, 10, 0},
        // Against 1H with 32 of hearts: base 21; D = 7 + 5 (partner's 9 unshown), less twice 2
        // aces, 3 kings and the level, plus 7: 11.
        {"two small hearts", "K65.654.A54.Q654", "A432.32.KQ32.K32", Hearts, 0, -10},
        // Q-J doubleton: 3 more points and D + 2.
        {"Q-J doubleton", "K65.654.A54.Q654", "A432.QJ.KQ32.K32", Hearts, 0, -9},
        // A-Q doubleton instead of the spade ace: base 23, quality 3 gives 6 in place of 7.
        {"A-Q doubleton", "K65.654.A54.Q654", "5432.AQ.KQ32.K32", Hearts, 0, -7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        hands(row.north, "", row.south, "");
        last(East, 1, row.lastStrain);
        if (row.lastStrain != Notrump) {
            owner(row.lastStrain, 1);
            shown(East, row.lastStrain, 5);
        }
        points(North, row.partnerShown, 40, row.partnerShown, 40);
        evaluated(Spades, Given{2, 0});
        defenceMargin();
        EXPECT_EQ(Engine.judgement.DefenceMargin, row.margin);
    }
}

}  // namespace
}  // namespace quorvel::engine::testing
