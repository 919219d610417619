// SetPlayParameters: the constant per-level tables of search depths, sample counts and effort
// budgets, and their copy into the engine block.
#include "engine/play_levels.h"

#include <string>
#include <string_view>

#include "engine/engine_state.h"

namespace quorvel::engine {
namespace {

constexpr int kLevels = kMaxPlayLevel + 1;

// A depth pattern written as 13 groups of four digits, TricksLeft 0 first; each group gives
// the depths of positions 0 to 3 in the trick.
constexpr MethodTable parsePattern(std::string_view text) {
    // Digits fill cells in reading order, so cell/4 is the TricksLeft row and cell%4 the position;
    // spaces are skipped, and any cell not reached stays 0.
    MethodTable table{};
    int cell = 0;
    for (char c : text) {
        if (c >= '0' && c <= '9') {
            // For example, the 49th digit (cell 48) lands in row 12, position 0, so the trailing
            // "1222" of pattern 2 gives the opening lead depth 1 and the other three positions
            // depth 2.
            table[cell / 4][cell % 4] = static_cast<std::uint8_t>(c - '0');
            ++cell;
        }
    }
    return table;
}

// Every pattern searches the last six tricks to the end.
constexpr std::array<MethodTable, 9> kPatterns = {
    MethodTable{},  // unused: patterns are numbered from 1
    parsePattern("1111 2222 3333 4444 5555 6666 1111 1111 1111 1111 1111 1111 1111"),
    parsePattern("1111 2222 3333 4444 5555 6666 2222 2222 2222 2222 2222 2222 1222"),
    parsePattern("1111 2222 3333 4444 5555 6666 7777 2222 2222 2222 2222 2222 2222"),
    parsePattern("1111 2222 3333 4444 5555 6666 7777 3333 3333 3333 3333 3333 2333"),
    parsePattern("1111 2222 3333 4444 5555 6666 7777 8888 2222 2222 2222 2222 2222"),
    parsePattern("1111 2222 3333 4444 5555 6666 7777 8888 3333 3333 3333 3333 2333"),
    parsePattern("1111 2222 3333 4444 5555 6666 7777 8888 3333 3333 3333 3333 3333"),
    parsePattern("1111 2222 3333 4444 5555 6666 7777 8888 4444 4444 4444 4444 3444"),
};

using LevelBytes = std::array<std::uint8_t, kLevels>;
using LevelWords = std::array<std::uint16_t, kLevels>;

// Each entry is an index into kPatterns. Level 0 takes pattern 8, the deepest, on both sides;
// level 5 as declarer in a suit takes pattern 6.
constexpr LevelBytes kDeclarerSuitPattern = {8, 1, 2, 3, 4, 6, 6, 6, 7, 7, 7};
constexpr LevelBytes kDeclarerNotrumpPattern = {8, 1, 2, 3, 4, 6, 8, 8, 8, 8, 8};
constexpr LevelBytes kDefenderPattern = {8, 1, 2, 3, 3, 5, 6, 6, 7, 7, 7};
// Level 0 shares threshold 7 with the higher levels, while levels 1 and 2 treat only the last 5
// tricks as an endgame.
constexpr LevelBytes kEndgameThreshold = {7, 5, 5, 6, 6, 7, 7, 7, 7, 7, 7};

constexpr LevelWords kBidSimCount = {400, 150, 260, 335, 200, 245, 283, 346, 400, 400, 400};
constexpr LevelWords kBidSearchDepth = {2, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2};
// One table serves both BidSampleTries and PlaySampleTries.
constexpr LevelWords kSampleTries = {480, 60, 104, 134, 190, 232, 268, 329, 379, 424, 465};
constexpr LevelWords kLeadSamplesNT = {1, 480, 480, 480, 480, 480, 480, 480, 480, 480, 480};
constexpr LevelWords kLeadSamplesSuit = {1, 320, 320, 320, 320, 320, 320, 320, 320, 320, 320};
// Level 0 puts 1 in every sample count. From level 1 on, the nonzero method columns move up with
// the level, and levels 4 and 5 carry both method 2 and method 3 counts.
constexpr LevelWords kMethod1Samples = {1, 160, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr LevelWords kMethod2Samples = {1, 0, 160, 160, 160, 160, 0, 0, 0, 0, 0};
constexpr LevelWords kMethod3Samples = {1, 0, 0, 0, 160, 160, 160, 160, 160, 160, 160};
constexpr LevelWords kMethod4SamplesNT = {1, 0, 0, 0, 0, 0, 160, 160, 160, 160, 160};
// Apart from level 0, method 4 never gets samples in a suit contract.
constexpr LevelWords kMethod4SamplesSuit = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr LevelWords kEndgameSamples = {1, 160, 160, 160, 160, 160, 160, 160, 160, 160, 160};
constexpr LevelBytes kDeepTrial = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1};
// Each suit budget is 15/23 of the notrump one at the same level, for example 2300 and 1500 at
// level 4.
constexpr LevelWords kEffortNT = {1, 230, 690, 1150, 2300, 3450, 4600, 6900, 9200, 11500, 13800};
constexpr LevelWords kEffortSuit = {1, 150, 450, 750, 1500, 2250, 3000, 4500, 6000, 7500, 9000};
// The endgame budgets are the same in both strains.
constexpr LevelWords kEndgameEffort = {1,    390,   1170,  2400,  4800, 7200,
                                       9600, 14400, 19200, 24000, 28800};

}  // namespace

Status SetPlayParameters(PlayLevels& levels, int level, int side) {
    // The check must come first: every table has exactly kLevels (11) entries, so any other index
    // would read past them. On refusal `levels` is not written.
    if (level < 0 || level > kMaxPlayLevel) {
        return Error{1, "Play level " + std::to_string(level) + " is outside 0 to 10.", 0};
    }
    // Only kDeclarerSide selects the declarer tables; every other value, including invalid ones,
    // is treated as the defenders.
    const bool declarerSide = side == kDeclarerSide;
    // Defenders use one pattern for both strains, while the declarer's notrump pattern runs deeper
    // from level 6 (8 against 6 or 7).
    levels.Methods.Suit =
        kPatterns[declarerSide ? kDeclarerSuitPattern[level] : kDefenderPattern[level]];
    levels.Methods.Notrump =
        kPatterns[declarerSide ? kDeclarerNotrumpPattern[level] : kDefenderPattern[level]];

    PlayParameters& p = levels.Parameters;
    p.Level = static_cast<std::uint8_t>(level);
    p.BidSimCount = kBidSimCount[level];
    p.BidSearchDepth = kBidSearchDepth[level];
    p.BidSampleTries = kSampleTries[level];
    p.PlaySampleTries = kSampleTries[level];
    p.EndgameThreshold = kEndgameThreshold[level];
    p.LeadSamplesNT = kLeadSamplesNT[level];
    p.Method1SamplesNT = kMethod1Samples[level];
    p.Method2SamplesNT = kMethod2Samples[level];
    p.Method3SamplesNT = kMethod3Samples[level];
    p.Method4SamplesNT = kMethod4SamplesNT[level];
    p.EndgameSamplesNT = kEndgameSamples[level];
    p.LeadSamplesSuit = kLeadSamplesSuit[level];
    // Methods 1 to 3 read the same tables in both strains, so only the lead, method 4 and effort
    // values differ by strain.
    p.Method1SamplesSuit = kMethod1Samples[level];
    p.Method2SamplesSuit = kMethod2Samples[level];
    p.Method3SamplesSuit = kMethod3Samples[level];
    p.Method4SamplesSuit = kMethod4SamplesSuit[level];
    p.EndgameSamplesSuit = kEndgameSamples[level];
    p.DeepTrial = kDeepTrial[level];
    p.EffortNT = kEffortNT[level];
    p.EndgameEffortNT = kEndgameEffort[level];
    p.EffortSuit = kEffortSuit[level];
    p.EndgameEffortSuit = kEndgameEffort[level];
    return success();
}

// Writes the global engine block, so it changes the settings every later search reads.
Status SetPlayParameters(int level, int side) {
    return SetPlayParameters(Engine.levels, level, side);
}

}  // namespace quorvel::engine
