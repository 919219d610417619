// The ranges of the bidding-information dialogs: which of the engine's range sets a box
// stands for, how a value is written into a box and read back from it, and the checks of
// the one-seat dialog. Points run 0-40 and lengths 0-13; a blank maximum is the engine's
// open maximum (40 points, 13 cards).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::options {

inline constexpr int kOpenPoints = 40;
inline constexpr int kOpenLength = 13;

// The engine's range sets as the dialogs name them: Certain (taken strictly when hidden
// hands are generated), Stated (what a person's call is said to show), Auction (what the
// engine inferred in the auction) and Play (what the card play works with; its maxima are
// the auction maxima).
enum class RangeSet { Certain, Stated, Auction, Play };

// One seat's ranges; suits in the order clubs, diamonds, hearts, spades. A Certain set has
// no total points.
struct SeatRanges {
    int hcpMin = 0, hcpMax = kOpenPoints;
    int tpMin = 0, tpMax = kOpenPoints;
    std::array<int, 4> lengthMin{0, 0, 0, 0};
    std::array<int, 4> lengthMax{13, 13, 13, 13};
    bool operator==(const SeatRanges&) const = default;
};

SeatRanges readSeatRanges(RangeSet set, int seat);
void writeSeatRanges(RangeSet set, int seat, const SeatRanges& ranges);

// The set a Probable box of the four-seat dialog edits: the play ranges in the play; in the
// auction the auction ranges of a computer seat (kind 0 or 3) and the stated ranges of a
// person's seat (1 or 2).
RangeSet probableSet(bool playPhase, int seatKind);

// Box texts: a points minimum with a leading blank below 10, a points maximum of 31 or
// more blank, a length minimum of 0 blank, a length maximum of 13 or more blank.
enum class BoxKind { PointsMin, PointsMax, LengthMin, LengthMax };
std::string boxText(BoxKind kind, int value);

// A box read back: its value (a blank box gives 0 for a minimum, the open maximum for a
// maximum), or why it cannot be stored.
struct BoxValue {
    enum Status { Ok, NotANumber, OutOfRange } status = Ok;
    int value = 0;
};
BoxValue readBox(BoxKind kind, std::string_view text);

// The checks of the one-seat dialog, in their order: every range ordered (certain HCP,
// probable HCP, probable TP, then per suit the certain and the probable range), then every
// probable range inside its certain range (TP has no certain range). Nothing when both
// hold, else the message for the user.
std::optional<std::string> checkOneSeatRanges(const SeatRanges& certain,
                                              const SeatRanges& stated);

// The Blackwood facts of the engine as the Blackwood condition dialog shows them: 255 for
// "no condition" and for "no key-card Blackwood" in the agreed suit.
struct BlackwoodFacts {
    std::array<int, 4> aces{};
    std::array<int, 4> keyCards1{};
    std::array<int, 4> keyCards2{};
    int agreedSuit = 255;  // 0-3 clubs to spades, 4 unknown, 255 none
};
BlackwoodFacts readBlackwoodFacts();
// Stores the facts and forgets every seat's trump-queen answer; `stopNextAnswer` makes the
// engine leave the next answer to Blackwood or Gerber uninterpreted.
void writeBlackwoodFacts(const BlackwoodFacts& facts, bool stopNextAnswer);

}  // namespace quorvel::options
