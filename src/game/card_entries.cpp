// The adapter to the card-play entries.
#include "game/card_entries.h"

namespace quorvel::game {

// The card-play entries are not in the engine yet.
Status StartPlayInEngine(int&) {
    return Error{1, "The card play of the engine is not available."};
}

Result<CardEntryResult> ChooseCardInEngine(HandStrings&, CardText&, int, int) {
    return Error{1, "The card play of the engine is not available."};
}

}  // namespace quorvel::game
