// What the engine has inferred about each seat from the auction: SeatInference and the
// other inference state. Lengths are [suit][seat], points [seat]; points run 0-40 and
// lengths 0-13, with 40 and 13 meaning no maximum and 255 an unknown fact.
#pragma once

#include <cstdint>

#include "engine/encodings.h"

namespace quorvel::engine {

inline constexpr std::uint8_t kUnknown = 255;
inline constexpr std::uint8_t kNoGameStrain = 7;

// Seat, strain and level of the opening bid (seat 4 = no opening yet).
struct OpeningBidRecord {
    std::uint8_t Seat;
    std::uint8_t Strain;
    std::uint8_t Level;
};

struct SeatInferenceRecord {
    // Working ranges: narrowed call by call; the basis of fit computations.
    SuitSeatBytes WLenMin, WLenMax;
    SuitSeatBytes FitBids;
    SuitSeatBytes LenMinBefore;  // WLenMin before the current call was read
    SeatBytes WHcpMin, WHcpMax;
    SeatBytes WTpMin, WTpMax;
    SeatBytes WDpMin, WDpMax;
    // Ace-asking facts.
    SeatBytes AcesShown, KingsShown;
    SeatBytes KeyCardsLow, KeyCardsHigh;  // the two possible key-card counts
    std::uint8_t AgreedSuit;
    SeatBytes TrumpQueen;  // 0 no, 1 the trump queen, 255 unknown
    OpeningBidRecord OpeningBid;
    // Shown ranges: the union over all rules of the calls, ILL rules included.
    SuitSeatBytes SLenMin, SLenMax;
    SeatBytes HcpFloor, TpFloor;  // the highest minimum any call has shown
    // The "Certain" and "Probable" columns; the probable values are also the ones set by
    // hand.
    SuitSeatBytes CLenMin, CLenMax;
    SeatBytes CHcpMin, CHcpMax;
    SuitSeatBytes PLenMin, PLenMax;
    SeatBytes PHcpMin, PHcpMax, PTpMin, PTpMax;
};

struct SeatInferenceState {
    SeatInferenceRecord SeatInference;
    // 1 once a seat was credited with extra values by a natural bid.
    SeatBytes ExtraCredited;
    // 1 for a strain that was cue-bid.
    SeatBytes StrainMarked;
    // Per side the strain of its first bid at level 4 or more (7 = none).
    std::array<std::uint8_t, 2> FirstGameStrain;
    // Per seat 1 after an ace-count reply, 2 after a king-count reply.
    SeatBytes ReplyMark;
    // Set by a six-level key-card answer.
    std::uint8_t VoidAnswer;
};

// Every field of SeatInference to its initial value, and the other inference state that
// a new auction resets.
void ResetSeatInference();

// The per-call update for the call at position CallCount, made by SeatToCall.
void UpdateSeatInference();

// At the end of an auction: widens the human seats' shown ranges for the play.
void WidenHumanRanges();

// Whether the last call of the auction showed a new suit (four cards of a suit neither the
// caller nor partner had shown three of before it), read from the ranges as it left them.
bool LastCallShowedNewSuit();

}  // namespace quorvel::engine
