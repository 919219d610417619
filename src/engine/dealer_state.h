// The random dealer: the seeds RSEED1 and RSEED2, DealRequest, the dealt hands and their
// evaluation.
#pragma once

#include <array>
#include <cstdint>

#include "engine/encodings.h"

namespace quorvel::engine {

// CardFlags bits of the deal request.
inline constexpr std::uint8_t kCardWithheld = 0x80;  // not dealt; bits 0-1 name its holder
inline constexpr std::uint8_t kCardMustGo = 0x04;    // must go to the seat in bits 0-1
constexpr std::uint8_t cardBarredFrom(int seat) {
    return static_cast<std::uint8_t>(8 << seat);
}

// What the caller wants of the next deal. Callers clear SuitClosed and CardFlags and then
// set what they know.
struct DealRequestRecord {
    std::uint8_t HandSize;  // cards per seat: 13, or fewer during the play
    SuitSeatBytes LenMin, LenMax;
    SeatBytes HCPMin, HCPMax;
    SuitSeatBytes SuitClosed;  // 1: the seat may receive no card of the suit
    std::array<std::array<std::uint8_t, 13>, 4> CardFlags;  // [suit][rank]
};

// What EvaluateDeal measures of the dealt hands.
struct DealEvaluation {
    SuitSeatBytes EvLen;      // cards dealt per [suit][hand]
    SuitSeatBytes EvHonours;  // its aces, kings, queens, jacks and tens
    SeatBytes EvHCP;          // less 1 per singleton king, queen or jack
    SeatBytes EvDP;           // void 5, singleton 3, doubleton 1 (not alone)
    SeatBytes EvAces, EvKings;
    SeatBytes EvTrumpKing, EvTrumpQueen;      // the trump suit's king, queen
    std::array<std::uint8_t, 4> EvSuitCount;  // cards dealt per suit over all hands
    SeatBytes EvSingletonHonours;
    // The opening-suit check of the samplers: 0, or 2 when the opener's sampled shape does
    // not fit the opening.
    std::uint8_t EvOpeningSuit;
};

struct DealerState {
    // The engine's random seeds: every random step of the engine uses them.
    std::uint16_t RSEED1;
    std::uint16_t RSEED2;

    DealRequestRecord DealRequest;
    // Per seat the cards in the order received; the first HandSize are meaningful.
    std::array<std::array<std::uint8_t, 13>, 4> DealtHands;
    // [suit][seat] masks relative to the cards not withheld (bit 0 the highest).
    SuitSeatMasks PackedDeal;

    // EvaluateDeal: its trump suit input (255 none) and its results.
    std::uint8_t EvTrumpSuit;
    DealEvaluation Evaluation;
};

}  // namespace quorvel::engine
