// The play position between cards. The absolute cards of every hand are kept beside the
// relative holdings; when a trick closes its four cards leave play and the relative
// holdings are rebuilt, so that every suit again occupies the indices 0 to count - 1.
#include "engine/play_position.h"

#include <algorithm>

#include "engine/card_reading.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/random_dealer.h"

namespace quorvel::engine {
namespace {

PlayState& play() {
    return Engine.play;
}

// The cards of `hand` as a mask relative to the cards `inPlay`: bit i for the (i+1)-th
// card in play.
RankMask relativeMask(RankMask hand, RankMask inPlay) {
    RankMask relative = 0;
    int bit = 0;
    for (int rank = 0; rank < 13; ++rank) {
        if (!(inPlay & rankBit(rank))) continue;
        if (hand & rankBit(rank)) relative |= rankBit(bit);
        ++bit;
    }
    return relative;
}

// PlaySuitCount, PlayLength and PlayHolding from the absolute cards and InPlay.
void rebuildHoldings() {
    auto& p = play();
    for (int suit = 0; suit < 4; ++suit) {
        int count = 0;
        for (int seat = 0; seat < 4; ++seat) {
            const RankMask cards = p.position.PlayCards[suit][seat];
            p.position.PlayHolding[suit][seat] = relativeMask(cards, p.InPlay[suit]);
            p.position.PlayLength[suit][seat] = static_cast<std::uint8_t>(cardCount(cards));
            count += cardCount(cards);
        }
        p.position.PlaySuitCount[suit] = static_cast<std::uint8_t>(count);
    }
}

// The seat whose card wins the trick: the highest trump, else the highest card of the suit
// led. Relative ranks keep the order of the cards, so the lowest index is the highest card.
int trickWinner() {
    const auto& t = play().trick;
    int winner = t.Leader;
    for (int ply = 1; ply < 4; ++ply) {
        const int seat = PlayOrder[t.Leader][ply];
        const int suit = t.CardSuit[seat];
        const int best = t.CardSuit[winner];
        if (suit == best ? t.CardRank[seat] < t.CardRank[winner]
                         : (suit == t.Strain && best != t.Strain)) {
            winner = seat;
        }
    }
    return winner;
}

// After the fourth card: the cards leave play, the winner leads the next trick.
void closeTrick() {
    auto& p = play();
    auto& t = p.trick;
    const int winner = trickWinner();
    // The absolute cards first: the relative ranks stand for the cards at the trick's start.
    std::array<RankMask, 4> cards{};
    for (int seat = 0; seat < 4; ++seat) {
        cards[seat] = rankBit(absoluteRankOf(t.CardSuit[seat], t.CardRank[seat]));
    }
    for (int seat = 0; seat < 4; ++seat) {
        const auto gone = static_cast<RankMask>(~cards[seat]);
        p.position.PlayCards[t.CardSuit[seat]][seat] &= gone;
        p.InPlay[t.CardSuit[seat]] &= gone;
    }
    rebuildHoldings();
    p.Slots.TrickWinner = static_cast<std::uint16_t>(winner);
    if (onDeclarerSide(winner)) ++t.DeclarerTricksWon;
    t.Leader = static_cast<std::uint8_t>(winner);
    if (t.TricksLeft > 0) --t.TricksLeft;
    t.StartPly = 0;
    t.CardSuit.fill(kNoCard);
    t.CardRank.fill(0);
}

// The lowest card of a non-empty absolute mask.
RankMask lowestCard(RankMask cards) {
    return rankBit(std::bit_width(static_cast<unsigned>(cards)) - 1);
}

// Under a link the hidden hands may be wrong: a card given for a seat that the engine
// placed elsewhere changes hands, and its holder takes one of the seat's cards instead, so
// that every hand keeps its number of cards.
void takeCardFromItsHolder(int seat, int suit, int rank) {
    auto& cards = play().position.PlayCards;
    int holder = NoSeat;
    for (int other = 0; other < 4; ++other) {
        if (cards[suit][other] & rankBit(rank)) holder = other;
    }
    if (holder == NoSeat || holder == seat) return;
    // The seat's lowest card in the same suit, else in a suit the holder has not shown out
    // of, else its lowest card at all.
    int giveSuit = -1;
    if (cards[suit][seat] != 0) giveSuit = suit;
    for (int s = 0; s < 4 && giveSuit < 0; ++s) {
        if (cards[s][seat] != 0 && Engine.search.ShownOut[s][holder] == 0) giveSuit = s;
    }
    for (int s = 0; s < 4 && giveSuit < 0; ++s) {
        if (cards[s][seat] != 0) giveSuit = s;
    }
    if (giveSuit < 0) return;
    const RankMask give = lowestCard(cards[giveSuit][seat]);
    cards[giveSuit][seat] &= static_cast<RankMask>(~give);
    cards[giveSuit][holder] |= give;
    cards[suit][holder] &= static_cast<RankMask>(~rankBit(rank));
    cards[suit][seat] |= rankBit(rank);
    rebuildHoldings();
}

}  // namespace

void ResetPlayPosition() {
    auto& p = play();
    p = PlayState{};
    const auto& contract = Engine.auction.EngineContract;
    p.position.PlayCards = Engine.deals.BoardDeal.Deal;
    p.InPlay.fill(FullSuit);
    rebuildHoldings();
    p.OpeningLeadSuit = kNoSuitLed;
    p.OpeningLeader = NoSeat;
    auto& t = p.trick;
    t.Strain = contract.Strain;
    t.TricksLeft = 12;
    t.Dummy = static_cast<std::uint8_t>(partnerOf(contract.Declarer & 3));
    t.Leader = static_cast<std::uint8_t>(NextSeat[contract.Declarer & 3]);
    t.CardSuit.fill(kNoCard);
    p.Slots.OpeningLeader = t.Leader;
    p.Slots.SeatToPlay = t.Leader;
    p.Slots.TrickWinner = t.Leader;
}

int playSeatToPlay() {
    const auto& t = play().trick;
    return PlayOrder[t.Leader][t.StartPly & 3];
}

int playLedSuit() {
    const auto& t = play().trick;
    return t.StartPly == 0 ? kNoSuitLed : t.CardSuit[t.Leader];
}

int relativeRankOf(int suit, int rank) {
    const RankMask inPlay = play().InPlay[suit];
    if (!(inPlay & rankBit(rank))) return -1;
    return cardCount(static_cast<RankMask>(inPlay & (rankBit(rank) - 1)));
}

int absoluteRankOf(int suit, int relative) {
    const RankMask inPlay = play().InPlay[suit];
    for (int rank = 0; rank < 13; ++rank) {
        if (!(inPlay & rankBit(rank))) continue;
        if (relative-- == 0) return rank;
    }
    return -1;
}

bool onDeclarerSide(int seat) {
    return sideOf(seat) == sideOf(Engine.auction.EngineContract.Declarer & 3);
}

bool cardIsLegal(int seat, int suit, int relative) {
    const auto& position = play().position;
    if (!(position.PlayHolding[suit][seat] & rankBit(relative))) return false;
    const int led = playLedSuit();
    return led == kNoSuitLed || suit == led || position.PlayLength[led][seat] == 0;
}

void RecordPlayedCard(int suit, int relative) {
    auto& p = play();
    auto& t = p.trick;
    const int seat = playSeatToPlay();
    const int led = playLedSuit();
    if (EngineOptions.OneHandPlay != kNoLink) {
        takeCardFromItsHolder(seat, suit, absoluteRankOf(suit, relative));
    }
    t.CardSuit[seat] = static_cast<std::uint8_t>(suit);
    t.CardRank[seat] = static_cast<std::uint8_t>(relative);
    if (led != kNoSuitLed && suit != led) Engine.search.ShownOut[led][seat] = 1;
    if (t.TricksLeft == 12 && t.StartPly == 0) {
        p.OpeningLeadSuit = static_cast<std::uint8_t>(suit);
        p.OpeningLeader = static_cast<std::uint8_t>(seat);
    }
    RecordPlayInferences();
    p.PlayedBy[suit][absoluteRankOf(suit, relative)] =
        static_cast<std::uint8_t>(kPlayedMark | seat);
    ++p.PlayedCount[suit][seat];
    p.LastPlayKind[suit][seat] = led == kNoSuitLed ? kLedIt
                                 : suit == led  ? kFollowedSuit
                                                : kPlayedOffSuit;
    ++t.CardsPlayed;
    if (++t.StartPly < 4) {
        p.Slots.SeatToPlay = static_cast<std::uint16_t>(playSeatToPlay());
        return;
    }
    closeTrick();
    p.Slots.SeatToPlay = t.Leader;
}

SearchSetup playSearchSetup() {
    const auto& p = play();
    const auto& t = p.trick;
    const auto& contract = Engine.auction.EngineContract;
    SearchSetup setup;
    setup.hands = p.position.PlayCards;
    setup.strain = t.Strain;
    setup.leader = t.Leader;
    for (int ply = 0; ply < t.StartPly; ++ply) {
        const int seat = PlayOrder[t.Leader][ply];
        const int suit = t.CardSuit[seat];
        const int rank = absoluteRankOf(suit, t.CardRank[seat]);
        setup.played[ply] = TrickCard{suit, rank};
        setup.hands[suit][seat] &= static_cast<RankMask>(~rankBit(rank));
    }
    setup.playedCount = t.StartPly;
    setup.contract = SearchContract{static_cast<std::uint8_t>(contract.Declarer & 3),
                                    contract.Level, contract.Doubling};
    setup.declarerTricksWon = t.DeclarerTricksWon;
    return setup;
}

HandTexts playHandTexts() {
    const auto& p = play();
    SuitSeatMasks held = p.position.PlayHolding;
    for (int seat = 0; seat < 4; ++seat) {
        if (p.trick.CardSuit[seat] == kNoCard) continue;
        held[p.trick.CardSuit[seat]][seat] &=
            static_cast<RankMask>(~rankBit(p.trick.CardRank[seat]));
    }
    SuitSeatTexts texts;
    MasksToHandStrings(texts, held, p.InPlay);
    HandTexts hands;
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) hands[seat][suit] = texts[suit][seat];
    }
    return hands;
}

std::optional<ParsedCard> parseCardText(std::string_view text, int ledSuit) {
    static constexpr std::string_view kSuits = "CDHS";
    static constexpr std::string_view kRanks = "AKQJ198765432";
    std::string card(text.substr(0, std::min<std::size_t>(text.size(), 3)));
    card.resize(3, ' ');
    auto suit = kSuits.find(card[0]);
    if (suit == std::string_view::npos) {
        if (ledSuit == kNoSuitLed) return std::nullopt;
        suit = static_cast<std::size_t>(ledSuit);
        card = std::string(1, kSuits[suit]) + card.substr(0, 2);
    }
    int rank = -1;
    if (card[1] == 'T') {
        if (card[2] != ' ') return std::nullopt;
        rank = Ten;
    } else {
        const auto found = kRanks.find(card[1]);
        if (found == std::string_view::npos) return std::nullopt;
        rank = static_cast<int>(found);
        if (card[2] != (rank == Ten ? '0' : ' ')) return std::nullopt;
    }
    return ParsedCard{static_cast<int>(suit), rank, cardText(static_cast<int>(suit), rank)};
}

std::string cardText(int suit, int rank) {
    static constexpr char kSuits[] = "CDHS";
    if (rank == Ten) return std::string(1, kSuits[suit]) + (EngineOptions.T10 == 1 ? "T " : "10");
    return {kSuits[suit], RankLetters[rank], ' '};
}

void SetLinkPlayCards(int seat, const std::array<RankMask, 4>& cards) {
    for (int suit = 0; suit < 4; ++suit) play().position.PlayCards[suit][seat & 3] = cards[suit];
    rebuildHoldings();
}

}  // namespace quorvel::engine
