// The play driver's way into the engine's card-play entries, in the game state's terms:
// HandStrings [seat][suit] and the card code. One place adapts the entries' arguments.
#pragma once

#include "platform/result.h"
#include "state/qvglob.h"

namespace quorvel::game {

// Prepares the play of the engine's contract; the opening leader comes back.
Status StartPlayInEngine(int& openingLeader);

struct CardEntryResult {
    int seatToPlay = 0;
    int trickWinner = 0;
    int sideTricks = 0;       // ClaimTricks
    int otherSideTricks = 0;  // ConcedeTricks
    int claimKind = 0;
    int error = 0;  // 1: the given card was refused
};

// Mode 1: the engine chooses `card` for `seatToPlay`; any other mode records the given
// `card`. `hands` are the working hands, rewritten without the cards played.
Result<CardEntryResult> ChooseCardInEngine(state::HandStrings& hands, state::CardText& card,
                                           int mode, int seatToPlay);

}  // namespace quorvel::game
