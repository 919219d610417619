// Playing tricks: per seat a count of quarter tricks from fixed tables of top-card holdings,
// less a little for the finesses and guesses they depend on (the uncertainty).
#include <algorithm>
#include <array>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/hand_features.h"

namespace quorvel::engine {
namespace {

// Relative rank bits: bit 0 the highest card in play.
constexpr RankMask A = 1, K = 2, Q = 4, J = 8, T = 16, N9 = 32, E8 = 64, S7 = 128;

struct HoldingValue {
    RankMask named;  // these cards held, the others free
    int quarters;
    int uncertainty;
};

// The three-card table, first row that applies; also the value of the top cards of a
// longer suit that matches no pattern.
constexpr std::array<HoldingValue, 21> kThreeCards = {{
    {A | K | Q, 12, 0}, {A | K | J, 10, 1}, {A | K | T, 9, 2}, {A | K, 8, 0},
    {A | Q | J, 10, 2}, {A | Q | T, 8, 2},  {A | Q, 6, 1},     {A | J | T, 7, 2},
    {A | J, 5, 2},      {A, 4, 0},          {K | Q | J, 8, 0}, {K | Q | T, 7, 2},
    {K | Q, 6, 2},      {K | J | T, 6, 2},  {K | J, 4, 2},     {K | T | N9, 3, 2},
    {K, 2, 1},          {Q | J | T, 4, 0},  {Q | J, 3, 2},     {Q | T | N9, 2, 2},
    {Q, 1, 2},
}};

constexpr std::array<HoldingValue, 5> kDoubletons = {{
    {A | K, 8, 0},
    {A | Q, 6, 1},
    {A, 4, 0},
    {K | Q, 4, 0},
    {K, 2, 1},
}};

template <std::size_t N>
int tableValue(const std::array<HoldingValue, N>& table, RankMask holding, int& uncertainty) {
    for (const auto& row : table) {
        if ((holding & row.named) == row.named) {
            uncertainty += row.uncertainty;
            return row.quarters;
        }
    }
    return 0;
}

// Patterns of the top cards of a suit of 4 or more; value and uncertainty by length bucket
// (4-5 cards, 6 cards, 7 or more).
struct TopPattern {
    RankMask held;
    RankMask notHeld;
    int minLength;
    std::array<int, 3> quarters;
    std::array<int, 3> uncertainty;
};

constexpr std::array<TopPattern, 21> kTopPatterns = {{
    {A | K | Q | J, 0, 4, {16, 16, 16}, {0, 0, 0}},
    {A | K | Q | T, J, 4, {14, 15, 16}, {1, 0, 0}},
    {A | K | J | T, Q, 4, {14, 14, 14}, {2, 2, 1}},
    {A | K | T | N9, Q | J, 4, {12, 12, 13}, {2, 2, 2}},
    {A | Q | J | T, K, 4, {13, 14, 14}, {2, 2, 2}},
    {A | Q | T | N9, K | J, 4, {12, 12, 12}, {2, 2, 2}},
    {A | J | T | N9, K | Q, 4, {11, 11, 11}, {2, 2, 2}},
    {A | J | N9 | E8, K | Q | T, 4, {8, 8, 9}, {2, 2, 2}},
    {A | T | N9 | E8, K | Q | J, 4, {8, 8, 8}, {2, 2, 2}},
    {K | Q | J | T, A, 4, {12, 12, 12}, {0, 0, 0}},
    {K | Q | T | N9, A | J, 4, {11, 11, 11}, {2, 2, 2}},
    {K | J | T | N9, A | Q, 4, {10, 10, 10}, {2, 2, 2}},
    {K | J | N9 | E8, A | Q, 4, {7, 7, 7}, {2, 2, 2}},
    {K | T | N9 | E8, A | Q | J, 4, {7, 7, 7}, {2, 2, 2}},
    {Q | J | T | N9, A | K, 4, {8, 8, 8}, {0, 0, 0}},
    {Q | J | T, A | K, 7, {8, 8, 8}, {0, 0, 0}},
    {Q | J | N9 | E8, A | K, 4, {6, 7, 7}, {2, 2, 2}},
    {Q | T | N9 | E8, A | K | J, 4, {6, 6, 6}, {2, 2, 2}},
    {J | T | N9 | E8, A | K | Q, 4, {4, 4, 4}, {0, 0, 0}},
    {J | T | N9, A | K | Q, 4, {2, 2, 4}, {2, 2, 2}},
    {J | T | E8 | S7, A | K | Q | N9, 4, {2, 2, 2}, {2, 2, 2}},
}};

const TopPattern* findPattern(RankMask holding, int length) {
    for (const auto& row : kTopPatterns) {
        if (length >= row.minLength && (holding & row.held) == row.held &&
            (holding & row.notHeld) == 0) {
            return &row;
        }
    }
    return nullptr;
}

// A long suit without a pattern: the top cards' value and something for the length.
int longSuitWithoutPattern(RankMask holding, int length, int& uncertainty) {
    const int a = tableValue(kThreeCards, holding, uncertainty);
    switch (length) {
        case 4:
            return a + (a >= 4 ? 1 : 0);
        case 5:
            return a + (a >= 8 ? 2 : a >= 4 ? 1 : 0) + 4;
        case 6:
            return a + (a >= 6 ? 3 : a >= 4 ? 2 : a >= 2 ? 1 : 0) + 8;
        default:
            break;
    }
    if (length >= 8 && uncertainty > 0) --uncertainty;
    return a + std::min((a + 3) / 2, 4) + 4 * (length - 4);
}

}  // namespace

int suitQuarterTricks(RankMask holding, int length, int& uncertainty) {
    if (length == 0) return 0;
    if (length >= 10 && (holding & (A | K)) == (A | K)) return 4 * length;
    if (length == 1) return (holding & A) ? 4 : 0;
    if (length == 2) return tableValue(kDoubletons, holding, uncertainty);
    if (length == 3) return tableValue(kThreeCards, holding, uncertainty);
    const TopPattern* pattern = findPattern(holding, length);
    if (pattern == nullptr) return longSuitWithoutPattern(holding, length, uncertainty);
    const int bucket = length <= 5 ? 0 : length == 6 ? 1 : 2;
    uncertainty += pattern->uncertainty[bucket];
    int quarters = pattern->quarters[bucket];
    if (length >= 5) quarters += 4 * (length - 4);
    if (length >= 8 && uncertainty > 0) --uncertainty;
    return quarters;
}

void PlayingTricks() {
    const auto& dealer = Engine.dealer;
    auto& features = Engine.features;
    for (int seat = 0; seat < 4; ++seat) {
        int quarters = 0;
        int uncertainty = 0;
        for (int suit = 0; suit < 4; ++suit) {
            quarters += suitQuarterTricks(dealer.PackedDeal[suit][seat],
                                          dealer.Evaluation.EvLen[suit][seat], uncertainty);
        }
        if (EngineOptions.AggressivenessType == 4) ++quarters;
        if (uncertainty > 2) --quarters;
        if (uncertainty > 4) --quarters;
        if (uncertainty > 6) --quarters;
        quarters = std::max(quarters, 0);
        features.HalfTricks[seat] = static_cast<std::uint8_t>(quarters / 2);
        features.QuarterTrick[seat] = static_cast<std::uint8_t>(quarters % 2);
    }
}

}  // namespace quorvel::engine
