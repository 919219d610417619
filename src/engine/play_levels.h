// The play-level settings of the computer players: the search depth per trick and position
// (PlayMethodTable) and the sample counts and effort budgets of the current level
// (PlayParameters). Both are written only by SetPlayParameters, from constant tables with one
// entry per level 0 (double dummy) to 10.
#pragma once

#include <array>
#include <cstdint>

#include "platform/result.h"

namespace quorvel::engine {

inline constexpr int kMaxPlayLevel = 10;

// Fields in the order of the engine block; W = 16-bit words, B = bytes.
struct PlayParameters {
    std::uint8_t Level = 0;  // 0 = double dummy: no per-card statistics, no knowledge limits
    std::uint16_t BidSimCount = 0;
    std::uint16_t BidSearchDepth = 0;  // plus 1 in notrump, for the strain trick count
    std::uint16_t BidSampleTries = 0;
    std::uint16_t PlaySampleTries = 0;
    std::uint8_t EndgameThreshold = 0;  // tricks left at or below which the play is an endgame
    std::uint16_t LeadSamplesNT = 0;
    std::uint16_t Method1SamplesNT = 0;
    std::uint16_t Method2SamplesNT = 0;
    std::uint16_t Method3SamplesNT = 0;
    std::uint16_t Method4SamplesNT = 0;
    std::uint16_t EndgameSamplesNT = 0;
    std::uint16_t LeadSamplesSuit = 0;
    std::uint16_t Method1SamplesSuit = 0;
    std::uint16_t Method2SamplesSuit = 0;
    std::uint16_t Method3SamplesSuit = 0;
    std::uint16_t Method4SamplesSuit = 0;
    std::uint16_t EndgameSamplesSuit = 0;
    std::uint8_t DeepTrial = 0;
    std::uint16_t EffortNT = 0;
    std::uint16_t EndgameEffortNT = 0;
    std::uint16_t EffortSuit = 0;
    std::uint16_t EndgameEffortSuit = 0;
};

// Search depth (tricks searched card by card before the rest is estimated; also the sample
// method number) by TricksLeft (12 at trick 1, 0 at trick 13) and position in the trick
// (0 lead .. 3 fourth hand).
using MethodTable = std::array<std::array<std::uint8_t, 4>, 13>;

struct PlayMethodTable {
    MethodTable Suit{};
    MethodTable Notrump{};

    // The table of a strain: 0-3 a trump suit, 4 notrump.
    const MethodTable& forStrain(int strain) const { return strain == 4 ? Notrump : Suit; }
};

// The engine block's group of play-level settings.
struct PlayLevels {
    PlayMethodTable Methods;
    PlayParameters Parameters;
};

// Side 1 = declarer's side (declarer or dummy to play); any other value = the defenders.
inline constexpr int kDeclarerSide = 1;

// Fills `levels` for `level` and `side`. A level above 10 is refused before any table is
// read, and `levels` is left as it was.
Status SetPlayParameters(PlayLevels& levels, int level, int side);

// The same on the engine's own block (Engine.levels).
Status SetPlayParameters(int level, int side);

}  // namespace quorvel::engine
