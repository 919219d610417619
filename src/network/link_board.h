// The board of a table-manager link or the robot pipe: only this program's hand and,
// after the opening lead, dummy's are told; the hidden hands are filled with the unseen
// cards in a fixed order so that the engine has a whole deal, and corrected whenever a
// hidden seat plays a card the filler gave another seat. At the end of the board the deal
// is rebuilt from who played what.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/result.h"

namespace quorvel::network {

// LinkCardOwner values.
inline constexpr int kOwnerUnseen = 9;
inline constexpr int kOwnerOwnHand = 4;
inline constexpr int kOwnerDummy = 5;
inline constexpr int kOwnerTaken = 8;  // only during a fill

// [suit clubs..spades][rank ace..two]: 0-3 played by that seat, or one of the above.
extern std::array<std::array<int, 13>, 4> LinkCardOwner;

// The cards of a hand text (suit letters C, D, H, S switch the suit, clubs first; rank
// letters A K Q J T 9 .. 2 name cards; everything else is skipped), as [suit] rank masks
// (bit 0 the ace). Fails unless they are 13 distinct cards.
struct ParsedHand {
    bool ok = false;
    std::array<std::uint16_t, 4> masks{};
    std::string error;
};
ParsedHand parseHandText(std::string_view cards);

// Table Manager and One Hand Manager: the "BOARD NUMBER" line, CR LF, and the line with
// this program's cards (upper case). False (nothing changed) when the cards are not 13
// distinct cards.
bool ParseBoardLines(std::string_view text);
// The "DUMMY'S CARDS" line; an error saying why (nothing changed) when the cards are not a
// hand that dummy can hold.
Status ParseDummyLine(std::string_view text);
// Robot pipe: a new board from the texts of SETVULN, SETDEALER and SETHAND.
bool SetPipeBoard(std::string_view vulnerability, std::string_view dealer, std::string_view hand);
// Robot pipe: dummy's cards during the play; an error as for ParseDummyLine.
Status ParsePipeHand(std::string_view hand);

// The cards of this program's seat (auction) or dummy (play) into the working hands and
// the engine's deal; an error saying why when they are not acceptable (logged in QVNet.Log).
Status ParseLinkHand(std::string_view cards);
void FillHiddenHands();
// A replay of the play: this program's cards (those it played among them) are its hand
// again, every other card is unseen, and the hidden hands are filled anew; the dealt
// hands become the refilled ones.
void ReplayLinkHands();
// Whether this program knows the seat's cards: its own hand, and dummy's in the play once
// told. It never chooses a card for any other seat.
bool LinkHandKnown(int seat);
// The current card was received for the next seat to play: it moves into that seat's
// hand if the filler gave it to another hidden seat. A card that cannot be the seat's (one
// played already, one of a hand this program knows that is not the seat's, one that a
// known hand of the seat does not hold, or a known hand's card of another suit while it
// holds the suit led) is refused with the card, the seat and why (logged in QVNet.Log),
// and nothing changes.
Status MoveLinkCard();

// The printed board number of a "BOARD NUMBER" line: characters 14 and 15 (1-based), or 14
// alone when 15 is "." or a blank; 0 when not a number.
int printedBoardNumber(std::string_view line);

}  // namespace quorvel::network
