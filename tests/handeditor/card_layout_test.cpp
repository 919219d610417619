// The card table: clicks and drops with their limits, the arrange step's order and
// points, and the deal, rotate and swap commands.
#include "handeditor/card_layout.h"

#include <gtest/gtest.h>

namespace quorvel::handeditor {
namespace {

// Hand indices as the card table numbers them: North 0, South 1, East 2, West 3.
constexpr int kNorth = 0, kSouth = 1, kEast = 2, kWest = 3;

class CardTableTest : public ::testing::Test {
protected:
    // Declared before table so it is initialized first; table is built from it.
    const EditorGeometry& g = geometryOf(0);
    CardTable table{g};

    // Clicks the first deck cards (in index order) into `hand`.
    void give(int hand, int cards) {
        for (int c = 0; c < kCards && cards > 0; ++c) {
            if (!table.inHandArea(table.place(c).left)) cards -= table.click(c, hand) ? 1 : 0;
        }
    }
    // A card is in the deck when its left edge lies outside the hand area; returns -1 when every
    // card is in a hand.
    int firstDeckCard() const {
        for (int c = 0; c < kCards; ++c) {
            if (!table.inHandArea(table.place(c).left)) return c;
        }
        return -1;
    }
};

TEST_F(CardTableTest, WindowModes) {
    // Screen width, height, the highest allowed mode, and the expected mode.
    struct Case {
        int width, height, max, mode;
    } cases[] = {{1280, 1024, 3, 3}, {1280, 1024, 2, 1}, {1024, 768, 3, 1},
                 {800, 600, 0, 0},   {798, 600, 3, 0},   {1279, 1023, 3, 3}};
    // For example, 1280x1024 with max 2 gives 1, not 2, and a width of 798 gives 0 even with max
    // 3.
    for (const Case& c : cases) {
        // The trace joins width and max, e.g. 1280*100+3 = 128003.
        SCOPED_TRACE(c.width * 100 + c.max);
        EXPECT_EQ(windowModeFor(c.width, c.height, c.max), c.mode);
    }
}

TEST_F(CardTableTest, ClicksFillAHandToFourteenAndNoFurther) {
    give(kSouth, 13);
    EXPECT_EQ(table.count(kSouth), 13);
    const int card = firstDeckCard();
    // A hand takes 14 cards, one more than a deal gives.
    EXPECT_TRUE(table.click(card, kSouth)) << "a 14th card is taken";
    EXPECT_EQ(table.count(kSouth), 14);
    const CardPlace fourteenth = table.place(card);
    // The fourteenth card's right edge, left + 2*halfWidth - 1, must still fit inside handRight.
    EXPECT_LE(fourteenth.left + 2 * g.halfWidth - 1, g.handRight) << "the row has room for 14";
    EXPECT_FALSE(table.click(firstDeckCard(), kSouth));
    EXPECT_FALSE(table.click(card, kNorth)) << "a card in a hand ignores clicks";

    // A deck card dropped on the full hand goes back where it came from.
    const int other = firstDeckCard();
    const CardPlace start = table.place(other);
    // drop returns false when nothing changed, and the card goes back to its starting place.
    EXPECT_FALSE(table.drop(other, start.left, start.top, g.handLeft + 40, g.rowTop[kSouth] + 5));
    EXPECT_EQ(table.place(other).left, start.left);
    EXPECT_EQ(table.place(other).top, start.top);
    EXPECT_EQ(table.count(kSouth), 14);
}

TEST_F(CardTableTest, DropsMoveCardsBetweenDeckAndHands) {
    // North holds two cards, so counts start at {2,0,0,0}.
    give(kNorth, 2);
    const int card = firstDeckCard();
    const CardPlace start = table.place(card);
    struct Case {
        const char* what;
        int left, top;
        bool changed;
        // Counts for North, South, East and West after the drop.
        std::array<int, 4> counts;
    } cases[] = {
        // Between deck and hand area: back to the start.
        {"gap", g.deckRight - g.halfWidth + 2, g.rowTop[kEast], false, {2, 0, 0, 0}},
        {"below the West row", g.handLeft + 10, g.rowBottom[kWest] + 5, false, {2, 0, 0, 0}},
        {"onto East", g.handLeft - 20, g.rowTop[kEast] + 10, true, {2, 0, 1, 0}},
    };
    // The cases run in order on the same card, so the last one leaves it in East.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(table.drop(card, start.left, start.top, c.left, c.top), c.changed);
        for (int h = 0; h < 4; ++h) EXPECT_EQ(table.count(h), c.counts[static_cast<std::size_t>(h)]);
    }
    // Dropped left of handLeft, the card is clamped to handLeft + 3, with its top at the row top +
    // 2.
    EXPECT_EQ(table.place(card).left, g.handLeft + 3) << "clamped into the hand area";
    EXPECT_EQ(table.place(card).top, g.rowTop[kEast] + 2);

    // Within its own row: nothing changes; to another row: counts follow; to the deck: out.
    const CardPlace inEast = table.place(card);
    // A move within East's row returns false and keeps the count.
    EXPECT_FALSE(table.drop(card, inEast.left, inEast.top, inEast.left + 60, inEast.top));
    EXPECT_EQ(table.count(kEast), 1);
    EXPECT_TRUE(table.drop(card, inEast.left + 60, inEast.top, inEast.left, g.rowTop[kWest]));
    EXPECT_EQ(table.count(kEast), 0);
    EXPECT_EQ(table.count(kWest), 1);
    const CardPlace inWest = table.place(card);
    // A drop into the deck takes the card out of West and out of the hand area.
    EXPECT_TRUE(table.drop(card, inWest.left, inWest.top, g.deckLeft + 50, g.deckTop + 50));
    EXPECT_EQ(table.count(kWest), 0);
    EXPECT_FALSE(table.inHandArea(table.place(card).left));
}

TEST_F(CardTableTest, ArrangeSortsTheRowsAndCountsPoints) {
    // North: spade A, heart K, club Q, diamond J and nine spot cards (all spades).
    const int cards[] = {cardIndex(3, 0), cardIndex(1, 3), cardIndex(0, 2), cardIndex(2, 1),
                         cardIndex(3, 4), cardIndex(3, 5), cardIndex(3, 6), cardIndex(3, 7),
                         cardIndex(3, 8), cardIndex(3, 9), cardIndex(3, 10), cardIndex(3, 11),
                         cardIndex(3, 12)};
    // North starts empty, so every click must succeed.
    for (int c : cards) ASSERT_TRUE(table.click(c, kNorth));
    const ArrangedHands hands = table.arrange();
    // Not complete, because only North holds cards.
    EXPECT_FALSE(hands.complete);
    // Ranks 0–3 score 4+3+2+1 = 10.
    EXPECT_EQ(hands.highCardPoints[kNorth], 10);
    // Suit 3 mask: rank 0 at bit 0 plus ranks 4..12 at bits 4..12 gives 0x1 | 0x1FF0 = 0x1FF1.
    EXPECT_EQ(hands.deal[kNorth][3], 0x1FF1);  // spade A and 9 spot cards (bit 0 the ace)
    // Spades leftmost, then hearts, clubs, diamonds.
    EXPECT_EQ(table.place(cardIndex(3, 0)).left, g.handLeft + 3);
    // Left to right the row runs suit 3, suit 2, suit 0, suit 1.
    EXPECT_LT(table.place(cardIndex(3, 12)).left, table.place(cardIndex(2, 1)).left);
    EXPECT_LT(table.place(cardIndex(2, 1)).left, table.place(cardIndex(0, 2)).left);
    EXPECT_LT(table.place(cardIndex(0, 2)).left, table.place(cardIndex(1, 3)).left);
    // The deck closes up: the spade K now heads the spade row.
    EXPECT_EQ(table.place(cardIndex(3, 1)).left, g.deckLeft + 3);
}

TEST_F(CardTableTest, DealRotateAndSwap) {
    give(kNorth, 14);
    std::mt19937 random(7);
    // 52 - 14 = 38 cards go to the other three hands.
    table.dealRemaining(random);
    EXPECT_EQ(table.count(kNorth), 14) << "a full hand gets nothing more";
    EXPECT_EQ(table.count(kSouth) + table.count(kEast) + table.count(kWest), 38);

    // A fresh table deals all 52 cards, which must form a complete deal.
    CardTable fresh(g);
    fresh.dealRemaining(random);
    ArrangedHands dealt = fresh.arrange();
    ASSERT_TRUE(dealt.complete);
    EXPECT_TRUE(records::isCompleteDeal(dealt.deal));

    // One turn moves each hand a seat on: North to East, East to South, South to West.
    fresh.rotate(true);
    ArrangedHands rotated = fresh.arrange();
    EXPECT_EQ(rotated.deal[kEast], dealt.deal[kNorth]);
    EXPECT_EQ(rotated.deal[kSouth], dealt.deal[kEast]);
    EXPECT_EQ(rotated.deal[kWest], dealt.deal[kSouth]);
    fresh.rotate(true);
    fresh.rotate(true);
    fresh.rotate(true);
    EXPECT_EQ(fresh.arrange().deal, dealt.deal) << "four turns restore the board";
    // Turning the other way sends North's hand to West; the next turn undoes it, so the swap
    // starts from the dealt board.
    fresh.rotate(false);
    EXPECT_EQ(fresh.arrange().deal[kWest], dealt.deal[kNorth]);
    fresh.rotate(true);

    // Swaps South and West and leaves North untouched.
    fresh.swapHands(kSouth, kWest);
    ArrangedHands swapped = fresh.arrange();
    EXPECT_EQ(swapped.deal[kSouth], dealt.deal[kWest]);
    EXPECT_EQ(swapped.deal[kWest], dealt.deal[kSouth]);
    EXPECT_EQ(swapped.deal[kNorth], dealt.deal[kNorth]);
}

}  // namespace
}  // namespace quorvel::handeditor
