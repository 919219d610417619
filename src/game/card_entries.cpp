// The adapter to the card-play entries.
#include "game/card_entries.h"

#include "engine/play_entries.h"

namespace quorvel::game {

// The leader goes to the engine as a 32-bit argument and is written back only when the entry
// succeeds, so a failed start leaves the caller's seat as it was.
Status StartPlayInEngine(int& openingLeader) {
    std::int32_t leader = openingLeader;
    const Status started = engine::EngineStartPlay(leader);
    if (started) openingLeader = leader;
    return started;
}

Result<CardEntryResult> ChooseCardInEngine(state::HandStrings& hands, state::CardText& card,
                                           int mode, int seatToPlay) {
    engine::HandTexts texts;
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) texts[seat][suit] = hands[seat][suit].str();
    }
    std::string cardText = card.str();
    std::int32_t entryMode = mode;
    std::int32_t seat = seatToPlay;
    std::int32_t winner = 0, side = 0, other = 0, claim = 0, error = 0;
    const Status chosen = engine::EngineChooseCard(texts, cardText, entryMode, seat, winner, side,
                                                   other, claim, error);
    if (!chosen) return chosen.error();
    // Hands and card are written back only when the engine reports error 0. A refused card leaves
    // the working hands and the given card untouched, yet its result still comes back for the
    // caller to read.
    if (error == 0) {
        for (int s = 0; s < 4; ++s) {
            for (int suit = 0; suit < 4; ++suit) hands[s][suit] = texts[s][suit];
        }
        card = cardText;
    }
    return CardEntryResult{seat, winner, side, other, claim, error};
}

}  // namespace quorvel::game
