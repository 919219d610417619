/*
 * Keeps the hand editor's card table as pure geometry: each card is a CardPlace in window pixels
 * with a stacking order, and four counts hold how many cards each seat has. The moves (click,
 * drop, deal, rotate, swap) change places and counts, and arrange then reads every card's place
 * back into a deal while re-laying rows and deck in sorted order. A card belongs to a hand only
 * through its place: its left at or past handLeft, its row taken from the middle of its height.
 * Every move must therefore keep counts and places in step.
 */
#include "handeditor/card_layout.h"

#include <algorithm>

namespace quorvel::handeditor {

namespace {

// Seat codes for rows and counts, in the same order as the geometry's rowTop and rowBottom.
constexpr int kNorth = 0, kSouth = 1, kEast = 2, kWest = 3;

// The order in which rows and the deck are laid out: spades, hearts, clubs, diamonds,
// so that black and red alternate along a hand.
constexpr std::array<int, 4> kLayoutSuits = {3, 2, 0, 1};

// Holds modes 0, 1 and 3 in that order, each entry in EditorGeometry field order.
const std::array<EditorGeometry, 3> kGeometries = {{
    {0, 624, 422, 4, 284, 151, 418, 321, 619, {60, 150, 240, 330}, {148, 238, 328, 418}, 18, 18,
     59, 30, 43},
    {1, 760, 494, 4, 356, 151, 490, 393, 755, {60, 168, 276, 384}, {166, 274, 382, 490}, 22, 23,
     77, 36, 52},
    {3, 962, 664, 4, 452, 170, 659, 492, 957, {60, 210, 360, 510}, {208, 358, 508, 658}, 28, 29,
     113, 48, 73},
}};

constexpr int suitOf(int card) {
    return card / 13;
}
constexpr int rankOf(int card) {
    return card % 13;
}
// Deck row 0 holds the spades, row 3 the clubs.
constexpr int deckRowOf(int suit) {
    return 3 - suit;
}

}  // namespace

const EditorGeometry& geometryOf(int mode) {
    // Any mode other than 1 or 3 falls back to the mode 0 geometry.
    if (mode == 3) return kGeometries[2];
    if (mode == 1) return kGeometries[1];
    return kGeometries[0];
}

int windowModeFor(int desktopWidth, int desktopHeight, int screenSizeMax) {
    if (desktopWidth >= 1279 && desktopHeight >= 1023 && screenSizeMax >= 3) return 3;
    if (desktopWidth >= 799 && desktopHeight >= 599 && screenSizeMax >= 1) return 1;
    return 0;
}

CardTable::CardTable(const EditorGeometry& geometry) : m_g(geometry) {
    clearHands();
}

bool CardTable::allThirteen() const {
    return std::all_of(m_counts.begin(), m_counts.end(), [](int c) { return c == 13; });
}

bool CardTable::anyPlaced() const {
    return std::any_of(m_counts.begin(), m_counts.end(), [](int c) { return c != 0; });
}

int CardTable::rowOf(int top) const {
    const int middle = top + m_g.halfHeight;
    // The first row whose bottom (plus 2) lies below the card's middle wins. In mode 0 a top of
    // 200 has its middle at 243, past South's 240 but under East's 330, so the card is in East.
    // Anything lower is West.
    for (int hand = kNorth; hand < kWest; ++hand) {
        if (middle < m_g.rowBottom[static_cast<std::size_t>(hand)] + 2) return hand;
    }
    return kWest;
}

void CardTable::bringToFront(int card) {
    // z only grows, so the card raised last lies above every other.
    m_places[static_cast<std::size_t>(card)].z = ++m_nextZ;
}

void CardTable::moveTo(int card, int left, int top) {
    CardPlace& p = m_places[static_cast<std::size_t>(card)];
    p.left = left;
    p.top = top;
}

void CardTable::home(int card) {
    // The column comes from the rank and the row from the suit: in mode 0 the ace of spades goes
    // to (7, 154).
    moveTo(card, m_g.deckLeft + rankOf(card) * m_g.deckStep + 3,
           m_g.deckTop + deckRowOf(suitOf(card)) * m_g.deckRowStep + 3);
    bringToFront(card);
}

void CardTable::toRow(int card, int hand, int left) {
    moveTo(card, left, m_g.rowTop[static_cast<std::size_t>(hand)] + 2);
}

void CardTable::clearHands() {
    m_counts = {};
    for (const int suit : kLayoutSuits) {
        for (int rank = 0; rank < 13; ++rank) home(cardIndex(suit, rank));
    }
    // Each deck row overlaps the one above it, so the clubs (the last row) go on top.
    for (int rank = 0; rank < 13; ++rank) bringToFront(cardIndex(0, rank));
}

ArrangedHands CardTable::showBoard(const records::DealMasks& deal) {
    clearHands();
    for (int hand = kNorth; hand <= kWest; ++hand) {
        for (int suit = 0; suit < 4; ++suit) {
            const records::RankMask mask =
                deal[static_cast<std::size_t>(hand)][static_cast<std::size_t>(suit)];
            for (int rank = 0; rank < 13; ++rank) {
                // Every card starts at the row's first position, and arrange spreads them out.
                if (mask & (1u << rank)) toRow(cardIndex(suit, rank), hand, m_g.handLeft + 3);
            }
        }
        // The count is set to 13 without counting mask bits, so the deal is taken as complete.
        m_counts[static_cast<std::size_t>(hand)] = 13;
    }
    return arrange();
}

ArrangedHands CardTable::arrange() {
    ArrangedHands hands;
    std::array<int, 4> position{};
    constexpr int kPoints[4] = {4, 3, 2, 1};
    // Suits go in layout order and ranks from the ace down, so each row's position counter yields
    // the sorted hand. A North with the ace and king of spades and the queen of hearts has them at
    // positions 0, 1 and 2, for 9 high-card points.
    for (const int suit : kLayoutSuits) {
        int deckColumn = 0;
        for (int rank = 0; rank < 13; ++rank) {
            const int card = cardIndex(suit, rank);
            const CardPlace& p = place(card);
            if (inHandArea(p.left)) {
                const int hand = rowOf(p.top);
                const std::size_t h = static_cast<std::size_t>(hand);
                // The top is kept, so the card stays in the row that rowOf read.
                moveTo(card, m_g.handLeft + 3 + position[h]++ * m_g.handStep, p.top);
                hands.deal[h][static_cast<std::size_t>(suit)] |=
                    static_cast<records::RankMask>(1u << rank);
                // Ranks 0-3 are ace to jack, worth 4, 3, 2 and 1.
                if (rank < 4) hands.highCardPoints[h] += kPoints[rank];
            } else {
                // Deck cards close up to the left of their suit's row.
                moveTo(card, m_g.deckLeft + deckColumn++ * m_g.deckStep + 3,
                       m_g.deckTop + deckRowOf(suit) * m_g.deckRowStep + 3);
            }
            bringToFront(card);
        }
    }
    for (int rank = 0; rank < 13; ++rank) {
        const int club = cardIndex(0, rank);
        if (!inHandArea(place(club).left)) bringToFront(club);
    }
    // complete follows the counts, not the masks.
    hands.complete = allThirteen();
    return hands;
}

bool CardTable::click(int card, int side) {
    // Any card at or past the deck's right edge is taken as already in a hand.
    if (place(card).left >= m_g.deckRight) return false;  // a card in a hand
    int& count = m_counts[static_cast<std::size_t>(side)];
    if (count > 13) return false;
    toRow(card, side, m_g.handLeft + 3 + count * m_g.handStep);
    bringToFront(card);
    ++count;
    return true;
}

bool CardTable::drop(int card, int startLeft, int startTop, int left, int top) {
    const int w = m_g.halfWidth, h = m_g.halfHeight;
    const bool fromHand = inHandArea(startLeft);
    // origin is read from the start even for a deck card, but it is used only when the card came
    // from a hand.
    const int origin = rowOf(startTop);
    // A drop counts as in the hands when the card's middle reaches handLeft and its top is above
    // West's bottom. left is then clamped so the card stays within the hand area.
    if (left + w >= m_g.handLeft && top < m_g.rowBottom[kWest]) {
        left = std::max(left, m_g.handLeft + 3);
        if (left + 2 * w - 2 > m_g.handRight - 3) left = m_g.handRight - 2 * w - 1;
        const int target = rowOf(top);
        int& targetCount = m_counts[static_cast<std::size_t>(target)];
        if (targetCount > 13) {
            // When the target row is full, a card moved within that row stays at its new left, and
            // any other card goes back to where the drag began.
            if (fromHand && origin == target) {
                toRow(card, target, left);
            } else {
                moveTo(card, startLeft, startTop);
            }
            return false;
        }
        toRow(card, target, left);
        ++targetCount;
        // A deck card entering a hand always changes the hands. For a hand card the origin count
        // drops, so a move within one row nets zero and returns false.
        if (!fromHand) return true;
        --m_counts[static_cast<std::size_t>(origin)];
        return origin != target;
    }
    // Dropped in the deck, the card is clamped inside the deck's borders, and only a card taken
    // out of a hand changes the counts.
    if (left + w < m_g.deckRight && top + 2 * h - 2 >= m_g.deckTop) {
        left = std::max(left, m_g.deckLeft + 3);
        if (left + 2 * w - 2 > m_g.deckRight - 3) left = m_g.deckRight - 2 * w - 1;
        top = std::max(top, m_g.deckTop + 3);
        if (top + 2 * h - 2 > m_g.deckBottom - 3) top = m_g.deckBottom - 2 * h - 1;
        moveTo(card, left, top);
        if (!fromHand) return false;
        --m_counts[static_cast<std::size_t>(origin)];
        return true;
    }
    // Let go anywhere else, the card returns to its start.
    moveTo(card, startLeft, startTop);
    return false;
}

void CardTable::dealRemaining(std::mt19937& random) {
    for (int card = 0; card < kCards; ++card) {
        if (inHandArea(place(card).left)) continue;
        std::array<int, 4> missing{};
        int total = 0;
        // The missing counts are recomputed for each card, so the odds shift as hands fill, and
        // dealing stops once no hand lacks a card.
        for (std::size_t hand = 0; hand < 4; ++hand) {
            missing[hand] = std::max(0, 13 - m_counts[hand]);
            total += missing[hand];
        }
        if (total == 0) return;
        // Makes a weighted pick: with missing {0, 3, 1, 0}, r = 3 lands on South and r = 4 on
        // East.
        int r = std::uniform_int_distribution<int>(1, total)(random);
        int hand = 0;
        while (r > missing[static_cast<std::size_t>(hand)]) r -= missing[static_cast<std::size_t>(hand++)];
        // Dealt cards all go to one spot in the row, and arrange sorts them later.
        toRow(card, hand, m_g.handLeft + 21);
        ++m_counts[static_cast<std::size_t>(hand)];
    }
}

void CardTable::rotate(bool clockwise) {
    // The seat each hand moves to.
    const std::array<int, 4> next = clockwise ? std::array<int, 4>{kEast, kWest, kSouth, kNorth}
                                              : std::array<int, 4>{kWest, kEast, kNorth, kSouth};
    for (int card = 0; card < kCards; ++card) {
        const CardPlace& p = place(card);
        // Cards keep their left and only change row, and the counts follow the same mapping below.
        if (inHandArea(p.left)) toRow(card, next[static_cast<std::size_t>(rowOf(p.top))], p.left);
    }
    std::array<int, 4> counts{};
    for (std::size_t hand = 0; hand < 4; ++hand) {
        counts[static_cast<std::size_t>(next[hand])] = m_counts[hand];
    }
    m_counts = counts;
}

void CardTable::swapHands(int a, int b) {
    for (int card = 0; card < kCards; ++card) {
        const CardPlace& p = place(card);
        if (!inHandArea(p.left)) continue;
        const int row = rowOf(p.top);
        // Both tests use the row read before the move, so a card sent from a to b is not sent
        // back.
        if (row == a) toRow(card, b, p.left);
        if (row == b) toRow(card, a, p.left);
    }
    std::swap(m_counts[static_cast<std::size_t>(a)], m_counts[static_cast<std::size_t>(b)]);
}

}  // namespace quorvel::handeditor
