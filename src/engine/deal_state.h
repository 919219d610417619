// The session's deals and the board being played: DealSatisfied, SessionDeals,
// DealConditions, BoardDeal and its working copy WorkDeal.
#pragma once

#include <array>
#include <cstdint>

#include "engine/encodings.h"

namespace quorvel::engine {

inline constexpr int kMaxBoards = 32;

// Values of DealSatisfied.
inline constexpr std::uint8_t kConditionsMet = 0;
inline constexpr std::uint8_t kConditionsNotMet = 1;  // the closest deal was kept
inline constexpr std::uint8_t kNotGenerated = 2;

// Up to 32 deals of a session with their vulnerability and dealer.
struct SessionDealSet {
    std::array<std::uint8_t, kMaxBoards> Vulnerability;
    std::array<std::uint8_t, kMaxBoards> Dealer;
    // [board][seat][suit] rank masks.
    std::array<std::array<std::array<RankMask, 4>, 4>, kMaxBoards> Deals;
    std::uint8_t SessionDealCount;
};

// One deal with its vulnerability (0 none, 1 North-South, 2 East-West, 3 both) and dealer.
struct BoardDealRecord {
    std::uint8_t Vulnerability;
    std::uint8_t Dealer;
    SuitSeatMasks Deal;  // [suit][seat]
};

// The restricted-deal conditions, as the dialog's two-digit edits hold them (0-99; nothing
// guarantees a natural range). Hands North 0, South 1, East 2, West 3; the [16] arrays are
// indexed suit x 4 + hand.
struct DealConditionRecord {
    std::array<std::uint8_t, 4> MinHCP, MaxHCP;
    std::array<std::uint8_t, 4> MinDP, MaxDP;
    std::array<std::uint8_t, 4> MinTP, MaxTP;
    std::array<std::uint8_t, 16> MinLen, MaxLen;
    std::array<std::uint8_t, 16> MinHonours, MaxHonours;
    std::uint8_t NsMinHCP, NsMaxHCP;
    std::uint8_t NsMinDP, NsMaxDP;
    std::uint8_t NsMinTP, NsMaxTP;
    std::array<std::uint8_t, 4> NsMinLen, NsMaxLen;
    std::array<std::uint8_t, 4> NsMinHonours, NsMaxHonours;
};

// The no-restriction values: every deal meets them.
DealConditionRecord openDealConditions();

struct DealState {
    // Per board: 0 conditions met, 1 not met, 2 not generated.
    std::array<std::uint8_t, kMaxBoards> DealSatisfied;
    SessionDealSet SessionDeals;
    DealConditionRecord DealConditions;
    // The board being played, and a working copy that the bidding and the samplers rewrite.
    BoardDealRecord BoardDeal;
    BoardDealRecord WorkDeal;
    // Card count of every [suit][seat] of WorkDeal, when DealToMasks wrote it.
    SuitSeatBytes WorkLength;
};

}  // namespace quorvel::engine
