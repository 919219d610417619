// The card table of the hand editor: the 52 card pictures as places in the window (the
// deck on the left, four hand rows on the right), the ways cards move between them
// (click, drag and drop, deal, rotate, swap), and the arrange step that sorts the rows
// and reads the hands from the places. The window only mirrors these places.
#pragma once

#include <array>
#include <random>

#include "records/deal_set.h"

namespace quorvel::handeditor {

// Pixel geometry of a window mode (0, 1 or 3).
struct EditorGeometry {
    int mode = 0;
    int clientWidth = 0, clientHeight = 0;
    int deckLeft = 0, deckRight = 0, deckTop = 0, deckBottom = 0;
    int handLeft = 0, handRight = 0;
    std::array<int, 4> rowTop{}, rowBottom{};  // North, South, East, West
    int handStep = 0, deckStep = 0, deckRowStep = 0;
    int halfWidth = 0, halfHeight = 0;
};

const EditorGeometry& geometryOf(int mode);

// Mode 3 from a desktop of 1279 x 1023 with ScreenSizeMax 3 or more; mode 1 from
// 799 x 599 with ScreenSizeMax 1 or more; mode 0 otherwise.
int windowModeFor(int desktopWidth, int desktopHeight, int screenSizeMax);

// Card index: suit (0 clubs .. 3 spades) * 13 + rank (0 ace .. 12 two), the order of the
// pictures Image1 .. Image52.
inline constexpr int kCards = 52;
constexpr int cardIndex(int suit, int rank) {
    return suit * 13 + rank;
}

struct CardPlace {
    int left = 0, top = 0;
    int z = 0;  // stacking order: higher lies above
};

// What the arrange step read from the places.
struct ArrangedHands {
    records::DealMasks deal{};
    std::array<int, 4> highCardPoints{};
    bool complete = false;  // every hand holds 13 cards
};

class CardTable {
public:
    explicit CardTable(const EditorGeometry& geometry);

    const EditorGeometry& geometry() const { return m_g; }
    const CardPlace& place(int card) const { return m_places[static_cast<std::size_t>(card)]; }
    int count(int hand) const { return m_counts[static_cast<std::size_t>(hand)]; }
    bool allThirteen() const;
    bool anyPlaced() const;

    // A card lies in the hand area when its left reaches the area; its row follows from
    // its middle.
    bool inHandArea(int left) const { return left >= m_g.handLeft; }
    int rowOf(int top) const;

    // Every card to its home place in the deck; counts 0.
    void clearHands();
    // The cards of a deal placed in their rows and arranged.
    ArrangedHands showBoard(const records::DealMasks& deal);
    // Sorts every row (spades, hearts, clubs, diamonds, each from the ace down), closes
    // up the deck and reads the hands.
    ArrangedHands arrange();

    // A click on a deck card sends it to `side` while that hand holds at most 13 cards;
    // true when it moved.
    bool click(int card, int side);
    // A card dragged from (startLeft, startTop) and let go at (left, top). True when the
    // hands changed (a card went into, out of or between hands).
    bool drop(int card, int startLeft, int startTop, int left, int top);
    // Moves a card while it is dragged (no rule applies until it is let go).
    void moveTo(int card, int left, int top);
    void bringToFront(int card);

    // Every deck card to a hand, each with a chance in proportion to the cards that
    // hand lacks.
    void dealRemaining(std::mt19937& random);
    // Every hand one seat on, clockwise (N to E, E to S, S to W, W to N) or back.
    void rotate(bool clockwise);
    void swapHands(int a, int b);

private:
    void home(int card);
    void toRow(int card, int hand, int left);

    EditorGeometry m_g;
    std::array<CardPlace, kCards> m_places{};
    std::array<int, 4> m_counts{};
    int m_nextZ = 0;
};

}  // namespace quorvel::handeditor
