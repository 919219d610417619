// The rules that close the line comparison after the preference chain: the final sections for
// the leading side and for the other side, the led-suit rules of second and third hand, the
// honour, discard and ruff rules, and the full-tie refinements. Each table runs the rules from
// one step to their decision on a pair of hand-built records.
#include "chain_fixture.h"

namespace quorvel::engine::test_chain {
namespace {

constexpr int Lead(int step, int sub = 0) {
    return kLeadingFinal + step * 10 + sub;
}
constexpr int Other(int step, int sub = 0) {
    return kOtherFinal + step * 10 + sub;
}

class FinalRulesTest : public ChainTest {
protected:
    Next leading(int step, const Line& a, const Line& b, int ld = 0, int od = 0) {
        return follow(Lead(step), kLeadingFinal, kOtherFinal, a, b, ld, od);
    }
    Next other(int step, const Line& a, const Line& b, int ld = 0, int od = 0) {
        return follow(Other(step), kOtherFinal, 30000, a, b, ld, od);
    }
};

TEST_F(FinalRulesTest, LeadingSideRisksAndGuesses) {
    // South leads in notrump with both lines equal in value.
    s.trick.Strain = Notrump;
    deal(Hearts, 0x0001, 0x0002, 0x0004, 0x0008);
    deal(Clubs, 0x0001, 0x0002, 0x0004, 0x0008);
    struct Row {
        const char* name;
        Line a, b;
        Next want;
        int dominates;
    };
    const Row risks[] = {
        {"A takes a risk for nothing", {.suit = Hearts, .risks = 1}, {.suit = Clubs}, kPreferB, 0},
        {"B takes a risk for nothing", {.suit = Hearts}, {.suit = Clubs, .risks = 1}, kKeepA, 0},
        {"neither", {.suit = Hearts}, {.suit = Clubs}, go(Lead(2)), 1},
    };
    for (const Row& row : risks) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(sameNext(run(Lead(1), row.a, row.b), row.want));
        EXPECT_EQ(dominates(), row.dominates);
    }
    // Two-way guesses: a known guess in hearts asks for the lower card, or for the suit.
    s.SuitKnowledge[0][Hearts] = 2;
    s.SuitKnowledge[3][Hearts] = 1;
    const Row guesses[] = {
        {"the queen of the guessed suit", {.suit = Hearts, .rank = 2}, {.suit = Hearts, .rank = 5},
         kPreferB, 0},
        {"the jack is low enough", {.suit = Hearts, .rank = 3}, {.suit = Hearts, .rank = 5},
         go(Lead(4)), 1},
        {"the suit of the guess first", {.suit = Clubs}, {.suit = Hearts, .rank = 5}, kPreferB, 0},
    };
    for (const Row& row : guesses) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(sameNext(run(Lead(3), row.a, row.b), row.want));
        EXPECT_EQ(dominates(), row.dominates);
    }
}

TEST_F(FinalRulesTest, DefendersLeadFromLengthBelowAnHonour) {
    // West leads from K-J-x-x: at the first trick the low card, with Dominates set.
    lead(West, 0);
    s.trick.TricksLeft = 12;
    deal(Hearts, 0x1C01, 0x0034, 0x00C0, 0x030A);
    const Line king{.suit = Hearts, .rank = 1}, low{.suit = Hearts, .rank = 8};
    EXPECT_TRUE(sameNext(leading(7, king, low), kPreferB));
    EXPECT_EQ(dominates(), 1);
    // Later, with dummy's queen bare, the king goes, and not as a clear choice.
    s.trick.TricksLeft = 9;
    deal(Hearts, 0x0004, 0x1C31, 0x00C0, 0x030A);
    EXPECT_TRUE(sameNext(leading(7, king, low), kKeepA));
    EXPECT_EQ(dominates(), 0);
}

TEST_F(FinalRulesTest, OpeningLeadsInNotrump) {
    // West leads five hearts or four clubs; an opponent who has shown four hearts changes it.
    s.trick.Strain = Notrump;
    s.trick.TricksLeft = 12;
    lead(West, 0);
    deal(Hearts, 0x0003, 0x0004, 0x0018, 0x1F00);
    deal(Clubs, 0x0003, 0x0004, 0x0038, 0x0F00);
    struct Row {
        const char* name;
        int shownSeat, shownSuit;
        Next want;
    };
    const Row rows[] = {
        {"the longer suit", North, Clubs, kKeepA},
        {"declarer has shown four hearts", South, Hearts, go(Lead(13))},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Engine.inference.SeatInference.SLenMin = {};
        Engine.inference.SeatInference.SLenMin[row.shownSuit][row.shownSeat] = 4;
        EXPECT_TRUE(sameNext(run(Lead(12), Line{.suit = Hearts, .rank = 8},
                                 Line{.suit = Clubs, .rank = 9}),
                             row.want));
    }
    // Equal lengths: the suit nobody has shown four of.
    deal(Hearts, 0x0003, 0x0004, 0x0038, 0x0F00);
    Engine.inference.SeatInference.SLenMin = {};
    Engine.inference.SeatInference.SLenMin[Hearts][South] = 4;
    EXPECT_TRUE(sameNext(run(Lead(12), Line{.suit = Hearts, .rank = 8},
                             Line{.suit = Clubs, .rank = 9}),
                         kPreferB));
    // At the first trick a lead into partner's shown four-card suit beats a weak suit.
    Engine.inference.SeatInference.SLenMin = {};
    Engine.inference.SeatInference.SLenMin[Hearts][East] = 4;
    EXPECT_TRUE(sameNext(run(Lead(31), Line{.suit = Hearts, .rank = 8},
                             Line{.suit = Clubs, .rank = 9}),
                         kKeepA));
    EXPECT_TRUE(sameNext(run(Lead(31), Line{.suit = Clubs, .rank = 9},
                             Line{.suit = Hearts, .rank = 8}),
                         kPreferB));
}

TEST_F(FinalRulesTest, RuffsAtTheLead) {
    // South leads; A is a ruffed lead won by South's side, B a plain lead.
    deal(Hearts, 0x0001, 0x0002, 0x0004, 0x0000);
    deal(Clubs, 0x0001, 0x0002, 0x0004, 0x0008);
    const Line ruffed{.suit = Hearts, .ruffed = 1}, plain{.suit = Clubs};
    struct Row {
        const char* name;
        std::uint16_t north, south;
        Next want;
    };
    const Row rows[] = {
        {"South as long in trumps as North", 0x0018, 0x0007, kKeepA},
        {"South shorter in trumps", 0x000E, 0x0001, kPreferB},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        deal(Spades, row.north, 0x0060, row.south, 0x0180);
        EXPECT_TRUE(sameNext(run(Lead(24), ruffed, plain), row.want));
    }
}

TEST_F(FinalRulesTest, DeclarersSideDucksWhenTheContractIsSafe) {
    // West leads a low heart; dummy (North) holds the ace and the eight, South the nine and
    // ten. Ducking (B) wins; Dominates is set only when ducking cannot cost the contract.
    s.trick.Strain = Notrump;
    lead(West, 1);
    card(West, Hearts, 6);
    deal(Hearts, 0x0101, 0x1830, 0x0600, 0x00C0);
    const Line ace{.suit = Hearts, .won = 0, .winner = North};
    const Line duck{.suit = Hearts, .rank = 8, .won = 1, .winner = East};
    struct Row {
        const char* name;
        int declarerTricks;
        int guard, dominates;
    };
    const Row rows[] = {
        {"the defenders' setting trick", 0, 2, 0},
        {"not yet the setting trick", 2, 1, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        s.DeclarerTricksWon = static_cast<std::uint8_t>(row.declarerTricks);
        EXPECT_TRUE(sameNext(other(1, ace, duck), kPreferB));
        EXPECT_EQ(chain->ContractGuard, row.guard);
        EXPECT_EQ(dominates(), row.dominates);
    }
}

TEST_F(FinalRulesTest, FourthHandWithPartnerWinning) {
    // South leads a diamond, West wins it with the king and North follows low: East, fourth,
    // plays low, and throws rather than ruffs.
    lead(South, 3);
    card(South, Diamonds, 5);
    card(West, Diamonds, 1);
    card(North, Diamonds, 7);
    deal(Diamonds, 0x0080, 0x0104, 0x0020, 0x0002);
    deal(Spades, 0x0001, 0x0002, 0x0004, 0x0008);
    struct Row {
        const char* name;
        Line a, b;
        Next want;
    };
    const Row rows[] = {
        {"the lower card", {.suit = Diamonds, .rank = 2}, {.suit = Diamonds, .rank = 8}, kPreferB},
        {"a ruff of partner's king", {.suit = Spades, .rank = 1}, {.suit = Clubs, .rank = 8},
         kPreferB},
        {"a throw against the ruff", {.suit = Clubs, .rank = 8}, {.suit = Spades, .rank = 1},
         kKeepA},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(sameNext(run(Other(7), row.a, row.b), row.want));
    }
}

TEST_F(FinalRulesTest, LeadingSideStepByStep) {
    struct Row {
        const char* name;
        int step;
        Line a, b;
        int leadDiff, otherDiff;
        Next want;
        int dominates;
    };
    // South leads in spades; the opponents hold no trump.
    deal(Spades, 0x0070, 0, 0x000F, 0);
    deal(Hearts, 0x0000, 0x0001, 0x0006, 0x0108);
    deal(Clubs, 0x0100, 0x0001, 0x0200, 0x0002);
    const Row atTheLead[] = {
        {"more tricks for the leader", Lead(11), {.suit = Hearts}, {.suit = Clubs}, 1, 0, kKeepA, 1},
        {"more tricks for the other side in A", Lead(11), {.suit = Hearts}, {.suit = Clubs}, 0, 1,
         kPreferB, 1},
        {"a trump lead that gives a trump trick away", Lead(13), {.suit = Spades, .tt = 1},
         {.suit = Clubs, .tt = 2}, 0, 0, kPreferB, 1},
        {"unblocking K-Q to partner's void", Lead(15), {.suit = Hearts, .rank = 1},
         {.suit = Clubs}, 0, 0, kKeepA, 0},
        {"a blocking line kept", Lead(21), {.suit = Hearts, .block = 1}, {.suit = Clubs}, 0, 0,
         kKeepA, 1},
        {"the line with fewer risks", Lead(22, 1), {.suit = Hearts}, {.suit = Clubs, .risks = 1},
         0, 0, kKeepA, 1},
        {"plain tricks", Lead(30), {.suit = Hearts}, {.suit = Clubs}, -1, 0, kPreferB, 1},
        {"the opponents' potential", Lead(34), {.suit = Hearts, .ov = 3}, {.suit = Clubs}, 0, 0,
         kKeepA, 1},
        {"the leader's potential", Lead(34, 2), {.suit = Hearts}, {.suit = Clubs, .v = 6}, 0, 0,
         kPreferB, 1},
        {"a full tie", Lead(34, 2), {.suit = Hearts}, {.suit = Clubs}, 0, 0, go(kFullTie), 1},
    };
    for (const Row& row : atTheLead) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(sameNext(run(row.step, row.a, row.b, row.leadDiff, row.otherDiff), row.want));
        EXPECT_EQ(dominates(), row.dominates);
    }

    // West leads through dummy's North: the heart ace without the king is led later.
    lead(West, 0);
    s.trick.Strain = Notrump;
    deal(Hearts, 0x0006, 0x0010, 0x00E0, 0x0109);
    deal(Clubs, 0x0001, 0x0006, 0x0038, 0x01C0);
    EXPECT_TRUE(sameNext(run(Lead(23), Line{.suit = Hearts}, Line{.suit = Clubs, .rank = 6}),
                         kPreferB));

    // Third hand: a ruff that second hand overruffs loses to a discard.
    s.trick.Strain = Spades;
    lead(North, 2);
    card(North, Hearts, 3);
    card(East, Spades, 0);
    EXPECT_TRUE(sameNext(run(Lead(10), Line{.suit = Spades, .rank = 1, .winner = East},
                             Line{.suit = Clubs, .rank = 4}),
                         kPreferB));
    EXPECT_EQ(dominates(), 1);
}

TEST_F(FinalRulesTest, OtherSideStepByStep) {
    // East in fourth seat, or West in second, against South's lead in notrump.
    s.trick.Strain = Notrump;
    lead(South, 3);
    card(South, Hearts, 6);
    card(West, Hearts, 8);
    card(North, Hearts, 9);
    deal(Hearts, 0x0200, 0x0003, 0x0040, 0x0100);
    deal(Clubs, 0x0001, 0x0002, 0x0004, 0x0008);
    struct Row {
        const char* name;
        int step;
        Line a, b;
        int leadDiff, otherDiff;
        Next want;
    };
    const Row rows[] = {
        {"fourth hand saves a trick for the leader's side", Other(4), {.suit = Hearts},
         {.suit = Hearts, .rank = 1}, 0, -1, kPreferB},
        {"more tricks for P's side in A", Other(8), {.suit = Hearts}, {.suit = Hearts, .rank = 1}, 0,
         1, kKeepA},
        {"with A-K the lower card", Other(16), {.suit = Hearts, .won = 0},
         {.suit = Hearts, .rank = 1}, 0, 0, kPreferB},
        {"the leader's potential lower in A", Other(21), {.suit = Hearts, .v = 4},
         {.suit = Hearts, .rank = 1}, 0, 0, kKeepA},
        {"P's side's potential higher in B", Other(21, 3), {.suit = Hearts},
         {.suit = Hearts, .rank = 1, .ov = 5}, 0, 0, kPreferB},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(sameNext(run(row.step, row.a, row.b, row.leadDiff, row.otherDiff), row.want));
    }
    // K-Q in fourth seat: the king wins the trick, and not as a clear choice.
    deal(Hearts, 0x0200, 0x0006, 0x0041, 0x0100);
    EXPECT_TRUE(sameNext(run(Other(16), Line{.suit = Hearts, .rank = 1, .won = 0},
                             Line{.suit = Hearts, .rank = 2}),
                         kKeepA));
    EXPECT_EQ(dominates(), 0);

    // A defender's bare top card is not thrown or played while another card will do.
    lead(South, 1);
    card(South, Diamonds, 3);
    deal(Hearts, 0x0002, 0x0004, 0x0008, 0x0011);
    EXPECT_TRUE(sameNext(run(Other(19), Line{.suit = Hearts}, Line{.suit = Clubs, .rank = 3}),
                         kPreferB));
}

TEST_F(FinalRulesTest, LedSuitRules) {
    // Second hand, partner void: the top card alone among the cards out is kept.
    s.trick.Strain = Notrump;
    lead(South, 1);
    card(South, Hearts, 2);
    deal(Hearts, 0x0000, 0x0000, 0x0004, 0x0009);
    EXPECT_TRUE(sameNext(run(kSecondHandRules + 20, Line{.suit = Hearts},
                             Line{.suit = Hearts, .rank = 3}),
                         kKeepA));
    // Third hand: the king touching partner's jack through the queen plays the queen.
    lead(North, 2);
    card(North, Hearts, 3);
    card(East, Hearts, 5);
    deal(Hearts, 0x0108, 0x0030, 0x0006, 0x1C01);
    EXPECT_TRUE(sameNext(follow(kThirdHandRules, 30000, 40000, Line{.suit = Hearts, .rank = 1},
                                Line{.suit = Hearts, .rank = 2}),
                         kPreferB));
    // The honour rule: third hand's lower card unless it is the top card of a defender.
    EXPECT_TRUE(sameNext(run(kHonourRule, Line{.suit = Hearts, .rank = 1},
                             Line{.suit = Hearts, .rank = 2}),
                         kPreferB));
}

TEST_F(FinalRulesTest, DiscardsAndRuffs) {
    // East discards at fourth hand on South's diamond lead.
    s.trick.Strain = Notrump;
    lead(South, 3);
    card(South, Diamonds, 2);
    deal(Diamonds, 0x0001, 0x0000, 0x0006, 0x0018);
    deal(Clubs, 0x0003, 0x0300, 0x0004, 0x0C00);
    deal(Hearts, 0x0001, 0x0600, 0x0002, 0x1800);
    const Line club{.suit = Clubs, .rank = 8}, heart{.suit = Hearts, .rank = 9};
    // The suit declarer has shown out of is thrown first.
    s.ShownOut[Clubs][South] = 1;
    EXPECT_TRUE(sameNext(run(kDiscardRules, club, heart), kKeepA));
    s.ShownOut[Clubs][South] = 0;
    s.ShownOut[Hearts][South] = 1;
    EXPECT_TRUE(sameNext(run(kDiscardRules, club, heart), kPreferB));
    s.ShownOut[Hearts][South] = 0;

    // A defender in notrump with a running club suit, partner holding a club, throws a heart,
    // unless that bares the king.
    deal(Clubs, 0x0010, 0x000F, 0x0020, 0x0040);
    const Line clubJack{.suit = Clubs, .rank = 3};
    deal(Hearts, 0x0001, 0x0300, 0x0C00, 0x1000);
    EXPECT_TRUE(sameNext(run(kDiscardRules, clubJack, Line{.suit = Hearts, .rank = 8}), kPreferB));
    deal(Hearts, 0x0001, 0x0102, 0x0C00, 0x1000);
    EXPECT_TRUE(sameNext(run(kDiscardRules, clubJack, Line{.suit = Hearts, .rank = 8}), kKeepA));

    // With trumps in hand, a low discard rather than the top card of a suit.
    s.trick.Strain = Spades;
    deal(Spades, 0x0001, 0x0002, 0x0004, 0x0008);
    deal(Clubs, 0x0002, 0x0101, 0x0004, 0x0C00);
    const Line clubAce{.suit = Clubs, .rank = 0};
    EXPECT_TRUE(sameNext(run(kDiscardRules, clubAce, heart), kPreferB));
    EXPECT_TRUE(sameNext(run(kDiscardRules, heart, clubAce), kKeepA));

    // Two ruffs in second seat with the cards that matter known: the lower trump.
    lead(South, 1);
    card(South, Hearts, 1);
    deal(Hearts, 0x0001, 0x0004, 0x0002, 0x0000);
    deal(Spades, 0x0004, 0x0008, 0x0010, 0x0023);
    s.trick.SecondKnownLed = 1;
    s.trick.SecondKnownTrump = 1;
    EXPECT_TRUE(sameNext(run(kRuffRules, Line{.suit = Spades, .rank = 0, .ruffed = 1},
                             Line{.suit = Spades, .rank = 5, .ruffed = 1}),
                         kPreferB));
}

TEST_F(FinalRulesTest, FullTieRefinements) {
    // South leads in notrump.
    s.trick.Strain = Notrump;
    deal(Clubs, 0x0002, 0x0000, 0x0001, 0x0000);
    deal(Hearts, 0x0001, 0x0002, 0x0004, 0x0008);
    const Line club{.suit = Clubs}, heart{.suit = Hearts, .rank = 2};
    // A compare-only call of a cut-off test takes no refinement.
    mode = 0;
    EXPECT_TRUE(sameNext(run(kFullTie, heart, club), kKeepA));
    mode = 1;
    // A suit the opponents hold no card of is led first.
    EXPECT_TRUE(sameNext(run(kFullTie, club, heart), kKeepA));
    EXPECT_TRUE(sameNext(run(kFullTie, heart, club), kPreferB));

    // Third hand with the top two wins the trick when the suit is about to run.
    lead(North, 2);
    card(North, Hearts, 4);
    card(East, Hearts, 5);
    deal(Hearts, 0x0010, 0x0020, 0x0103, 0x0600);
    EXPECT_TRUE(sameNext(run(kFullTie, Line{.suit = Hearts, .winner = South},
                             Line{.suit = Hearts, .rank = 8, .winner = West}),
                         kKeepA));
}

}  // namespace
}  // namespace quorvel::engine::test_chain
