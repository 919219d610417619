// Hand layouts by screen class.
#include "table/hand_layout.h"

#include <algorithm>

#include "state/code_tables.h"

namespace quorvel::table {

namespace {

// Suit indices, clubs 0 to spades 3, in the same order as SuitTexts.
constexpr int kSpades = 3, kHearts = 2, kDiamonds = 1, kClubs = 0;

// Pixel values for one screen class. longSide and shortSide are the card picture size, which
// cardPictureSize returns. The steps are the distances between neighbouring cards.
struct RowValues {
    int margin, gap, longSide, shortSide, markOffset;
    int downAcross, downDown;  // steps face down
    int upAcross, upDown;      // steps face up
    int suitGap;               // face up
};
// Indexed by HandView::screenClass.
const RowValues kRow[4] = {
    {2, 2, 85, 59, 4, 18, 14, 16, 12, 8},
    {3, 3, 85, 59, 7, 30, 23, 26, 19, 16},
    {3, 3, 103, 71, 10, 35, 30, 30, 25, 20},
    {3, 5, 145, 95, 14, 47, 42, 39, 34, 32},
};

// Cards in a row are wideStep apart while the longest suit has at most wideUpTo cards; longer
// suits share spread. Example: class 1 with 6 cards gives 130/6 = 21.
struct SideValues {
    int leftX, rightX, firstRowY, rowStep, wideStep, wideUpTo, spread;
};
const SideValues kSide[4] = {
    {3, 422, 99, 78, 26, 4, 130},  // class 0 never uses it; kept like class 1
    {3, 422, 99, 78, 26, 4, 130},
    {3, 493, 117, 104, 31, 4, 156},
    {3, 649, 160, 147, 38, 6, 231},
};

struct CompactValues {
    int dy, rowStep;
    std::array<int, 5> dx;  // m >= 13, 12, 11, 10, <= 9
    std::array<int, 5> step;
    int cursorDrop;
};
// Example: class 2 with a longest suit of 11 uses column 2, so dx is 23 and the step is 19.
const CompactValues kCompact[4] = {
    {9, 24, {13, 13, 15, 17, 17}, {11, 12, 13, 14, 16}, 17},
    {10, 27, {17, 20, 21, 22, 22}, {14, 15, 16, 18, 20}, 19},
    {11, 31, {19, 22, 23, 25, 25}, {17, 18, 19, 21, 23}, 22},
    {14, 38, {33, 33, 33, 33, 33}, {23, 25, 27, 27, 27}, 26},
};

// In the play with a suit contract, the trump suit orders the hand; otherwise spades does.
int keySuit(const HandView& view) {
    return view.inPlay && view.trumpStrain < 4 ? view.trumpStrain : kSpades;
}

// The cycle S, H, C, D turned so that `first` leads it, or so that it comes last.
std::array<int, 4> turnedCycle(int suit, bool suitFirst) {
    // Assumes suit is 0..3. Example: hearts with suitFirst false starts after hearts, giving C, D,
    // S, H.
    static const int cycle[4] = {kSpades, kHearts, kClubs, kDiamonds};
    int at = 0;
    while (cycle[at] != suit) ++at;
    const int start = suitFirst ? at : (at + 1) % 4;
    return {cycle[start], cycle[(start + 1) % 4], cycle[(start + 2) % 4], cycle[(start + 3) % 4]};
}

std::string slotCode(int suit, int rank) {
    return std::string(state::cardCode(suit, rank, 2));
}

// Fills the cursor slots in display order and drops anything past 13. Unused slots keep suit 4
// (empty).
void addSlot(HandPlacement& placement, int& used, int left, int top, int suit, int rank) {
    if (used >= 13) return;
    placement.cursorSlots[used++] = CardSlot{left, top, suit, slotCode(suit, rank)};
}

HandPlacement rowLayout(const HandView& view, const std::array<std::vector<int>, 4>& ranks) {
    const RowValues& v = kRow[view.screenClass];
    HandPlacement placement;
    const bool across = view.position == 0 || view.position == 2;
    placement.sideways = !across && view.faceDown;
    const int stepAcross = view.faceDown ? v.downAcross : v.upAcross;
    const int stepDown = view.faceDown ? v.downDown : v.upDown;
    const int suitGap = view.faceDown ? 0 : v.suitGap;
    const int inner = v.margin + v.longSide + v.gap;
    int x = 0, y = 0;
    switch (view.position) {
        case 0:
            x = inner;
            // The bottom hand lies below a full 13-card left or right column. Class 0 face up
            // gives 89+59+144+24+2 = 318.
            y = inner + v.shortSide + 12 * stepDown + 3 * suitGap + v.gap;
            break;
        case 1:
            x = v.margin;
            y = inner;
            break;
        case 2:
            x = inner;
            y = v.margin;
            break;
        default:
            x = inner + v.shortSide + 12 * stepAcross + 3 * suitGap + v.gap;
            y = inner;
            break;
    }
    int n = 0;
    for (const auto& suit : ranks) n += static_cast<int>(suit.size());
    int step = across ? stepAcross : stepDown;
    // Example: 9 cards with step 16 gives shift (64-36)/2 = 14 and step 20.
    if (view.inPlay) {
        // Centre a shorter hand and open its cards up a little.
        const int shift = ((13 - n) * step - (13 - n) * n) / 2;
        (across ? x : y) += shift;
        step += 13 - n;
    }
    // Face-down hands always lie S, H, C, D, and they get no suit gaps and no cursor slots.
    const auto order = view.faceDown ? std::array<int, 4>{kSpades, kHearts, kClubs, kDiamonds}
                                     : rowLayoutSuitOrder(view);
    int used = 0;
    for (int suit : order) {
        for (int rank : ranks[suit]) {
            placement.cards.push_back({suit * 13 + rank, x, y});
            if (!view.faceDown) {
                const int k = view.cardSelectMarkOption;
                switch (view.position) {
                    case 0:
                        // Each unit of the option k moves the bottom and top marks 6 pixels left;
                        // for the bottom hand it also moves the mark 2 pixels down.
                        addSlot(placement, used, x + v.markOffset - 6 * k, y + 2 * k - 10, suit,
                                rank);
                        break;
                    case 2:
                        addSlot(placement, used, x + v.markOffset - 6 * k, y + v.longSide + 1, suit,
                                rank);
                        break;
                    case 1:
                        addSlot(placement, used, x + v.longSide + 1, y + v.markOffset, suit, rank);
                        break;
                    default:
                        addSlot(placement, used, x - 10, y + v.markOffset, suit, rank);
                        break;
                }
            }
            (across ? x : y) += step;
        }
        (across ? x : y) += suitGap;
    }
    return placement;
}

// One row per suit, rowStep apart. The left hand starts at leftX and the right hand at rightX.
// Every card gets a cursor slot one pixel in from its corner.
HandPlacement sideLayout(const HandView& view, const std::array<std::vector<int>, 4>& ranks) {
    const SideValues& v = kSide[view.screenClass];
    HandPlacement placement;
    std::size_t longest = 0;
    for (const auto& suit : ranks) longest = std::max(longest, suit.size());
    const int m = static_cast<int>(longest);
    const int step = m <= v.wideUpTo ? v.wideStep : v.spread / m;
    const int left = view.position == 1 ? v.leftX : v.rightX;
    int used = 0;
    int y = v.firstRowY;
    for (int suit : sideLayoutSuitOrder(view)) {
        int x = left;
        for (int rank : ranks[suit]) {
            placement.cards.push_back({suit * 13 + rank, x, y});
            addSlot(placement, used, x + 1, y + 1, suit, rank);
            x += step;
        }
        y += v.rowStep;
    }
    return placement;
}

HandPlacement compactLayout(const HandView& view, const std::array<std::vector<int>, 4>& ranks) {
    const CompactValues& v = kCompact[view.screenClass];
    HandPlacement placement;
    std::size_t longest = 0;
    for (const auto& suit : ranks) longest = std::max(longest, suit.size());
    // Column 0 for a 13-card suit, 13 minus the length for 10 to 12 cards (12 gives 1, 10 gives
    // 3), else 4. The suit order is fixed at S, H, D, C here.
    const int column = longest >= 13 ? 0 : longest >= 10 ? 13 - static_cast<int>(longest) : 4;
    int used = 0;
    int y = view.panelTop + v.dy;
    for (int suit : {kSpades, kHearts, kDiamonds, kClubs}) {
        int x = view.panelLeft + v.dx[column];
        for (int rank : ranks[suit]) {
            placement.cards.push_back({suit * 13 + rank, x, y});
            addSlot(placement, used, x, y + v.cursorDrop, suit, rank);
            x += v.step[column];
        }
        y += v.rowStep;
    }
    return placement;
}

}  // namespace

// Reading stops at the first blank. A '1' becomes T and the following '0' is not a rank, so "AQ10"
// gives 0, 2, 4; "-" is skipped.
std::vector<int> ranksOfSuitText(std::string_view text) {
    static constexpr std::string_view kRanks = "AKQJT98765432";
    std::vector<int> ranks;
    for (char c : text) {
        if (c == ' ') break;
        if (c == '1') c = 'T';  // "10": the "0" that follows is no card
        const auto at = kRanks.find(c);
        if (at != std::string_view::npos) ranks.push_back(static_cast<int>(at));
    }
    return ranks;
}

std::array<int, 4> rowLayoutSuitOrder(const HandView& view) {
    if (!view.inPlay || view.faceDown) return {kSpades, kHearts, kClubs, kDiamonds};
    // The key suit leads for dummy at the top or right and for declarer at the bottom or left, and
    // comes last otherwise. Example: declarer at the bottom with hearts trumps lies H, C, D, S.
    const bool first = (view.isDummy && (view.position == 2 || view.position == 3)) ||
                       (view.isDeclarer && (view.position == 0 || view.position == 1));
    return turnedCycle(keySuit(view), first);
}

std::array<int, 4> sideLayoutSuitOrder(const HandView& view) {
    // The right hand leads with the key suit and the left hand ends with it, also outside the
    // play, where spades is the key suit.
    return turnedCycle(keySuit(view), view.position == 3);
}

HandPlacement placeHand(const HandView& view, const SuitTexts& suits) {
    std::array<std::vector<int>, 4> ranks;
    for (int suit = 0; suit < 4; ++suit) ranks[suit] = ranksOfSuitText(suits[suit]);
    // Compact is used only for face-up hands. Face-down hands, top and bottom hands, and every
    // hand in class 0 use the row layout. The side layout is left only for face-up left and right
    // hands in classes 1 to 3.
    if (view.compact && !view.faceDown) return compactLayout(view, ranks);
    const bool across = view.position == 0 || view.position == 2;
    if (view.faceDown || across || view.screenClass == 0) return rowLayout(view, ranks);
    return sideLayout(view, ranks);
}

CardSize cardPictureSize(int screenClass) {
    // Width is the short side and height the long side, both from the row values of the class.
    const RowValues& v = kRow[screenClass];
    return {v.shortSide, v.longSide};
}

}  // namespace quorvel::table
