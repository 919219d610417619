// Fixtures shared by the engine's tests: a clean engine state per test, and hands written
// as text ("spades.hearts.diamonds.clubs", "-" a void).
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

#include "engine/encodings.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"

namespace quorvel::engine::testing {

// Every test starts from the state of a fresh program.
class EngineTest : public ::testing::Test {
protected:
    // Both the engine state and the options are reset, so no test sees settings left behind by an
    // earlier one.
    void SetUp() override {
        ResetEngineState();
        resetEngineOptions();
    }
};

// Each character is matched against the 13 RankLetters; characters that match none are ignored,
// and repeats set the same bit again.
inline RankMask maskOf(std::string_view ranks) {
    RankMask mask = 0;
    for (const char c : ranks) {
        for (int rank = 0; rank < 13; ++rank) {
            if (RankLetters[rank] == c) mask |= rankBit(rank);
        }
    }
    return mask;
}

// Suits are filled from Spades down to Clubs, split at dots. When there is no dot, substr takes
// the rest of the text, so "AK2" sets only the spades and leaves the other three suits as they
// were.
inline void setHand(SuitSeatMasks& deal, int seat, std::string_view hand) {
    int suit = Spades;
    std::size_t start = 0;
    while (suit >= Clubs) {
        const std::size_t dot = hand.find('.', start);
        deal[suit][seat] = maskOf(hand.substr(start, dot - start));
        --suit;
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
}

// The inverse of setHand: ranks in RankLetters order, "-" for a void, and dots between suits from
// Spades to Clubs.
inline std::string handText(const SuitSeatMasks& deal, int seat) {
    std::string text;
    for (int suit = Spades; suit >= Clubs; --suit) {
        std::string ranks;
        for (int rank = 0; rank < 13; ++rank) {
            if (deal[suit][seat] & rankBit(rank)) ranks += RankLetters[rank];
        }
        text += ranks.empty() ? "-" : ranks;
        if (suit != Clubs) text += '.';
    }
    return text;
}

// Starts from all-zero masks and reads at most HandSize cards per seat, never more than 13.
inline SuitSeatMasks dealtMasks() {
    SuitSeatMasks deal{};
    const auto& dealer = Engine.dealer;
    for (int seat = 0; seat < 4; ++seat) {
        for (int i = 0; i < dealer.DealRequest.HandSize && i < 13; ++i) {
            const std::uint8_t card = dealer.DealtHands[seat][i];
            deal[cardSuit(card)][seat] |= rankBit(cardRank(card));
        }
    }
    return deal;
}

}  // namespace quorvel::engine::testing
