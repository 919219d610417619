// EvaluateDeal. During the play (HandSize below 13) the cards a hand already played count
// toward its shape, so that voids and singletons mean the same as at the start.
#include "engine/deal_evaluation.h"

#include "engine/engine_state.h"

namespace quorvel::engine {
namespace {

// The opening-suit check of the samplers: 2 when the opener's sampled shape does not fit a
// suit opening that showed 3 or more cards.
int openingSuitCheck(const SuitSeatBytes& shape) {
    const auto& opening = Engine.inference.SeatInference.OpeningBid;
    if (opening.Seat >= 4 || opening.Strain >= Notrump) return 0;
    const bool minor = opening.Strain <= Diamonds;
    if (minor && opening.Level == 2) return 0;
    const int opener = opening.Seat;
    if (Engine.inference.SeatInference.WLenMin[opening.Strain][opener] < 3) return 0;
    const int length = shape[opening.Strain][opener];
    int most = length, higher = length;  // M and H
    if (length < 4) higher = 4;
    if (length > 4 && !minor) most = 13;
    for (int suit = 0; suit < 4; ++suit) {
        const int n = shape[suit][opener];
        if (suit <= Diamonds && n > most) return 2;
        if (suit >= Hearts && n > higher) return 2;
        if (higher >= 5 && suit > opening.Strain && n >= higher) return 2;
    }
    return 0;
}

}  // namespace

void EvaluateDeal() {
    auto& dealer = Engine.dealer;
    auto& ev = dealer.Evaluation;
    ev = DealEvaluation{};
    SuitSeatMasks dealt{};
    for (int seat = 0; seat < 4; ++seat) {
        for (int i = 0; i < dealer.DealRequest.HandSize && i < 13; ++i) {
            const std::uint8_t card = dealer.DealtHands[seat][i];
            dealt[cardSuit(card)][seat] |= rankBit(cardRank(card));
        }
    }
    // The shape counts the withheld cards of each holder.
    SuitSeatBytes shape{};
    for (int suit = 0; suit < 4; ++suit) {
        for (int rank = 0; rank < 13; ++rank) {
            const std::uint8_t flags = dealer.DealRequest.CardFlags[suit][rank];
            if (flags & kCardWithheld) ++shape[suit][flags & 3];
        }
    }
    for (int seat = 0; seat < 4; ++seat) {
        int hcp = 0, dp = 0, doubletons = 0;
        bool shortSuit = false;
        for (int suit = 0; suit < 4; ++suit) {
            const RankMask h = dealt[suit][seat];
            const int n = cardCount(h);
            ev.EvLen[suit][seat] = static_cast<std::uint8_t>(n);
            ev.EvHonours[suit][seat] = static_cast<std::uint8_t>(cardCount(h & 0x1F));
            ev.EvSuitCount[suit] = static_cast<std::uint8_t>(ev.EvSuitCount[suit] + n);
            ev.EvAces[seat] += (h & rankBit(Ace)) != 0;
            ev.EvKings[seat] += (h & rankBit(King)) != 0;
            if (suit == dealer.EvTrumpSuit) {
                ev.EvTrumpKing[seat] = (h & rankBit(King)) != 0;
                ev.EvTrumpQueen[seat] = (h & rankBit(Queen)) != 0;
            }
            hcp += maskPoints(h);
            shape[suit][seat] = static_cast<std::uint8_t>(shape[suit][seat] + n);
            const int length = shape[suit][seat];
            if (length == 1 && (h & (rankBit(King) | rankBit(Queen) | rankBit(Jack)))) {
                --hcp;
                ++ev.EvSingletonHonours[seat];
            }
            if (length == 0) dp += 5;
            if (length == 1) dp += 3;
            if (length <= 1) shortSuit = true;
            if (length == 2) ++doubletons;
        }
        if (shortSuit || doubletons >= 2) dp += doubletons;
        ev.EvHCP[seat] = static_cast<std::uint8_t>(hcp);
        ev.EvDP[seat] = static_cast<std::uint8_t>(dp);
    }
    ev.EvOpeningSuit = static_cast<std::uint8_t>(openingSuitCheck(shape));
}

}  // namespace quorvel::engine
