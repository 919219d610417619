// The random dealer: deals the cards of DealRequest from the seeds RSEED1 and RSEED2,
// steering every card toward a seat that keeps all the wanted ranges reachable, and the
// small companions that turn the dealt hands into masks and texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "engine/encodings.h"

namespace quorvel::engine {

// RSEED1 and RSEED2 back to SeedStart1 and SeedStart2.
void ResetSeeds();

// Deals DealRequest into DealtHands and advances the seeds by 104 steps.
void RandomDealer();

// The packed deal [suit][seat]: bit i the (i+1)-th highest card not withheld by CardFlags.
void PackDeal();

// WorkDeal as absolute masks: withheld cards to their holder, dealt cards to their seat;
// their lengths into WorkLength.
void DealToMasks();

// Hand texts [suit][seat] of 14 characters, the cards from the highest down ("-" a void,
// the ten "T" when the T-10 option is 1, else "10"), blank-padded. The masks are relative to
// the suit's in-play mask: bit i stands for its (i+1)-th card.
using SuitSeatTexts = std::array<std::array<std::string, 4>, 4>;
void MasksToHandStrings(SuitSeatTexts& texts, const SuitSeatMasks& masks,
                        const std::array<RankMask, 4>& inPlay);

// One step of the dealer's generator, x -> x * 48828125 + 1 (mod 2^32).
constexpr std::uint32_t nextRandom(std::uint32_t x) {
    return x * 48828125u + 1u;
}

}  // namespace quorvel::engine
