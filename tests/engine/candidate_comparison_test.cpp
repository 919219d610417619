// The candidate comparison and the notrump check, one row per rule that decides, each worked
// out from the rules with the evaluations the row gives: the strain and level that reach the
// call stage, or the call the stage makes itself.
#include <gtest/gtest.h>

#include <functional>

#include "judgement_stage_fixture.h"

namespace quorvel::engine::testing {
namespace {

class CandidateComparison : public StageTest {
protected:
    // East has opened one club (six); partner has shown four spades and four hearts and some
    // values. South: K-Q-x-x, A-J-x-x, K-x-x, x-x (13 HCP). Both majors are certain 4-4 fits;
    // their clubs are unstopped, so notrump is not playable.
    void base(const char* south = "KQ43.AJ54.K43.32", const char* east = "T9.T9.JT9.AKQJT9",
              const char* west = "872.876.8762.876") {
        hands("AJ65.KQ32.AQ5.54", east, south, west);
        last(East, 1, Clubs);
        owner(Clubs, 1);
        shown(East, Clubs, 6);
        shown(North, Spades, 4);
        shown(North, Hearts, 4);
        points(North, 6, 15, 6, 17);
        Engine.judgement.PairHcp = 25;
    }
    static void give(int strain, Given g) { given[strain] = g; }
    static void partnerShows(int suit, int min, int shownMin) {
        shown(North, suit, min);
        Engine.inference.SeatInference.SLenMin[suit][North] = static_cast<std::uint8_t>(shownMin);
    }
};

struct Row {
    const char* name;
    std::function<void()> setup;
    int candidate;  // the candidate handed to the comparison
    int strain, level;
    const char* call = nullptr;  // a call made by the stage itself
};

TEST_F(CandidateComparison, RulesOfTheComparisonAndTheNotrumpCheck) {
    // The clubs stopped: A-x of their suit with 27 between us makes notrump playable.
    const auto clubsStopped = [this] {
        base("KQ43.AJ54.K43.A2", "T9.T9.JT9.KQJT93");
        Engine.judgement.PairHcp = 27;
    };
    const Row rows[] = {
        // The reply rule and the minor-to-major rule come before the new-suit rule: a new-suit
        // candidate is replaced.
        {"the reply rule, new suit or not",
         [this] {
             base();
             Engine.judgement.Summary.ReplyCode = 1;
             Engine.judgement.NewSuitFlag = 1;
             Engine.auction.ForcingState[0] = 1;
             give(Diamonds, {3, 0});
             give(Spades, {2, 0});
         },
         Diamonds, Spades, 2},
        {"a minor part score gives way to a major game, new suit or not",
         [this] {
             base();
             Engine.judgement.NewSuitFlag = 1;
             Engine.auction.ForcingState[0] = 1;
             give(Diamonds, {3, 0});
             give(Spades, {4, 4});
         },
         Diamonds, Spades, 4},
        {"a new suit is kept against a part-score fit",
         [this] {
             base();
             Engine.judgement.NewSuitFlag = 1;
             Engine.auction.ForcingState[0] = 1;
             give(Diamonds, {3, 0});
             give(Spades, {2, 0});
         },
         Diamonds, Diamonds, 3},
        {"a new suit, but not against a certain slam fit",
         [this] {
             base();
             Engine.judgement.NewSuitFlag = 1;
             Engine.auction.ForcingState[0] = 1;
             give(Diamonds, {3, 0});
             give(Spades, {6, 6});
         },
         Diamonds, Spades, 6},
        // The class rules, when a class reaches the last bid.
        {"classes: a game beats a part score",
         [this] {
             base();
             give(Hearts, {3, 0});
             give(Spades, {4, 4});
         },
         Hearts, Spades, 4},
        {"classes: a part score does not beat a game",
         [this] {
             base();
             give(Hearts, {4, 4});
             give(Spades, {3, 0});
         },
         Hearts, Hearts, 4},
        {"classes: a slam beats a game",
         [this] {
             base();
             give(Hearts, {4, 4});
             give(Spades, {6, 6});
         },
         Hearts, Spades, 6},
        {"classes: a game does not beat a slam",
         [this] {
             base();
             give(Hearts, {6, 6});
             give(Spades, {4, 4});
         },
         Hearts, Hearts, 6},
        {"classes, T2: the higher suit's game needs a level more",
         [this] {
             base();
             give(Hearts, {4, 4});
             give(Spades, {4, 4});
         },
         Hearts, Hearts, 4},
        {"classes, T2: and has it",
         [this] {
             base();
             give(Hearts, {4, 4});
             give(Spades, {5, 4});
         },
         Hearts, Spades, 5},
        // Partner's five diamonds make diamonds a certain fit too.
        {"classes, T3: a minor game against a major game needs two levels more",
         [this] {
             base();
             partnerShows(Diamonds, 5, 5);
             give(Hearts, {4, 4});
             give(Diamonds, {5, 5});
         },
         Hearts, Hearts, 4},
        {"classes, T3: and has them",
         [this] {
             base();
             partnerShows(Diamonds, 5, 5);
             give(Hearts, {4, 4});
             give(Diamonds, {6, 5});
         },
         Hearts, Diamonds, 6},
        // The level rules, when no class reaches the last bid.
        {"levels: a certain fit against an uncertain one takes T1 (equal levels)",
         [this] {
             base();
             partnerShows(Hearts, 4, 3);
             give(Hearts, {2, 0});
             give(Spades, {2, 0});
         },
         Hearts, Spades, 2},
        {"levels: equal certainty takes T2, and the final test keeps",
         [this] {
             base();
             give(Hearts, {2, 0});
             give(Spades, {2, 0});
         },
         Hearts, Hearts, 2},
        {"levels, T1: the candidate below their two hearts, spades above",
         [this] {
             base();
             last(East, 2, Hearts);
             partnerShows(Diamonds, 5, 5);
             give(Diamonds, {2, 0});
             give(Spades, {2, 0});
         },
         Diamonds, Spades, 2},
        {"levels, the same over their two clubs: T2 fails, both reach, kept",
         [this] {
             base();
             last(East, 2, Clubs);
             partnerShows(Diamonds, 5, 5);
             give(Diamonds, {2, 0});
             give(Spades, {2, 0});
         },
         Diamonds, Diamonds, 2},
        // The final test, the fit test and the length test over their five clubs: five
        // diamonds against five hearts.
        {"the fit test: no certain heart fit against a certain diamond fit",
         [this] {
             base();
             last(East, 5, Clubs);
             partnerShows(Hearts, 4, 3);
             partnerShows(Diamonds, 5, 5);
             give(Hearts, {5, 4});
             give(Diamonds, {5, 5});
         },
         Hearts, Diamonds, 5},
        {"the length test: nine diamonds against eight hearts",
         [this] {
             base();
             last(East, 5, Clubs);
             partnerShows(Diamonds, 6, 6);
             give(Hearts, {5, 4});
             give(Diamonds, {5, 5});
         },
         Hearts, Diamonds, 5},
        {"the length test: equal counts, the higher suit",
         [this] {
             base();
             last(East, 5, Clubs);
             partnerShows(Diamonds, 5, 5);
             give(Hearts, {5, 4});
             give(Diamonds, {5, 5});
         },
         Hearts, Hearts, 5},
        {"the length test between slams: nine hearts against eight spades",
         [this] {
             base();
             partnerShows(Hearts, 5, 5);
             give(Hearts, {6, 6});
             give(Spades, {6, 6});
         },
         Hearts, Hearts, 6},
        // On entry, weak trumps with 33 between us go straight to the stopper check; notrump
        // not playable, the certain major stays without the comparison.
        {"weak trumps, notrump not playable: the candidate stays",
         [this] {
             base("KQ43.8765.K43.32", "T9.AJ.JT9.AKQJT9", "872.T94.8762.876");
             Engine.judgement.PairHcp = 33;
             give(Hearts, {4, 4});
             give(Spades, {6, 6});
         },
         Hearts, Hearts, 4},
        // The stopper check when notrump is not playable.
        {"their suit unstopped in a game-forcing auction: pass",
         [this] {
             base();
             Engine.auction.ForcingState[0] = 2;
             Engine.inference.SeatInference.WHcpMin[South] = 12;
             give(Diamonds, {3, 0});
         },
         Diamonds, -1, 0, "P"},
        // The notrump evaluation (its rules numbered where it is defined) with the clubs
        // stopped: an uncertain spade fit is weighed against notrump.
        {"notrump rule 2: a grand slam in notrump",
         [&] {
             clubsStopped();
             partnerShows(Spades, 4, 3);
             give(Spades, {4, 4});
             give(Notrump, {7, 7});
         },
         Spades, Notrump, 7},
        {"notrump rule 4: notrump below their four clubs keeps the suit",
         [&] {
             clubsStopped();
             last(East, 4, Clubs);
             partnerShows(Spades, 4, 3);
             give(Spades, {4, 4});
             give(Notrump, {3, 3});
         },
         Spades, Spades, 4},
        {"notrump rule 5: the suit short of the last bid",
         [&] {
             clubsStopped();
             partnerShows(Spades, 4, 3);
             give(Hearts, {-1, 0});
             give(Spades, {0, 0});
             give(Notrump, {1, 0});
         },
         Spades, Notrump, 1},
        {"notrump rule 7: a slam in the suit against a game in notrump",
         [&] {
             clubsStopped();
             partnerShows(Spades, 4, 3);
             give(Spades, {6, 6});
             give(Notrump, {3, 3});
         },
         Spades, Spades, 6},
        // Whether notrump is weighed, at IMPs with a 4-4 fit shown by both: A = 17 + 9 + 1 = 27
        // keeps the suit; after a notrump bid by another seat the 1 for a hand that is not
        // 4-3-3-3 is not added.
        {"a 4-4 major fit at IMPs with 27 points stays",
         [&] {
             clubsStopped();
             shown(South, Hearts, 4);
             points(North, 9, 15, 9, 17);
             give(Hearts, {4, 4});
             give(Notrump, {3, 3});
         },
         Hearts, Hearts, 4},
        {"after a notrump bid by another seat, notrump is weighed",
         [&] {
             clubsStopped();
             shown(South, Hearts, 4);
             points(North, 9, 15, 9, 17);
             auto& r = Engine.auction.EngineAuction;
             r.CallSeat[0] = West;
             r.CallKind[0] = Notrump;
             r.CallLevel[0] = 1;
             r.CallCount = 1;
             give(Hearts, {4, 4});
             give(Notrump, {3, 3});
         },
         Hearts, Notrump, 3},
        {"notrump rule 8: three notrump against five diamonds with 27 between us",
         [&] {
             clubsStopped();
             partnerShows(Diamonds, 5, 5);
             give(Diamonds, {5, 5});
             give(Notrump, {3, 3});
         },
         Diamonds, Notrump, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        row.setup();
        candidateComparison(row.candidate);
        if (row.call) {
            EXPECT_EQ(stopped, -1) << "the call stage was reached";
            EXPECT_EQ(call(), row.call);
            continue;
        }
        EXPECT_EQ(stopped, row.strain);
        EXPECT_EQ(stoppedEval.Level, row.level);
    }
}

// The level corrections of the strain handed to them.
TEST_F(CandidateComparison, LevelCorrections) {
    struct Correction {
        const char* name;
        std::function<void()> setup;
        int strain;  // the strain handed to the corrections, with its evaluation given
        int toStrain, level, gameClass;
        bool reduced;
    };
    const Correction rows[] = {
        {"minor to major: a minor part score becomes four spades",
         [this] {
             base();
             give(Diamonds, {3, 0});
             give(Spades, {4, 4});
         },
         Diamonds, Spades, 4, 4, false},
        // Spades short of game: diamonds stay, and three small (quality 2, the king) lose a
        // level and a step.
        {"minor to major: spades short of game, then weak trumps on K-x-x",
         [this] {
             base();
             give(Diamonds, {3, 0});
             give(Spades, {3, 0});
         },
         Diamonds, Diamonds, 1, 0, true},
        // Partner's forcing two hearts with our four shown: spades, seven between us of
        // quality 6, bid by our side, take the part score.
        {"the part-score switch to seven spades",
         [this] {
             base("KQ4.AJ54.K432.32", "T9.T9.JT9.AKQJT9", "8732.876.876.876");
             last(North, 2, Hearts);
             shown(South, Hearts, 4);
             Engine.auction.ForcingState[0] = 1;
             Engine.judgement.Summary.SuitBidCount[Spades] = 1;
             give(Hearts, {2, 0});
             give(Spades, {2, 0});
         },
         Hearts, Spades, 2, 0, false},
        // Four small hearts opposite partner's one: fit class 0.
        {"weak trumps: four small lose a level",
         [this] {
             base("KQ43.8765.K43.32", "T9.AJ.JT9.AKQJT9", "872.T94.8762.876");
             shown(North, Hearts, 1);
             give(Hearts, {3, 0});
         },
         Hearts, Hearts, 2, 0, true},
        {"weak trumps: or the borderline alone",
         [this] {
             base("KQ43.8765.K43.32", "T9.AJ.JT9.AKQJT9", "872.T94.8762.876");
             shown(North, Hearts, 1);
             give(Hearts, {3, 0, 1});
         },
         Hearts, Hearts, 3, 0, false},
        // K-x-x: a level lower and a step (reduced) to three; game forcing, back to five.
        {"the class after a lowering: a game-forcing side keeps five diamonds",
         [this] {
             base();
             Engine.auction.ForcingState[0] = 2;
             give(Diamonds, {5, 5});
             give(Spades, {3, 0});
         },
         Diamonds, Diamonds, 5, 5, true},
    };
    for (const Correction& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        row.setup();
        evaluated(row.strain, given[row.strain].value());
        levelCorrections();
        EXPECT_EQ(stopped, row.toStrain);
        EXPECT_EQ(stoppedEval.Level, row.level);
        EXPECT_EQ(stoppedEval.GameClass, row.gameClass);
        EXPECT_EQ(Engine.judgement.ReducedFlag != 0, row.reduced);
    }
}

// The strain ranking with no suit scoring, over partner's one diamond: 4-3-3-3 with small
// hearts (the only gap, in a suit that is not theirs) opposite partner's 3-4-x-x, seven
// cards in each major between us. Both hands need at most 2 distribution points for the
// notrump route; partner's are read from partner's hand, whatever the auction has shown.
TEST_F(CandidateComparison, NoFitRoute) {
    struct NoFit {
        const char* name;
        const char* north;
        int strain;  // the strain handed to the corrections
    };
    const NoFit rows[] = {
        {"partner's doubleton: the notrump route", "A65.AK65.J654.43", Notrump},
        // Partner has shown no shape: the singleton counts all the same. The long-suit search
        // finds nothing and the passes take spades, four of ours and seven between us.
        {"partner's singleton: the passes", "A65.AK65.J6543.4", Spades},
    };
    for (const NoFit& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        hands(row.north, "", "K432.432.KQ2.Q32", "");
        last(North, 1, Diamonds);
        Engine.judgement.PairHcp = 25;
        give(Notrump, {1, 0});
        give(Spades, {1, 0});
        rankStrainsAgain();
        EXPECT_EQ(Engine.judgement.StopperGaps, 2);
        EXPECT_EQ(stopped, row.strain);
    }
}

}  // namespace
}  // namespace quorvel::engine::testing
