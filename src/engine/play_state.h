// The card play of the current board as the engine keeps it between calls of
// EngineChooseCard: the position with the trick in progress, the cards still in play, who
// played which card and how, the entry slots of the two play entries, and the results of
// the last card choice.
//
// Inside the play a card is known by its suit and its relative rank: its index among the
// cards of the suit still in play at the start of the current trick (0 the highest). The
// play position keeps the absolute cards as well, so that the relative holdings can be
// rebuilt whenever a trick closes.
#pragma once

#include <array>
#include <cstdint>

#include "engine/encodings.h"

namespace quorvel::engine {

inline constexpr std::uint8_t kNoSuitLed = 4;  // no card led yet, no opening lead yet
inline constexpr std::uint8_t kNoCard = 15;    // CardSuit of a seat that has not played yet

// PlayedBy bits: 4 + seat once the card is played; bits 3-6 hold card-reading denials.
inline constexpr std::uint8_t kPlayedMark = 0x04;

// How a seat played its last card of a suit.
inline constexpr std::uint8_t kLedIt = 1;
inline constexpr std::uint8_t kFollowedSuit = 2;
inline constexpr std::uint8_t kPlayedOffSuit = 3;

// The position at the start of the trick in progress; the trick's cards are still counted.
struct PlayPositionRecord {
    std::array<std::uint8_t, 4> PlaySuitCount;  // cards of the suit in all four hands
    SuitSeatBytes PlayLength;                   // [suit][seat]
    SuitSeatMasks PlayHolding;                  // [suit][seat] relative-rank masks
    SuitSeatMasks PlayCards;                    // [suit][seat] the same cards, absolute ranks
};

// The state of the trick in progress and of the board's play so far.
struct PlayTrickState {
    std::uint8_t Strain;      // 0-3 trumps, 4 notrump
    std::uint8_t TricksLeft;  // tricks after the current one: 12 at trick 1
    std::uint8_t Leader;
    std::uint8_t StartPly;                 // cards already in the trick
    std::array<std::uint8_t, 4> CardSuit;  // [seat]; kNoCard while the seat has not played
    std::array<std::uint8_t, 4> CardRank;  // relative rank at the start of the trick
    std::uint8_t Dummy;
    std::uint8_t DeclarerTricksWon;
    std::uint8_t CardsPlayed;  // 0-52: a board is over after 52
};

// ClaimKind of the entry slots.
inline constexpr std::uint8_t kNoClaim = 0;
inline constexpr std::uint8_t kClaim = 1;       // the declaring side takes the remaining tricks
inline constexpr std::uint8_t kConcession = 2;  // the defenders take them

// The entry slots of EngineStartPlay and EngineChooseCard.
struct PlayEntrySlots {
    std::array<char, 3> CardText;
    std::uint16_t CardMode;
    std::uint16_t SeatToPlay;
    std::uint16_t TrickWinner;
    std::uint8_t SideTricks;
    std::uint8_t OtherSideTricks;
    std::uint8_t ClaimKind;  // kNoClaim, kClaim or kConcession
    std::uint16_t Error;
    std::uint16_t OpeningLeader;
};

// The Monte-Carlo card choice of one call, kept for the debug dump and read by the play
// sampler (OpenChoice, PrunePhase). Cards are indexed suit x 13 + relative rank.
inline constexpr std::uint8_t kNoPruneYet = 255;

struct CardChoiceState {
    std::uint16_t SampleTarget;  // samples of the choice; the samples done after an early stop
    std::uint8_t OpenChoice;     // 1 while the choice is open; 0 once the lead's outcome is settled
    std::uint8_t PrunePhase;     // kNoPruneYet, 0 after the quarter point, 1 after the half
    std::array<std::uint16_t, 52> BestCount;  // samples in which the card was the search's best
    std::array<std::uint16_t, 52> GoalCount;  // samples with Outcome 1
    std::array<std::uint16_t, 52> FailCount;  // samples with Outcome 2
    std::array<std::int32_t, 52> FinalScore;
    std::uint16_t BothTrumpsSamples;  // samples in which both sides hold a trump
    std::uint16_t TrialBudget;
    std::uint16_t TrialCost;
    std::uint8_t CandidatesSearched;
    std::uint8_t CandidatesKept;
    std::uint8_t TopScoreTies;
    std::array<std::uint8_t, 4> GuessHolder;  // per suit the holder of the guess card, 4 none
    // A defender's double-dummy result of the real position.
    std::uint8_t RealTrumpTricks;
    std::uint8_t RealSideTricks;
    std::uint8_t RealOtherSideTricks;
};

// What the cards played so far showed, per suit, for the card reading and the conventional
// choice. A seat field of 4 means no record; ranks are absolute (0 the ace) unless noted.
struct PlayInferenceTables {
    using SuitBytes = std::array<std::uint8_t, 4>;
    static constexpr SuitBytes kNone{4, 4, 4, 4};

    SuitBytes LowLeadSeat = kNone, LowLeadRank{};  // a defender's small-card first lead
    // A defender's honour lead: its relative rank, plus 13 for a lead that shows the card
    // above it rather than below.
    SuitBytes SignalSeatA = kNone, SignalRankA{};
    SuitBytes SecondLeadSeat = kNone, SecondLeadRank{};  // second lead from near the top
    SuitBytes TopCardSeat = kNone, TopCardRank{};        // second lead from below the top two
    SuitBytes MiddleCardLed{};  // the computer led the middle card of three small
    SuitBytes ReturnSeat = kNone;
    std::uint8_t ReturnRank = 0, ReturnHigh = 0;  // the notrump return of the opening suit
    // An attitude signal: the card's rank in bits 0-3 and the situation flags 10h-80h.
    SuitBytes SignalSeatB = kNone, SignalInfoB{};
    SuitBytes CountSeat1 = kNone, CountRank1{}, CountSeat2 = kNone, CountRank2{};
    SuitBytes ThirdHandSeat = kNone, ThirdHandLimit{};  // third hand holds nothing above
    SuitBytes DropSeat = kNone, DropRank1{}, DropRank2{};
    SuitBytes OpenTopRank{13, 13, 13, 13};   // 13: none
    SuitBytes FinesseSeat = kNone, FinesseRank{};  // a defender placed without that card
    std::uint8_t NtFirstSuit = 4, NtSecondSuit = 4;  // declarer's side's first suits in notrump
};

// SignalInfoB flags.
inline constexpr std::uint8_t kSignalThirdLow = 0x10;    // third hand on a lead of A, K or Q
inline constexpr std::uint8_t kSignalEarly = 0x20;       // on a lead of A or K, early
inline constexpr std::uint8_t kSignalDummyTop = 0x40;    // on a king lead, dummy holds the top
inline constexpr std::uint8_t kSignalOnAceLead = 0x80;   // on the lead of the top card

struct PlayState {
    PlayPositionRecord position;
    PlayTrickState trick;
    std::array<RankMask, 4> InPlay;  // absolute masks of the cards not in a completed trick
    // [suit][rank]: 4 + seat once played; bits 3-6 seats denied the card by card reading.
    std::array<std::array<std::uint8_t, 13>, 4> PlayedBy;
    SuitSeatBytes PlayedCount;
    SuitSeatBytes LastPlayKind;    // kLedIt, kFollowedSuit or kPlayedOffSuit
    std::uint8_t OpeningLeadSuit;  // kNoSuitLed until the opening lead
    std::uint8_t OpeningLeader;
    // PlayLength and PlayHolding as they stood when the second card of trick 1 was due.
    SuitSeatBytes Trick1Length;
    SuitSeatMasks Trick1Holding;

    PlayInferenceTables inferences;
    // The choice in progress led a high card as a defender (cleared when a search starts).
    std::uint8_t HonourLeadFlag;

    PlayEntrySlots Slots;
    CardChoiceState Choice;
};

}  // namespace quorvel::engine
