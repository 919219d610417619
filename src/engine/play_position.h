// The bookkeeping of the play position: the reset from BoardDeal, the legality of a card,
// recording a card (and closing the trick after the fourth), the hand texts, and the card
// texts that the play entries read and write.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/play_state.h"
#include "engine/restricted_deals.h"
#include "engine/search_setup.h"

namespace quorvel::engine {

// The play of BoardDeal from its start: every card in play and in its seat's hand, nothing
// played, no opening lead yet, the contract's strain and dummy taken from EngineContract.
void ResetPlayPosition();

// The seat to play: the trick's leader and StartPly give it.
int playSeatToPlay();
// The suit led to the trick in progress; kNoSuitLed while the trick is empty.
int playLedSuit();
// The relative rank of absolute `rank` among the cards of `suit` in play; -1 when the card
// has left play.
int relativeRankOf(int suit, int rank);
// The absolute rank of the card with relative rank `relative` in `suit`.
int absoluteRankOf(int suit, int relative);
// The seats on declarer's side.
bool onDeclarerSide(int seat);

// Under a link the hidden hands are guesses: the cards a seat still holds, replaced by
// `cards` (absolute masks by suit); the cards still in play stay the same set.
void SetLinkPlayCards(int seat, const std::array<RankMask, 4>& cards);

// Whether `seat` may play the card: it holds it, and follows suit when it can.
bool cardIsLegal(int seat, int suit, int relative);

// Records the card of the seat to play (held, or given under a link) and moves the play on
// by one card; after the fourth card the trick is closed and the winner leads. The card
// reading of the card is drawn before the card is counted.
void RecordPlayedCard(int suit, int relative);

// The real position of the play for a search: the hands without the cards of the trick in
// progress, those cards, the contract and declarer's tricks so far.
SearchSetup playSearchSetup();

// The four hands as texts [seat][suit], without the cards of the current trick.
HandTexts playHandTexts();

// A card text read by the play entry: suit, absolute rank, and the text as it goes back.
struct ParsedCard {
    int suit = 0;
    int rank = 0;
    std::string text;
};

// Reads a given card: "SK ", "S10", "ST "; a text that starts with a rank is taken in the
// led suit (`ledSuit`, kNoSuitLed when the trick is empty and the text is refused). The ten
// comes back as "T " with the T-10 option 1, else as "10". Nothing for a malformed text.
std::optional<ParsedCard> parseCardText(std::string_view text, int ledSuit);

// The 3-character text of a card.
std::string cardText(int suit, int rank);

}  // namespace quorvel::engine
