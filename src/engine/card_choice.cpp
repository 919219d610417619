// The computer's card, for now without the search: the lowest card of the suit led, and
// when void or on lead the lowest card of the longest suit. Always legal.
#include "engine/card_choice.h"

#include <bit>

#include "engine/engine_state.h"
#include "engine/play_position.h"

namespace quorvel::engine {

void MonteCarloCardChoice() {
    auto& p = Engine.play;
    const int seat = playSeatToPlay();
    int suit = playLedSuit();
    if (suit == kNoSuit || p.position.PlayLength[suit][seat] == 0) {
        suit = Spades;
        for (int s = Spades; s >= Clubs; --s) {
            if (p.position.PlayLength[s][seat] > p.position.PlayLength[suit][seat]) suit = s;
        }
    }
    const unsigned holding = p.position.PlayHolding[suit][seat];
    p.Choice = CardChoiceOutcome{};
    p.Choice.OutSuit = static_cast<std::uint8_t>(suit);
    p.Choice.OutRank = static_cast<std::uint8_t>(std::bit_width(holding) - 1);
}

void ConventionalCardChoice() {}

void CheckClaim() {
    Engine.play.Slots.ClaimKind = 0;
}

}  // namespace quorvel::engine
