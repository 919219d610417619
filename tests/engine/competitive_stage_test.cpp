// The competitive stage, a row per path through it, each worked out by hand on a whole
// deal with the strain under test and its evaluation given: the take-out raise, partner
// active and passive, the penalty double with its alternative, the calls short of the last
// bid, and the sacrifice. A row states the DefenceMargin it relies on.
#include <gtest/gtest.h>

#include <functional>

#include "judgement_stage_fixture.h"

namespace quorvel::engine::testing {
namespace {

using CompetitiveStage = StageTest;

struct CompetitiveRow {
    const char* name;
    const char *north, *east, *south, *west;
    std::function<void()> auction;  // the last bid and what it and partner have shown
    int strain;
    Given g;
    std::function<bool(int)> margin;  // the DefenceMargin the row relies on
    const char* call;                 // nullptr: only the level is checked
    const char* alternative = nullptr;
    int level = -1;  // the strain's level after the stage, when checked
};

// East has bid four hearts.
void theirFourHearts() {
    StageTest::last(East, 4, Hearts);
    StageTest::owner(Hearts, 1);
    StageTest::shown(East, Hearts, 5);
}
// Partner has bid: partner and our side are active.
void activePartner() {
    Engine.judgement.Summary.PartnerActive = 1;
    Engine.judgement.Summary.OurActive = 1;
}
void theirOneHeart() {
    StageTest::last(East, 1, Hearts);
    StageTest::owner(Hearts, 1);
    StageTest::shown(East, Hearts, 5);
}

// East's 1NT; partner has shown 8 points.
void theirNotrump() {
    StageTest::last(East, 1, Notrump);
    activePartner();
    StageTest::points(North, 8, 10, 8, 11);
}
// Partner has shown four spades (bid by our side when `spadesBid`), four clubs and two
// diamonds, and doubles East's two hearts.
void partnerDoublesTwoHearts(bool spadesBid) {
    StageTest::last(East, 2, Hearts);
    StageTest::owner(Hearts, 1);
    StageTest::owner(Spades, 2);
    StageTest::shown(East, Hearts, 5);
    StageTest::shown(North, Spades, 4);
    StageTest::shown(North, Clubs, 4);
    StageTest::shown(North, Diamonds, 2);
    auto& sum = Engine.judgement.Summary;
    sum.SuitBidCount[Spades] = spadesBid ? 1 : 0;
    sum.DoubleState = 1;
    sum.Doubler = North;
    activePartner();
    StageTest::points(North, 12, 18, 12, 20);
}
// Partner has overcalled five spades; East bids four hearts, only East-West vulnerable.
void partnerOvercalledSpades() {
    theirFourHearts();
    Engine.deals.BoardDeal.Vulnerability = 2;
    activePartner();
    StageTest::shown(North, Spades, 5);
    StageTest::points(North, 8, 16, 8, 18);
}

TEST_F(CompetitiveStage, OneRowPerPath) {
    // A-K-J-10-9 of their hearts, 19 points; partner 11, silent.
    const char* trumps[] = {"KQ43.432.QJ2.K54", "JT9.Q8765.AT9.QJ", "A2.AKJT9.K43.A32",
                            "8765.-.8765.T9876"};
    // Six spades, 9 points; partner 2, silent.
    const char* spades[] = {"72.J54.J765.8765", "A9.AKQT9.AQ2.AK4", "KQJ543.32.K43.32",
                            "T86.876.T98.QJT9"};
    // 16 points against East's 1NT, partner's 8 shown.
    const char* overNt[] = {"Q32.Q54.J54.K654", "JT9.AJT.AT98.AQT", "AK54.K32.KQ3.J32",
                            "876.9876.762.987"};
    // Partner has bid spades and doubles East's two hearts; South is weak.
    const char* takeout[] = {"AQ65.2.K432.AK65", "K4.AKQJT9.AQJ.J2", "32.8654.8765.Q43",
                             "JT987.73.T9.T987"};
    // Ten spades between us, none of their hearts.
    const char* sacrifice[] = {"AQ985.32.K76.J54", "T7.AKQJT98.AJ.AK", "KJ432.-.Q5432.632",
                               "6.7654.T98.QT987"};
    // 16 points and five spades against East's artificial 2NT; partner 14, silent.
    const char* unusual[] = {"Q32.KJ54.A54.A54", "T.T9.KJT98.KQJT9", "AKJ54.AQ2.Q32.32",
                             "9876.8763.76.876"};
    // Nine playing tricks in spades.
    const char* tricks[] = {"5.J543.QJ54.8765", "76.KQT98.AT9.AKQ", "AKQJT98.A2.K2.32",
                            "432.76.8763.JT94"};
    // Partner has bid four spades' worth; South has four more.
    const char* fit[] = {"AQ65.432.K43.K54", "T9.AKQJT9.QJT.AJ", "KJ43.65.A765.Q32",
                         "872.87.982.T9876"};
    const auto atLeast = [](int m) { return [m](int dm) { return dm >= m; }; };
    const auto below = [](int m) { return [m](int dm) { return dm < m; }; };
    const CompetitiveRow rows[] = {
        // Partner passive, above their bid: a large margin doubles for penalty; at the four
        // level a double is not read as take-out. The alternative is 4NT.
        {"partner passive: a penalty double of their four hearts", trumps[0], trumps[1],
         trumps[2], trumps[3], theirFourHearts, Notrump, {4, 3}, atLeast(5), "X", "4N"},
        // Short of their bid, partner passive: the double's alternative a pass.
        {"short, partner passive: a penalty double from below their game", trumps[0],
         trumps[1], trumps[2], trumps[3], theirFourHearts, Notrump, {3, 3}, atLeast(3), "X", "P"},
        {"short, partner passive: a bid short of their game passes", spades[0], spades[1],
         spades[2], spades[3], theirFourHearts, Spades, {3, 0}, below(3), "P"},
        // The points a double of an artificial bid needs hold for notrump too: 16 points are
        // short of the 17 that a double of 2NT needs (24 - 4, less partner's 3), so the margin
        // of 4, which would double, falls to -12. Partner passive, two spades and the
        // borderline reach the needed three: CompetitiveBid, three spades.
        {"short: an artificial notrump bid needs the points to double", unusual[0], unusual[1],
         unusual[2], unusual[3],
         [] {
             last(East, 2, Notrump);
             shown(East, Diamonds, 5);
             shown(East, Clubs, 5);
             Engine.judgement.Summary.LastBidArtificial = 1;
         },
         Spades, {2, 0, 1}, atLeast(4), "3S"},
        // At the one level the bid one short reaches the needed level: CompetitiveBid, the
        // first action with six spades, and the cheapest spade bid.
        {"short, partner passive: one short at the one level competes", spades[0], spades[1],
         spades[2], spades[3], theirOneHeart, Spades, {0, 0}, below(-3), "1S"},
        // Short of their 1NT with partner active: the double rests on our 16 points.
        {"short, partner active: a double of their notrump on points", overNt[0], overNt[1],
         overNt[2], overNt[3], theirNotrump,
         Spades, {1, 0}, atLeast(3), "X", "P"},
        {"short, partner active: without points above those shown, no double and a pass",
         overNt[0], overNt[1], overNt[2], overNt[3],
         [] {
             theirNotrump();
             points(South, 15, 17, 15, 18);
         },
         Spades, {1, 0}, atLeast(3), "P"},
        // Partner's take-out style action: partner doubles their two hearts after bidding
        // spades (four shown): one unbid suit of four, the other of two, and four in a suit our
        // side has bid.
        {"partner's take-out style double lifts the level", takeout[0], takeout[1],
         takeout[2], takeout[3],
         [] { partnerDoublesTwoHearts(true); },
         Clubs, {2, 0, 1}, below(3), nullptr, nullptr, 3},
        {"partner's double, not when our side has not bid the four-card suit", takeout[0],
         takeout[1], takeout[2], takeout[3],
         [] { partnerDoublesTwoHearts(false); },
         Clubs, {2, 0, 1}, below(3), nullptr, nullptr, 2},
        // The sacrifice over their four hearts (only they vulnerable: the class table's 2 for their
        // game): a spade level one short sacrifices, two short passes.
        {"a sacrifice one level short", sacrifice[0], sacrifice[1], sacrifice[2],
         sacrifice[3],
         partnerOvercalledSpades,
         Spades, {3, 0}, below(-6), "4S"},
        {"no sacrifice two levels short", sacrifice[0], sacrifice[1], sacrifice[2],
         sacrifice[3],
         partnerOvercalledSpades,
         Spades, {2, 0}, below(-6), "P"},
        // Partner passive: with nine playing tricks a game class is bid at once (GameBid).
        {"partner passive: nine tricks bid the game", tricks[0], tricks[1], tricks[2], tricks[3],
         theirOneHeart, Spades, {4, 4, 0, 10}, below(5), "4S"},
        // Partner active: a game class above their bid goes to GameBid.
        {"partner active: the game", fit[0], fit[1], fit[2], fit[3],
         [] {
             last(East, 2, Hearts);
             owner(Hearts, 1);
             owner(Spades, 2);
             shown(East, Hearts, 5);
             shown(North, Spades, 4);
             activePartner();
             points(North, 12, 16, 12, 18);
         },
         Spades, {4, 4, 0, 10}, below(9), "4S"},
    };
    for (const CompetitiveRow& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        hands(row.north, row.east, row.south, row.west);
        row.auction();
        evaluated(row.strain, row.g);
        defenceMargin();
        const int dm = Engine.judgement.DefenceMargin;
        EXPECT_TRUE(row.margin(dm)) << "DefenceMargin " << dm;
        evaluated(row.strain, row.g);
        competitiveStage();
        if (row.call) {
            EXPECT_EQ(call(), row.call);
        }
        if (row.alternative) {
            const Call a = Engine.judgement.AlternativeCall;
            EXPECT_EQ(a.kind == KindPass ? "P" : std::string(1, char('0' + a.level)) +
                                                     "CDHSN"[a.kind],
                      row.alternative);
        }
        if (row.level >= 0) {
            EXPECT_EQ(Engine.judgement.Eval.Level, row.level);
            if (row.level > row.g.level) {
                EXPECT_EQ(Engine.judgement.Eval.Borderline, 0);
            }
        }
    }
}

}  // namespace
}  // namespace quorvel::engine::testing
