// The preference chain of the line comparison, one stage at a time: pairs of line records
// built by hand in a small position, with the decision each stage takes (A kept, B better, or
// the step that runs next), what it does to Dominates and the markers it leaves.
#include "chain_fixture.h"

namespace quorvel::engine::test_chain {
namespace {

TEST_F(ChainTest, TrumpMarkers) {
    // South leads; the opponents' trumps give the trump markers.
    struct Row {
        const char* name;
        std::uint16_t east, west;
        int ott;
        int topTrumps, pattern;
    };
    const Row rows[] = {
        {"ace and king split", 0x1, 0x2, 0, 1, 0},
        {"ace-king in one hand", 0x3, 0x0, 0, 0, 1},
        {"bare ace", 0x1, 0x0, 0, 0, 1},
        {"king-queen doubleton, one trump trick", 0x6, 0x0, 1, 0, 2},
        {"ace-queen, two trump tricks", 0x5, 0x0, 2, 0, 1},
        {"ace-queen, one trump trick", 0x5, 0x0, 1, 0, 0},
        {"split with small trumps", 0x9, 0x2, 0, 0, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deal(Spades, 0x70, row.east, 0x1F00 & ~(row.east | row.west) & 0x1F80, row.west);
        run(4, Line{.suit = Hearts, .ott = row.ott}, Line{.suit = Clubs, .ott = row.ott});
        EXPECT_EQ(chain->OppTopTrumps, row.topTrumps);
        EXPECT_EQ(chain->OppTrumpPattern, row.pattern);
    }
}

TEST_F(ChainTest, ThirdHandsDoubletonForcesTheBlockFlag) {
    // West leads the heart ace from A-J-x; East holds Q-T doubleton: the ten (B) is marked as
    // blocking, and declarer and dummy hold two hearts each.
    s.trick.Strain = Notrump;
    lead(West, 2);
    card(West, Hearts, 0);
    card(North, Hearts, 5);
    struct Row {
        const char* name;
        std::uint16_t west;
        int flagBlockB;
    };
    for (const Row& row : {Row{"ace-jack-small", 0x0209, 1}, Row{"ace-queen-small", 0x0205, 0}}) {
        SCOPED_TRACE(row.name);
        const std::uint16_t east = row.west == 0x0209 ? 0x0014 : 0x0018;
        deal(Hearts, 0x0120, east, 0x00C0, row.west);
        run(4, Line{.suit = Hearts, .rank = 2}, Line{.suit = Hearts, .rank = 4});
        EXPECT_EQ(chain->FlagBlockB, row.flagBlockB);
    }
}

TEST_F(ChainTest, DefenderCashingAnUnsupportedAce) {
    // West leads at the root trick of a long hand; the heart ace (eight hearts out, the king
    // with dummy) is one trick worse than a club, unless partner signalled and holds the king.
    lead(West, 0);
    deal(Clubs, 0x1, 0x2, 0x4, 0x18);
    struct Row {
        const char* name;
        Line a, b;
        bool eastKing, signal;
        int leadDiff, cashMarker;
    };
    const Row rows[] = {
        {"ace against a club", {.suit = Hearts}, {.suit = Clubs, .rank = 3}, false, false, -1, 1},
        {"club against the ace", {.suit = Clubs, .rank = 3}, {.suit = Hearts}, false, false, 1, 1},
        {"partner's king signalled", {.suit = Hearts}, {.suit = Clubs, .rank = 3}, true, true, 0, 0},
        {"partner's king unsignalled", {.suit = Hearts}, {.suit = Clubs, .rank = 3}, true, false,
         -1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.eastKing) {
            deal(Hearts, 0x000C, 0x0012, 0x0020, 0x00C1);
        } else {
            deal(Hearts, 0x0006, 0x0018, 0x0020, 0x00C1);
        }
        Engine.play.inferences.SignalSeatB[Hearts] = row.signal ? East : 4;
        EXPECT_TRUE(sameNext(run(4, row.a, row.b), go(5)));
        EXPECT_EQ(s.compare.LeadDiff, row.leadDiff);
        EXPECT_EQ(chain->CashMarker, row.cashMarker);
    }
    // Not at the first trick of the hand.
    s.trick.TricksLeft = 12;
    deal(Hearts, 0x0006, 0x0018, 0x0020, 0x00C1);
    run(4, Line{.suit = Hearts}, Line{.suit = Clubs, .rank = 3});
    EXPECT_EQ(s.compare.LeadDiff, 0);
}

TEST_F(ChainTest, SecondHandLowAndSequenceLeads) {
    // Stage 5: West in second seat behind South's heart lead, no honour to speak of.
    lead(South, 1);
    card(South, Hearts, 3);
    struct Row {
        const char* name;
        std::uint16_t west;
        int rankA;
        Next want;
    };
    const Row rows[] = {
        {"the six from a low holding", 0x1820, 5, kPreferB},
        {"the ten with the nine", 0x0830, 4, kPreferB},
        {"the ten without the nine", 0x0C10, 4, go(6)},
        {"ace-king", 0x0813, 11, go(6)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const std::uint16_t rest = 0x1FFF & ~row.west;
        deal(Hearts, rest & 0x0347, rest & 0x0480, rest & 0x1008, row.west);
        EXPECT_TRUE(sameNext(run(5, Line{.suit = Hearts, .rank = row.rankA},
                                 Line{.suit = Hearts, .rank = 12}),
                             row.want));
    }

    // Stage 6: West, later in the hand, leads from A-K-Q against two short hands.
    lead(West, 0);
    deal(Hearts, 0x0030, 0x0008, 0x00C0, 0x0107);
    EXPECT_TRUE(sameNext(run(6, Line{.suit = Hearts}, Line{.suit = Hearts, .rank = 8}), kKeepA));
    EXPECT_EQ(dominates(), 0);
    deal(Hearts, 0x0030, 0x0008, 0x02C0, 0x0107);  // declarer now holds three
    EXPECT_TRUE(sameNext(run(6, Line{.suit = Hearts}, Line{.suit = Hearts, .rank = 8}), go(7)));
}

TEST_F(ChainTest, DeclarerEstablishesTheSuitWithARuffInTheShortHand) {
    // South holds A-K-Q of hearts against North's singleton; diamonds are four small opposite
    // four small. The opponents hold no trumps.
    deal(Spades, 0x0018, 0, 0x0007, 0);
    deal(Hearts, 0x0100, 0x00F0, 0x0007, 0x0E08);
    deal(Diamonds, 0x00F0, 0x000F, 0x0F00, 0x1000);
    const Line hearts{.suit = Hearts}, diamonds{.suit = Diamonds, .rank = 8};
    EXPECT_TRUE(sameNext(run(7, hearts, diamonds), kKeepA));
    EXPECT_EQ(dominates(), 0);
    EXPECT_EQ(chain->UncoveredA, 0);
    EXPECT_TRUE(sameNext(run(7, diamonds, hearts), kPreferB));
    // A trump lead is never counted as establishing a suit.
    EXPECT_TRUE(sameNext(run(7, Line{.suit = Spades}, diamonds), go(8)));
}

TEST_F(ChainTest, ClassOfTheLedSuit) {
    // North and South hold the top two hearts; the opponents hold one or two.
    struct Row {
        const char* name;
        std::uint16_t n, e, so, w;
        int ledClass;
    };
    const Row rows[] = {
        {"top two against a doubleton", 0x0011, 0x0004, 0x0022, 0x0008, 2},
        {"top two against a singleton", 0x0009, 0x0004, 0x0012, 0x0000, 1},
        {"top three against a doubleton", 0x0011, 0x0008, 0x0026, 0x0040, 1},
        {"top four against three", 0x0013, 0x0030, 0x000C, 0x0040, 1},
        {"no pattern against two and two", 0x0401, 0x0012, 0x0804, 0x0028, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deal(Hearts, row.n, row.e, row.so, row.w);
        run(8, Line{.suit = Hearts}, Line{.suit = Hearts, .rank = 4});
        EXPECT_EQ(chain->LedClass, row.ledClass);
    }
}

TEST_F(ChainTest, TricksWonAndRuffs) {
    // Stage 12 with equal tricks for the side compared: South leads.
    deal(Hearts, 0x0001, 0x0002, 0x0004, 0x0008);
    struct Row {
        const char* name;
        Line a, b;
        Next want;
        int dominates;
    };
    const Row rows[] = {
        {"both lost, the ruffed lead wins", {.suit = Hearts, .won = 0},
         {.suit = Hearts, .rank = 2, .won = 0, .ruffed = 1}, kPreferB, 1},
        {"both lost, same ruff", {.suit = Hearts, .won = 0}, {.suit = Hearts, .rank = 2, .won = 0},
         go(13), 1},
        {"both won, the unruffed line wins", {.suit = Hearts, .ruffed = 1},
         {.suit = Hearts, .rank = 2}, kPreferB, 0},
    };
    s.trick.Strain = Notrump;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(sameNext(run(12, row.a, row.b), row.want));
        EXPECT_EQ(dominates(), row.dominates);
    }
    // A winning trump ruff against a losing plain card: whether the choice is clear depends
    // on the random seed when the values are equal.
    s.trick.Strain = Spades;
    for (const std::uint16_t seed : {0x0000, 0x0200, 0x0800}) {
        SCOPED_TRACE(seed);
        Engine.dealer.RSEED2 = seed;
        EXPECT_TRUE(sameNext(run(12, Line{.suit = Spades, .ruffed = 1}, Line{.suit = Hearts, .won = 0}),
                             kKeepA));
        EXPECT_EQ(dominates(), seed == 0 ? 0 : 1);
    }
    s.trick.Strain = Notrump;
    // Different tricks for the side: the stage passes.
    EXPECT_TRUE(sameNext(run(12, Line{.suit = Hearts, .t = 6}, Line{.suit = Hearts}), go(13)));
}

TEST_F(ChainTest, ThirdSeatAndRuffedLeadsAndPartnersHolding) {
    // Stage 14: third hand at the first trick in notrump keeps a doubleton honour that is not
    // part of a touching pair.
    s.trick.Strain = Notrump;
    s.trick.TricksLeft = 12;
    lead(North, 2);
    card(North, Hearts, 1);
    struct Row {
        const char* name;
        std::uint16_t south;
        Next want;
    };
    for (const Row& row : {Row{"queen and eight", 0x0044, kKeepA}, Row{"queen-jack", 0x000C, go(15)},
                           Row{"two small", 0x0300, go(15)}}) {
        SCOPED_TRACE(row.name);
        deal(Hearts, 0x0082, 0x1001, 0x0000 | row.south, 0x0830);
        EXPECT_TRUE(sameNext(run(14, Line{.suit = Hearts, .rank = std::countr_zero(row.south)},
                                 Line{.suit = Hearts, .rank = 12}),
                             row.want));
    }

    // Stage 16: a top card led and ruffed loses.
    s.trick.TricksLeft = 9;
    lead(South, 0);
    deal(Hearts, 0x0100, 0x0000, 0x0007, 0x00F0);
    EXPECT_TRUE(sameNext(run(16, Line{.suit = Hearts, .ruffed = 1}, Line{.suit = Hearts, .rank = 8}),
                         kPreferB));
    EXPECT_TRUE(sameNext(run(16, Line{.suit = Hearts, .rank = 8}, Line{.suit = Hearts, .ruffed = 1}),
                         kKeepA));

    // Stage 17: partner's bare ace asks for the lower card; partner's bare queen asks for it
    // only against the jack.
    struct Holding {
        const char* name;
        std::uint16_t north;
        int rankA;
        Next want;
    };
    const Holding partner[] = {
        {"partner's bare ace", 0x0001, 1, kPreferB},
        {"partner's ace-king", 0x0003, 2, kPreferB},
        {"partner's bare queen, the jack", 0x0004, 3, kPreferB},
        {"partner's bare queen, the ten", 0x0004, 4, go(18)},
    };
    for (const Holding& row : partner) {
        SCOPED_TRACE(row.name);
        deal(Hearts, row.north, 0x0300, 0x1818 & ~row.north, 0x00E0 & ~row.north);
        EXPECT_TRUE(sameNext(run(17, Line{.suit = Hearts, .rank = row.rankA},
                                 Line{.suit = Hearts, .rank = 11}),
                             row.want));
    }
}

TEST_F(ChainTest, NextTrickTenacesAndPartnersWinner) {
    // Stage 9: dummy in second seat; the line that wins the next trick for declarer's side.
    lead(West, 1);
    card(West, Hearts, 5);
    deal(Spades, 0x0003, 0x0004, 0x0018, 0x0060);
    deal(Hearts, 0x0001, 0x0002, 0x0004, 0x0020);
    const Line heart{.suit = Hearts, .rank = 1, .won = 0}, diamond{.suit = Diamonds, .won = 0};
    Line nextA = heart, nextB = diamond;
    nextA.control = 4;
    nextB.control = 4;
    EXPECT_TRUE(sameNext(run(9, nextA, diamond), kKeepA));
    EXPECT_EQ(dominates(), 0);
    EXPECT_TRUE(sameNext(run(9, heart, nextB), kPreferB));
    EXPECT_TRUE(sameNext(run(9, heart, diamond), go(10)));

    // Stage 10: South, with the only trumps, prefers the lead that takes no risk.
    lead(South, 0);
    deal(Spades, 0x0070, 0, 0x000F, 0);
    deal(Hearts, 0x0100, 0x0001, 0x0200, 0x0002);
    deal(Clubs, 0x0100, 0x0001, 0x0200, 0x0002);
    EXPECT_TRUE(sameNext(run(10, Line{.suit = Hearts, .rank = 3, .flags = kFlagRootRisk},
                             Line{.suit = Clubs, .rank = 3}),
                         kPreferB));
    EXPECT_EQ(dominates(), 0);
    EXPECT_TRUE(sameNext(run(10, Line{.suit = Hearts, .rank = 3}, Line{.suit = Clubs, .rank = 3}),
                         go(11)));

    // Stage 11: North's ace of hearts from A-K holds the trick; South does not ruff it.
    lead(North, 2);
    card(North, Hearts, 0);
    card(East, Hearts, 4);
    deal(Hearts, 0x0003, 0x0010, 0x0000, 0x0020);
    const Line ruff{.suit = Spades, .ruffed = 1}, throwClub{.suit = Clubs, .rank = 3};
    EXPECT_TRUE(sameNext(run(11, ruff, throwClub), kPreferB));
    EXPECT_TRUE(sameNext(run(11, throwClub, ruff), kKeepA));
    EXPECT_EQ(dominates(), 0);
}

TEST_F(ChainTest, UnblockingHoldingUpAndTheLedSuitRules) {
    s.trick.Strain = Notrump;
    // Stage 20: South's A-K-J-T over partner's singleton queen: the ace unblocks when the run
    // covers the opponents' cards.
    deal(Hearts, 0x0004, 0x0060, 0x001B, 0x0180);
    const Line ace{.suit = Hearts}, ten{.suit = Hearts, .rank = 4};
    EXPECT_TRUE(sameNext(run(20, ace, ten), kKeepA));
    EXPECT_EQ(dominates(), 0);
    deal(Hearts, 0x0004, 0x0060, 0x001B, 0x0380);
    EXPECT_TRUE(sameNext(run(20, ace, ten), go(21)));

    // Stage 25: South holds up the bare ace of a suit where its side is longer.
    deal(Hearts, 0x0380, 0x0016, 0x1C01, 0x0068);
    EXPECT_TRUE(sameNext(run(25, Line{.suit = Hearts}, Line{.suit = Hearts, .rank = 10, .won = 0}),
                         kPreferB));
    EXPECT_EQ(dominates(), 0);
    EXPECT_TRUE(sameNext(run(25, Line{.suit = Hearts}, Line{.suit = Hearts, .rank = 10}), go(26)));
    EXPECT_EQ(dominates(), 1);

    // Stage 26: declarer in third seat hands the choice to the led-suit rules.
    lead(North, 2);
    card(North, Hearts, 6);
    card(East, Hearts, 7);
    deal(Hearts, 0x1040, 0x0082, 0x0009, 0x0024);
    EXPECT_TRUE(sameNext(run(26, Line{.suit = Hearts}, Line{.suit = Hearts, .rank = 3}),
                         go(kThirdHandRules)));
    EXPECT_TRUE(context->ledSuitMarker);
    EXPECT_EQ(chain->HonourMask, 0x000F);
}

TEST_F(ChainTest, RunsTrumpControlAndFollowingSuit) {
    // Stage 13: North-South's runs: two hearts of six out, all three clubs against two.
    s.trick.Strain = Notrump;
    deal(Hearts, 0x0101, 0x001C, 0x0602, 0x00E0);
    deal(Clubs, 0x0007, 0x0010, 0x0008, 0x0020);
    run(13, Line{.suit = Hearts}, Line{.suit = Clubs});
    EXPECT_EQ(chain->SideRunSum, 5);
    EXPECT_EQ(chain->UncoveredA, 1);
    EXPECT_EQ(chain->UncoveredB, 0);

    // Stage 21: equal trumps after a trump lead count only for a line that does not lose a
    // trick by it.
    s.trick.Strain = Spades;
    struct Row {
        int tricksA;
        int controlA;
    };
    for (const Row row : {Row{3, 0}, Row{4, 2}}) {
        SCOPED_TRACE(row.tricksA);
        run(21, Line{.suit = Spades, .t = row.tricksA, .control = 2}, Line{.suit = Hearts});
        EXPECT_EQ(chain->TrumpControlA, row.controlA);
    }

    // Stage 22: East, fourth, with partner holding one heart, plays the lower of two cards
    // when South's side wins the trick either way.
    lead(South, 3);
    card(South, Hearts, 1);
    deal(Hearts, 0x0001, 0x0030, 0x0002, 0x0004);
    EXPECT_TRUE(sameNext(run(22, Line{.suit = Hearts, .rank = 4, .winner = South},
                             Line{.suit = Hearts, .rank = 5, .winner = South}),
                         kPreferB));
}

TEST_F(ChainTest, HonourLimitAndTenaceSuit) {
    // Eight hearts out: the top four are honours, and declarer's side extends them down its
    // own run.
    deal(Hearts, 0x0038, 0x0003, 0x0004, 0x00C0);
    run(4, Line{.suit = Hearts}, Line{.suit = Clubs});
    EXPECT_EQ(chain->HonourLimit(Hearts), 5);
    lead(West, 0);
    run(4, Line{.suit = Hearts}, Line{.suit = Clubs});
    EXPECT_EQ(chain->HonourLimit(Hearts), 3);

    // Partner's A-K-J-x against five cards, or A-Q-x against three, is a tenace to lead
    // towards; A-K-Q-x is not.
    lead(South, 0);
    struct Row {
        const char* name;
        std::uint16_t north, east, south, west;
        int tenace;
    };
    const Row rows[] = {
        {"A-K-J-x opposite", 0x010B, 0x0030, 0x0C00, 0x00C4, 1},
        {"A-K-Q-x opposite", 0x0107, 0x0030, 0x0C00, 0x10C8, 0},
        {"A-Q-x with the king over it", 0x0105, 0x0002, 0x0C00, 0x00C0, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deal(Diamonds, row.north, row.east, row.south, row.west);
        run(4, Line{.suit = Diamonds}, Line{.suit = Clubs});
        EXPECT_EQ(chain->TenaceSuit(Diamonds), row.tenace);
    }
    // A defender has no tenace to lead towards.
    lead(West, 0);
    run(4, Line{.suit = Diamonds}, Line{.suit = Clubs});
    EXPECT_EQ(chain->TenaceSuit(Diamonds), 0);
}

TEST_F(ChainTest, DeclarersTrumpTarget) {
    // Five trumps opposite three against a 3-2 split: six trump tricks expected in all, and
    // the side draws trumps for five.
    deal(Spades, 0x0380, 0x0060, 0x001F, 0x1C00);
    deal(Hearts, 0x0001, 0x0002, 0x0004, 0x0008);
    deal(Diamonds, 0x0001, 0x0002, 0x0004, 0x0008);
    run(18, Line{.suit = Hearts, .tt = 6}, Line{.suit = Diamonds, .tt = 6});
    EXPECT_EQ(chain->TrumpExact, 1);
    EXPECT_EQ(chain->TrumpTarget, 5);
    EXPECT_EQ(chain->TrumpPlan, 3);
    // An even split counts one higher on some calls, by the random seed.
    deal(Spades, 0x0380, 0x0060, 0x001F, 0x0C00);
    for (const std::uint16_t seed : {0x0000, 0x1000, 0x2000}) {
        SCOPED_TRACE(seed);
        Engine.dealer.RSEED2 = seed;
        run(18, Line{.suit = Hearts, .tt = 6}, Line{.suit = Diamonds, .tt = 6});
        EXPECT_EQ(chain->TrumpTarget, seed == 0 ? 6 : 5);
        EXPECT_EQ(dominates(), seed == 0 ? 1 : 0);
    }
}

TEST_F(ChainTest, DefenderLeadingTrumps) {
    // West leads at the root; dummy holds two trumps and a singleton club, declarer more clubs.
    lead(West, 0);
    deal(Clubs, 0x0001, 0x0006, 0x0038, 0x01C0);
    deal(Hearts, 0x000F, 0x00F0, 0x0F00, 0x1000);
    struct Row {
        const char* name;
        std::uint16_t westTrumps;
        Next want;
        int dominates;
    };
    const Row rows[] = {
        {"king doubleton", 0x0042, go(20), 1},
        {"ace doubleton", 0x0041, kPreferB, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deal(Spades, 0x0180, 0x0020, 0x001F & ~row.westTrumps, row.westTrumps);
        EXPECT_TRUE(sameNext(run(19, Line{.suit = Hearts, .rank = 12}, Line{.suit = Spades}),
                             row.want));
        EXPECT_EQ(dominates(), row.dominates);
    }
}

TEST_F(ChainTest, DiscardsAndSecondHandDefence) {
    // Stage 23: East, void in the led diamonds, throws the club ace or a low club while South
    // and North both hold clubs, the king among them.
    lead(South, 3);
    s.RootPly = 3;
    card(South, Diamonds, 2);
    deal(Diamonds, 0x0001, 0x0000, 0x0006, 0x0018);
    deal(Clubs, 0x0002, 0x0301, 0x0004, 0x0008);
    const Line ace{.suit = Clubs, .won = 1, .winner = South};
    const Line low{.suit = Clubs, .rank = 8, .won = 1, .winner = South};
    EXPECT_TRUE(sameNext(run(23, ace, low), kPreferB));
    EXPECT_EQ(chain->DiscardMarkA, 1);
    EXPECT_TRUE(sameNext(run(23, low, ace), kKeepA));
    EXPECT_TRUE(sameNext(run(23, low, Line{.suit = Clubs, .rank = 9}), go(24)));

    // Stage 24: West second hand behind declarer's low heart: the ace-king cash when they
    // cover every other card out; ace-small plays low.
    lead(South, 1);
    card(South, Hearts, 4);
    deal(Hearts, 0x0000, 0x0000, 0x0010, 0x0003);
    EXPECT_TRUE(sameNext(run(24, Line{.suit = Hearts}, Line{.suit = Hearts, .rank = 1}), kKeepA));
    deal(Hearts, 0x0006, 0x0028, 0x0010, 0x0101);
    EXPECT_TRUE(sameNext(run(24, Line{.suit = Hearts}, Line{.suit = Hearts, .rank = 8}), kPreferB));
}

TEST_F(ChainTest, TrumpLeadsAndCashingLeads) {
    // Stage 27: trumps led, fewer trump tricks for the leader in B's line.
    deal(Spades, 0x0003, 0x0004, 0x0018, 0x0060);
    EXPECT_TRUE(sameNext(run(27, Line{.suit = Spades, .tt = 2}, Line{.suit = Spades, .rank = 3, .tt = 1}),
                         kKeepA));
    EXPECT_TRUE(sameNext(run(27, Line{.suit = Spades, .tt = 1}, Line{.suit = Spades, .rank = 3, .tt = 2}),
                         kPreferB));
    EXPECT_EQ(dominates(), 0);

    // Stage 28: a defender in notrump cashes the suit its own holding covers.
    s.trick.Strain = Notrump;
    lead(West, 0);
    deal(Hearts, 0x0030, 0x0040, 0x0008, 0x0007);
    deal(Clubs, 0x0001, 0x0002, 0x0004, 0x0008);
    EXPECT_TRUE(sameNext(run(28, Line{.suit = Hearts}, Line{.suit = Clubs, .rank = 3}), kKeepA));
    EXPECT_EQ(dominates(), 0);
}

}  // namespace
}  // namespace quorvel::engine::test_chain
