// Hand layouts: row, side and compact placement, centring in the play, suit orders and
// the keyboard-cursor cursorSlots.
#include "table/hand_layout.h"

#include <gtest/gtest.h>

namespace quorvel::table {
namespace {

// Suit texts clubs, diamonds, hearts, spades.
const SuitTexts kFullHand = {"AK2", "QJ109", "8765", "43"};

TEST(HandLayout, SuitTextsCountOnlyRankCharacters) {
    EXPECT_EQ(ranksOfSuitText("AK10 9"), (std::vector<int>{0, 1, 4}));
    EXPECT_EQ(ranksOfSuitText("QT2"), (std::vector<int>{2, 4, 12}));
    EXPECT_TRUE(ranksOfSuitText("-").empty());
    EXPECT_TRUE(ranksOfSuitText("").empty());
}

TEST(HandLayout, BottomHandBeforeThePlayRunsAcrossSpadesFirst) {
    HandView view{3, 0};
    const HandPlacement placement = placeHand(view, kFullHand);
    ASSERT_EQ(placement.cards.size(), 13u);
    // x = margin + long + gap; y adds the short side, 12 steps down, 3 suit gaps and a gap.
    EXPECT_EQ(placement.cards[0], (PlacedCard{3 * 13 + 10, 153, 153 + 95 + 12 * 34 + 96 + 5}));
    EXPECT_EQ(placement.cards[1].left, 153 + 39);
    // Spades (2 cards), then a suit gap before the first heart.
    EXPECT_EQ(placement.cards[2].left, 153 + 2 * 39 + 32);
    EXPECT_EQ(placement.cards[2].card, 2 * 13 + 6);
    // Hearts, then clubs, then diamonds.
    EXPECT_EQ(placement.cards[6].card, 0);
    EXPECT_EQ(placement.cards[9].card, 13 + 2);
    // Cursor above the card: x + mark offset, y - 10 (option k = 0).
    EXPECT_EQ(placement.cursorSlots[0].left, 153 + 14);
    EXPECT_EQ(placement.cursorSlots[0].top, placement.cards[0].top - 10);
    EXPECT_EQ(placement.cursorSlots[0].code, "S4 ");
    EXPECT_EQ(placement.cursorSlots[11].code, "D10");
}

TEST(HandLayout, ASingleCardInThePlayIsCentredAndOpenedUp) {
    // The declarer's hand at the bottom leads with spades (notrump).
    HandView view{3, 0};
    view.inPlay = true;
    view.isDeclarer = true;
    const auto one = placeHand(view, {"", "", "", "A"});
    const auto full = placeHand(HandView{3, 0, false, false, true}, kFullHand);
    EXPECT_EQ(one.cards[0].left, full.cards[0].left + 228);
    // A hand of 13 in the play is not shifted; two cards are spaced 39 + 11.
    const auto two = placeHand(view, {"", "", "K", "A"});
    EXPECT_EQ(two.cards[1].left - two.cards[0].left, 39 + 11 + 32);
}

TEST(HandLayout, TrumpSuitLeadsOrEndsTheCycle) {
    struct Row {
        int position;
        bool declarer, dummy;
        int trump;
        std::array<int, 4> order;
    };
    const Row rows[] = {
        {0, true, false, 4, {3, 2, 0, 1}},   // notrump declarer at the bottom: S H C D
        {1, false, false, 4, {2, 0, 1, 3}},  // left defender: H C D S
        {2, false, true, 2, {2, 0, 1, 3}},   // dummy at the top, hearts trumps
        {0, false, true, 2, {0, 1, 3, 2}},   // dummy at the bottom: hearts last
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.position);
        HandView view{2, row.position};
        view.inPlay = true;
        view.trumpStrain = row.trump;
        view.isDeclarer = row.declarer;
        view.isDummy = row.dummy;
        EXPECT_EQ(rowLayoutSuitOrder(view), row.order);
    }
}

TEST(HandLayout, SideLayoutRowsAndSpread) {
    HandView right{3, 3};
    const auto placement = placeHand(right, {"A", "K", "Q", "AKQJT987"});
    // Spades first for a right hand; 8 spades: spacing 231 div 8 = 28.
    EXPECT_EQ(placement.cards[0], (PlacedCard{39, 649, 160}));
    EXPECT_EQ(placement.cards[1].left, 649 + 28);
    EXPECT_EQ(placement.cursorSlots[0], (CardSlot{650, 161, 3, "SA "}));
    HandView left{3, 1};
    const auto seven = placeHand(left, {"AKQJ987", "", "", "2"});
    EXPECT_EQ(seven.cards[1].left - seven.cards[0].left, 33);  // 231 div 7
    // Left hand before the play: H C D S, so clubs are the second row.
    EXPECT_EQ(seven.cards[0].top, 160 + 147);
}

TEST(HandLayout, FaceDownHandsUseBacksWithoutSlots) {
    HandView view{1, 1};
    view.faceDown = true;
    const auto placement = placeHand(view, kFullHand);
    EXPECT_TRUE(placement.sideways);
    EXPECT_EQ(placement.cards[0].left, 3);
    EXPECT_EQ(placement.cards[1].top - placement.cards[0].top, 23);
    EXPECT_EQ(placement.cursorSlots[0].suit, 4);
}

TEST(HandLayout, CompactRowsOnThePanel) {
    HandView view{1, 2};
    view.compact = true;
    view.panelLeft = 200;
    view.panelTop = 32;
    const auto placement = placeHand(view, {"AK", "Q", "J", "Q1098765432"});
    // Longest suit 10: dx 22, spacing 18.
    EXPECT_EQ(placement.cards[0], (PlacedCard{41, 222, 42}));
    EXPECT_EQ(placement.cards[1].left, 240);
    EXPECT_EQ(placement.cursorSlots[0].top, 42 + 19);
    // Rows: spades, hearts, diamonds, clubs.
    EXPECT_EQ(placement.cards.back(), (PlacedCard{1, 240, 42 + 3 * 27}));
}

}  // namespace
}  // namespace quorvel::table
