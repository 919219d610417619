// EngineStartPlay, EngineChooseCard and EngineYield.
#include "engine/play_entries.h"

#include <bit>
#include <cassert>
#include <string_view>

#include "engine/card_choice.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/entry_convention.h"
#include "engine/play_position.h"
#include "engine/random_dealer.h"
#include "engine/search_caches.h"
#include "platform/message_loop.h"

namespace quorvel::engine {
namespace {

EngineYieldHook g_yieldHook = nullptr;

PlayState& play() {
    return Engine.play;
}
PlayEntrySlots& slots() {
    return Engine.play.Slots;
}

// Checks the given card of the seat to play; false refuses it. The text is rewritten as
// soon as it was read, so a refused card goes back in its full form.
bool takeGivenCard(int& suit, int& relative) {
    auto& s = slots();
    const auto card = parseCardText(std::string_view(s.CardText.data(), 3), playLedSuit());
    if (!card) return false;
    copyTextIn(s.CardText, card->text);
    relative = relativeRankOf(card->suit, card->rank);
    suit = card->suit;
    if (relative < 0) return false;  // the card has left play
    const auto& t = play().trick;
    for (int seat = 0; seat < 4; ++seat) {
        // A card already in the trick, whichever seat played it.
        if (t.CardSuit[seat] == suit && t.CardRank[seat] == relative) return false;
    }
    return EngineOptions.OneHandPlay != kNoLink || cardIsLegal(playSeatToPlay(), suit, relative);
}

// The lowest legal card of the seat to play: the card of last resort.
void lowestLegalCard(int& suit, int& relative) {
    const auto& position = play().position;
    const int seat = playSeatToPlay();
    const int led = playLedSuit();
    suit = led != kNoSuitLed && position.PlayLength[led][seat] != 0 ? led : -1;
    for (int s = Spades; s >= Clubs && suit < 0; --s) {
        if (position.PlayLength[s][seat] != 0) suit = s;
    }
    relative = std::bit_width(static_cast<unsigned>(position.PlayHolding[suit][seat])) - 1;
}

void chooseComputerCard(int& suit, int& relative) {
    auto& p = play();
    const auto& outcome = Engine.search.outcome;
    MonteCarloCardChoice();
    ConventionalCardChoice();
    suit = outcome.OutSuit;
    relative = outcome.OutRank;
    // The search only offers cards the seat holds; should it ever offer another, the board
    // still goes on with a legal card.
    if (suit > 3 || !cardIsLegal(playSeatToPlay(), suit, relative)) {
        assert(false && "the card choice offered a card the seat cannot play");
        lowestLegalCard(suit, relative);
    }
    p.Slots.SideTricks = outcome.SideTricks;
    p.Slots.OtherSideTricks = outcome.OtherSideTricks;
    CheckClaim();
    copyTextIn(p.Slots.CardText, cardText(suit, absoluteRankOf(suit, relative)));
}

void chooseCardBody() {
    auto& p = play();
    auto& s = p.Slots;
    // The caches live in one part of the play: SPLAY and HPLAY above the endgame, the
    // per-trick caches within one choice at or below it.
    auto& search = Engine.search;
    for (auto& counters : search.CacheCounters) counters.fill(0);
    const bool endgame = p.trick.TricksLeft <= Engine.levels.Parameters.EndgameThreshold;
    EmptySearchCaches(endgame ? kTrickCachesT7toT12 : kSplayCache | kHplayCache);
    search.EXPECT = search.BRANCH = 0;
    search.RootTricksLeft = p.trick.TricksLeft;
    if (EngineOptions.SeedStart1 == kFixedSeed1) ResetSeeds();
    if (p.trick.TricksLeft == 12 && p.trick.StartPly == 1) {
        p.Trick1Length = p.position.PlayLength;
        p.Trick1Holding = p.position.PlayHolding;
    }
    s.ClaimKind = kNoClaim;
    int suit = 0, relative = 0;
    if (s.CardMode != 1) {
        if (!takeGivenCard(suit, relative)) {
            s.Error = 1;
            return;
        }
        s.Error = 0;
    } else {
        s.Error = 0;
        chooseComputerCard(suit, relative);
    }
    RecordPlayedCard(suit, relative);
}

// Every card once, 13 to each seat.
bool isWholeDeal(const SuitSeatMasks& deal) {
    for (int suit = 0; suit < 4; ++suit) {
        RankMask all = 0;
        for (int seat = 0; seat < 4; ++seat) {
            if (all & deal[suit][seat]) return false;
            all |= deal[suit][seat];
        }
        if (all != FullSuit) return false;
    }
    for (int seat = 0; seat < 4; ++seat) {
        int cards = 0;
        for (int suit = 0; suit < 4; ++suit) cards += cardCount(deal[suit][seat]);
        if (cards != 13) return false;
    }
    return true;
}

bool seatToPlayHoldsCards() {
    const int seat = playSeatToPlay();
    for (int suit = 0; suit < 4; ++suit) {
        if (play().position.PlayLength[suit][seat] != 0) return true;
    }
    return false;
}

}  // namespace

Status EngineStartPlay(std::int32_t& OpeningLeader) {
    if (!isWholeDeal(Engine.deals.BoardDeal.Deal)) {
        return entryStateError("EngineStartPlay",
                               "the board's deal does not give every seat 13 different cards.");
    }
    ResetSeeds();
    ResetPlayPosition();
    EmptySearchCaches(kWlTableCache | kTrickCachesT7toT12);
    OpeningLeader = slots().OpeningLeader;
    return success();
}

Status EngineChooseCard(HandTexts& Hands, std::string& CardText, std::int32_t& Mode,
                        std::int32_t& SeatToPlay, std::int32_t& TrickWinner,
                        std::int32_t& SideTricks, std::int32_t& OtherSideTricks,
                        std::int32_t& ClaimKind, std::int32_t& Error) {
    ArgumentCheck check("EngineChooseCard");
    check.word("Mode", Mode).word("SeatToPlay", SeatToPlay);
    if (auto status = check.result(); !status) return status;
    if (play().trick.CardsPlayed >= 52) {
        return entryStateError("EngineChooseCard", "the play of the board is over.");
    }
    if (!seatToPlayHoldsCards()) {
        return entryStateError("EngineChooseCard", "no play has been started.");
    }

    auto& s = slots();
    copyTextIn(s.CardText, CardText);
    s.CardMode = static_cast<std::uint16_t>(Mode);
    s.SeatToPlay = static_cast<std::uint16_t>(SeatToPlay);

    chooseCardBody();

    s.SeatToPlay = static_cast<std::uint16_t>(playSeatToPlay());
    Hands = playHandTexts();
    CardText = slotText(s.CardText);
    SeatToPlay = s.SeatToPlay;
    TrickWinner = s.TrickWinner;
    SideTricks = s.SideTricks;
    OtherSideTricks = s.OtherSideTricks;
    ClaimKind = s.ClaimKind;
    Error = s.Error;
    return success();
}

EngineYieldHook setEngineYieldHook(EngineYieldHook hook) {
    const EngineYieldHook previous = g_yieldHook;
    g_yieldHook = hook;
    return previous;
}

void EngineYield() {
    if (EngineOptions.ThinkContinuously != 0) return;
    if (g_yieldHook) {
        g_yieldHook();
    } else {
        platform::processMessages();
    }
}

}  // namespace quorvel::engine
