// Where the cards of one hand lie on the table: the row layout (hands running across at
// the bottom and top, down at the left and right), the side layout of face-up left and
// right hands (one row per suit) and the compact layout (rank characters on a hand panel),
// together with the keyboard-cursor cursorSlots of the face-up cards. Pure geometry: the window
// only moves the card pictures where this says.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::table {

// One hand's four suit texts, clubs to spades, as the game state keeps them.
using SuitTexts = std::array<std::string_view, 4>;

// The ranks (0 ace .. 12 two) of a suit text in its order; "10" counts once, "-" and
// anything after the first blank are no cards.
std::vector<int> ranksOfSuitText(std::string_view text);

struct HandView {
    int screenClass = 0;
    int position = 0;  // 0 bottom, 1 left, 2 top, 3 right
    bool faceDown = false;
    bool compact = false;  // CardDisplayType 1
    bool inPlay = false;   // GamePhase Play
    int trumpStrain = 4;   // 0 clubs .. 3 spades, 4 notrump
    bool isDeclarer = false;
    bool isDummy = false;
    int cardSelectMarkOption = 0;  // the development option k of the cursor offsets
    int panelLeft = 0;             // compact: the hand panel of the position
    int panelTop = 0;
};

struct PlacedCard {
    int card = 0;  // suit * 13 + rank
    int left = 0;
    int top = 0;
    bool operator==(const PlacedCard&) const = default;
};

struct CardSlot {
    int left = 0;  // where the keyboard cursor stands for the card
    int top = 0;
    int suit = 4;      // 4 = empty slot
    std::string code;  // the card's CardCode, the ten as "10"
    bool operator==(const CardSlot&) const = default;
};

struct HandPlacement {
    std::vector<PlacedCard> cards;  // in drawing order
    std::array<CardSlot, 13>
        cursorSlots{};      // face-up cards in display order, then empty cursorSlots
    bool sideways = false;  // face-down cards at the left and right
};

HandPlacement placeHand(const HandView& view, const SuitTexts& suits);

// The suit order of a hand, top to bottom or left to right (S, H, C, D turned).
std::array<int, 4> rowLayoutSuitOrder(const HandView& view);
std::array<int, 4> sideLayoutSuitOrder(const HandView& view);

// Card picture sizes the layout assumes: upright width (short side) and height (long side).
struct CardSize {
    int shortSide;
    int longSide;
};
CardSize cardPictureSize(int screenClass);

}  // namespace quorvel::table
