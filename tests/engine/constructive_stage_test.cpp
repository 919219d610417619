// Constructive calls and slam bidding, a row per path, each worked out by hand with the
// strain under test and its evaluation given: the replies to 4C, 4NT and 5NT, the
// rescue and the redouble, GameBid, SlamBid with its ace ask, and the trump-queen ask.
#include <gtest/gtest.h>

#include <functional>

#include "judgement_stage_fixture.h"

namespace quorvel::engine::testing {
namespace {

using ConstructiveStage = StageTest;

// What the row calls: the reply to an ask, the constructive stage, or a routine.
enum class Entry { Reply, Stage, Slam, Game };

struct ConstructiveRow {
    const char* name;
    const char *south, *north;
    std::function<void()> auction;
    Entry entry;
    int strain;
    Given g;
    const char* call;
};

// Partner (North) asked with 4NT, we answered, and partner's answer or ask is at the five
// level; spades are agreed between us.
void afterOurAsk(int replyCode, int level, int strain) {
    StageTest::last(North, level, strain);
    auto& sum = Engine.judgement.Summary;
    sum.FourNtStage = 2;
    sum.ReplyCode = static_cast<std::uint8_t>(replyCode);
    sum.OurActive = sum.PartnerActive = 1;
    Engine.inference.SeatInference.AgreedSuit = Spades;
    StageTest::shown(North, Spades, 4);
    StageTest::shown(South, Spades, 4);
}

// Partner's one spade, doubled for penalty by East.
void partnersSpadesDoubled() {
    StageTest::last(North, 1, Spades);
    auto& sum = Engine.judgement.Summary;
    sum.DoubleState = 1;
    sum.DoubleIsPenalty = 1;
    sum.Doubler = East;
    sum.OurActive = sum.PartnerActive = 1;
}

// Partner's two hearts; five spades and 14 total points shown by us, partner's
// `partnerSpades` spades shown.
void majorSlamShort(int partnerSpades) {
    StageTest::last(North, 2, Hearts);
    Engine.judgement.Summary.OurActive = Engine.judgement.Summary.PartnerActive = 1;
    StageTest::shown(South, Spades, 5);
    StageTest::shown(North, Spades, partnerSpades);
    StageTest::points(South, 14, 17, 14, 18);
}

TEST_F(ConstructiveStage, OneRowPerPath) {
    const auto fourClubs = [](int level) {
        return [level] {
            last(North, level, Clubs);
            Engine.judgement.Summary.FourClubAsk = 1;
        };
    };
    const auto fourNt = [](int digit, int keyDigit) {
        return [digit, keyDigit] {
            last(North, 4, Notrump);
            Engine.judgement.Summary.FourNtStage = 1;
            Engine.auction.Slots.RuleMode = 4;
            Engine.auction.ConventionDigits = {static_cast<std::uint8_t>(digit),
                                               static_cast<std::uint8_t>(keyDigit)};
            shown(North, Spades, 4);
            shown(South, Spades, 4);
        };
    };
    const ConstructiveRow rows[] = {
        // The 4C ask and the 5C king ask.
        {"4C: two aces, four spades", "A432.A32.K32.432", "", fourClubs(4), Entry::Reply, 0,
         {}, "4S"},
        {"4C: four aces, four diamonds", "A432.A32.A32.A32", "", fourClubs(4), Entry::Reply,
         0, {}, "4D"},
        {"5C: three kings, 5NT", "K432.K32.K32.432", "", fourClubs(5), Entry::Reply, 0, {},
         "5N"},
        // 4NT, plain and by key cards (1430 with key digit 1, 0314 with 0).
        {"4NT plain: one ace, 5D", "A432.432.K32.432", "", fourNt(0, 1), Entry::Reply, 0, {},
         "5D"},
        {"4NT 1430: one key card, 5C", "A432.K32.432.432", "", fourNt(1, 1), Entry::Reply, 0, {},
         "5C"},
        {"4NT 0314: one key card, 5D", "A432.K32.432.432", "", fourNt(1, 0), Entry::Reply, 0, {},
         "5D"},
        {"4NT: two key cards with the queen, 5S", "AKQ2.432.432.432", "", fourNt(1, 1),
         Entry::Reply, 0, {}, "5S"},
        // 5NT asks for kings, the agreed suit's king not counted.
        {"5NT: three kings less the trump king, 6H", "AK32.K32.K32.432", "",
         [] {
             afterOurAsk(1, 5, Notrump);
             Engine.auction.Slots.RuleMode = 4;
         },
         Entry::Reply, 0, {}, "6H"},
        // Our suit doubled for penalty, two levels of values: redouble.
        {"a redouble of our doubled suit", "AK32.K32.K32.432", "",
         [] {
             partnersSpadesDoubled();
             points(North, 12, 15, 12, 17);
             Engine.inference.SeatInference.HcpFloor[North] = 12;
         },
         Entry::Stage, Spades, {3, 0}, "XX"},
        // A rescue into another strain goes on with the whole continuation after the rescue
        // test: a new suit at the one level, short of their double, reaches the test against
        // our last strain, where the penalty double and a level within one of the needed level
        // make a competitive bid.
        {"the rescue goes on with the whole continuation", "2.KQJ765.8765.32",
         "AK543.32.AK2.654",
         [] {
             partnersSpadesDoubled();
             shown(North, Spades, 5);
             Engine.judgement.NewSuitFlag = 1;
         },
         Entry::Stage, Hearts, {1, 0}, "2H"},
        // A game class above our last bid goes to GameBid, which bids it.
        {"GameBid bids four spades", "KJ43.65.A765.Q32", "AQ765.432.K4.K54",
         [] {
             last(North, 2, Spades);
             auto& sum = Engine.judgement.Summary;
             sum.OurActive = sum.PartnerActive = 1;
             shown(North, Spades, 5);
             points(North, 12, 15, 12, 17);
         },
         Entry::Stage, Spades, {4, 4, 0, 10}, "4S"},
        // Notrump against our last strain: 3NT against partner's five hearts, four of them
        // ours. The first test needs cards of the strain and fails; hearts are evaluated at the
        // end (D = 5 above L = 3): pass. The clubs (A-K shown as at most two, opposite Q-J-x-x)
        // are what a read one strain past the suit arrays would find: it would bid 5NT.
        {"notrump against our last suit has no length", "AK2.AQ54.K543.AK",
         "Q43.KJ32.A2.QJ32",
         [] {
             last(North, 5, Hearts);
             auto& sum = Engine.judgement.Summary;
             sum.OurActive = sum.PartnerActive = 1;
             shown(North, Hearts, 4);
             shown(South, Hearts, 4);
             shown(South, Clubs, 0, 2);
             given[Hearts] = Given{5, 4};
         },
         Entry::Stage, Notrump, {3, 3}, "P"},
        // GameBid short of the target: six spades two points short (13 total points, and 3
        // for partner, against 18) on 14 total points shown become game, bid as a class: four
        // spades with a certain fit; with five spades shown opposite partner's one (fit class
        // 1, a fit count of 6) the invitation one below instead, three spades.
        {"a major slam lowered to game, a certain fit", "AKJ54.K32.Q32.32", "Q7632.A4.K54.54",
         [] { majorSlamShort(4); }, Entry::Game, Spades, {6, 6, 0, 18}, "4S"},
        {"a major slam lowered to game goes through the fit test", "AKJ54.K32.Q32.32",
         "Q7632.A4.K54.54", [] { majorSlamShort(1); }, Entry::Game, Spades, {6, 6, 0, 18}, "3S"},
        // GameBid further below: a grand slam in notrump far short over partner's 5NT; the bid
        // two below is 5NT, the last bid: pass.
        {"7NT short over 5NT passes", "AKJ54.K32.Q32.32", "",
         [] {
             last(North, 5, Notrump);
             Engine.judgement.Summary.OurActive = 1;
         },
         Entry::Game, Notrump, {7, 7, 0, 40}, "P"},
        // GameBid with no fit and three cards of s: CompetitiveBid's path once our side has
        // acted, alone, where our long diamonds take the place of hearts (its opening-bid tests
        // would pass).
        {"GameBid, three cards without a fit: our long suit", "42.K32.AQJ654.32", "",
         [] {
             last(East, 1, Clubs);
             owner(Clubs, 1);
             shown(East, Clubs, 4);
             Engine.judgement.OwnLongSuit = Diamonds;
             Engine.judgement.PairHcp = 20;
             EXPECT_LT(F().HalfTricks[South], 12);
         },
         Entry::Game, Hearts, {4, 4, 0, 10}, "1D"},
        // SlamBid: a small slam with 36 in view asks with 4NT; four aces bid six.
        {"4NT with 29 between us", "AK32.AK2.KQ2.432", "",
         [] {
             last(North, 3, Spades);
             points(North, 10, 18, 10, 20);
             shown(North, Spades, 4);
         },
         Entry::Slam, Spades, {6, 6}, "4N"},
        {"four aces bid six", "A432.A32.A32.A32", "",
         [] {
             last(North, 3, Spades);
             points(North, 10, 11, 10, 12);
             shown(North, Spades, 4);
         },
         Entry::Slam, Spades, {6, 6}, "6S"},
        // A grand slam after partner's 5C (one or four key cards), the trump queen is ours only
        // when we hold it; partner's queen is not known to us, so we ask with 5D.
        {"partner's trump queen is not ours: the queen ask", "AK32.A32.A32.K32",
         "Q654.K4.K54.A654", [] { afterOurAsk(1, 5, Clubs); }, Entry::Slam, Spades, {7, 7},
         "5D"},
        // The ask needs the four aces and the trump king: with an ace missing the kings
        // decide, and three kings with the trump king are not three besides it: 5NT.
        {"no queen ask with an ace missing", "AK32.A32.A32.K32", "J654.Q4.K54.Q654",
         [] { afterOurAsk(1, 5, Clubs); }, Entry::Slam, Spades, {7, 7}, "5N"},
        {"three kings with the trump king: 5NT", "AKQ2.A32.A32.432", "J654.K4.K54.Q654",
         [] { afterOurAsk(1, 5, Clubs); }, Entry::Slam, Spades, {7, 7}, "5N"},
    };
    for (const ConstructiveRow& row : rows) {
        SCOPED_TRACE(row.name);
        SetUp();
        hands(row.north, "", row.south, "");
        row.auction();
        evaluated(row.strain, row.g);
        switch (row.entry) {
            case Entry::Reply:
                ASSERT_TRUE(aceAskReply());
                break;
            case Entry::Stage:
                constructiveStage();
                break;
            case Entry::Slam:
                SlamBid();
                break;
            case Entry::Game:
                GameBid();
                break;
        }
        EXPECT_EQ(call(), row.call);
    }
}

}  // namespace
}  // namespace quorvel::engine::testing
