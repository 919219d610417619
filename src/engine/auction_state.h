// The engine's auction: the entry argument slots, EngineAuction, the rule cursor and side
// states, AuctionHistory, the current table pointers, EngineContract and the calling side's
// aggressiveness and convention digits.
#pragma once

#include <array>
#include <cstdint>

#include "engine/encodings.h"

namespace quorvel::engine {

inline constexpr int kMaxCalls = 52;  // the calls the engine keeps per auction
inline constexpr int kRulesPerTable = 2048;
inline constexpr int kRuleBytes = 20;
inline constexpr int kTableBlockBytes = kRulesPerTable * kRuleBytes;  // 40960

// One slot per argument of the entries: numbers in 16-bit words or bytes, texts in 3 or 4
// characters. Each entry copies its arguments in, runs on the state, and writes them back.
struct EntrySlots {
    // EngineChooseCall; EngineStartAuction shares Declarer, ContractText and Error.
    std::uint16_t CallGiven;
    std::array<char, 3> CallText;
    std::uint16_t Error;
    std::uint16_t Declarer;
    std::array<char, 4> ContractText;
    std::uint16_t AlertNumber;
    std::uint8_t RuleMode;     // 0: the next call comes from the tables at RuleCursor
    std::uint8_t TableNumber;  // 0-63: the table the rule of the call leads to
    std::uint16_t CallSide;
    // EngineStartAuction.
    std::uint16_t Mode;
    // GenerateRestrictedDeals.
    std::uint16_t BoardCount;
    std::uint16_t Seed1, Seed2;
    std::int32_t TriesPerBoard;
    // FetchGeneratedDeal.
    std::uint16_t BoardNo;
    std::uint16_t Vulnerability;
    std::uint16_t Dealer;
};

// Values of Declarer.
inline constexpr int kAuctionRunning = 4;
inline constexpr int kPassedOut = 5;

// Values of CallSide.
inline constexpr int kOpenedByNorthSouth = 0;
inline constexpr int kOpenedByEastWest = 1;
inline constexpr int kPassBeforeOpening = 2;
inline constexpr int kAfterOpening = 3;

// The engine's record of the auction.
struct EngineAuctionRecord {
    std::uint8_t SeatToCall;
    std::uint8_t CallCount;
    std::array<std::uint8_t, kMaxCalls> CallSeat;
    std::array<std::uint8_t, kMaxCalls> CallKind;   // 0-4 strain, 5 X, 6 XX, 7 pass
    std::array<std::uint8_t, kMaxCalls> CallLevel;  // 1-7 for bids, 0 otherwise
    // 1 when the meaning of the call came from the tables, 0 when read by built-in rules.
    std::array<std::uint8_t, kMaxCalls> CallFromTables;
    // Calls after the opening bid, the current one included; 0 until the opening.
    std::uint8_t CallsAfterOpening;
};

// A place in a bidding-table block: the block and a byte offset into it.
struct RulePlace {
    const std::uint8_t* Block;
    std::uint16_t Offset;
};

// The rules of the call just made when it was found in the tables (Count 0 when not).
struct RuleRun {
    const std::uint8_t* Block;
    std::uint16_t Offset;
    std::uint16_t Count;
};

// The contract: declarer seat, strain 0-4, level 1-7, doubling 0, 1 doubled, 2 redoubled.
struct ContractRecord {
    std::uint8_t Declarer;
    std::uint8_t Strain;
    std::uint8_t Level;
    std::uint8_t Doubling;
};

// Up to 16 recorded auction steps with copies of the rule groups they were found in, for
// the consistency check of sampled hands.
inline constexpr int kHistorySteps = 16;
inline constexpr int kRuleCopyBytes = 65536;
inline constexpr std::uint8_t kEmptyHistorySlot = 127;

struct AuctionHistoryRecord {
    std::array<std::uint8_t, kHistorySteps> CallPosition;  // CallCount at the step; 127 empty
    std::array<std::uint16_t, kHistorySteps> StartOffset;  // into RuleCopies
    std::array<std::uint8_t, kHistorySteps> CallsAfterOpening;
    std::array<std::uint8_t, kHistorySteps> Seat;
    std::array<std::uint8_t, kHistorySteps> Kind;
    std::array<std::uint8_t, kHistorySteps> Level;
    std::array<std::array<std::uint8_t, 16>, kHistorySteps> PartnerLengths;  // WLenMin copy
    std::array<std::array<std::uint8_t, 16>, kHistorySteps> FitFlags;        // FitFlags copy
    std::array<std::uint8_t, kRuleCopyBytes> RuleCopies;
};

// The calling side's bidding aggressiveness, copied before each computer call: the penalty
// table by the level 1-7 of the opponents' contract, the suit and the notrump point tables.
struct AggressivenessRows {
    std::array<std::uint8_t, 7> Penalty;
    std::array<std::uint8_t, 8> SuitPoints;
    std::array<std::uint8_t, 8> NotrumpPoints;
};

struct AuctionState {
    EntrySlots Slots;

    // 1 while the Hint command asks for a call or a card.
    std::uint8_t HintMode;
    AggressivenessRows AggressivenessParams;
    // The current North-South and East-West table blocks (40960 bytes each).
    std::array<const std::uint8_t*, 2> CurrentTablePointers;

    EngineAuctionRecord EngineAuction;
    ContractRecord EngineContract;
    // The calling side's 4NT-convention digit (0-2) and key-card digit (0 = 0314, 1 = 1430).
    std::array<std::uint8_t, 2> ConventionDigits;

    // The rule cursor and the side states.
    const std::uint8_t* AuctionTable;  // the block of the side that opened
    RulePlace RuleCursor;              // the group for the next call
    RuleRun MatchedRun;
    std::array<std::uint8_t, 2> ForcingState;  // per side: 0 none, 1 "F", 2 "G", 3 "P"
    std::array<std::uint8_t, 2> StpState;      // per side: OR of the STP marks
    SuitSeatBytes FitFlags;

    // The current call: the call the judgement and the simulation choose.
    Call CurrentCall;
    // The judgement's reply kind: 1 ace-count, 2 king-count, 3 trump-queen reply.
    std::uint8_t ReplyKind;
    // The judgement marked the call under test as an ace-asking 4C or 5C.
    std::uint8_t AceAskingBid;
    // The given 4C or 5C of the current call asks for aces (read by the built-in rules).
    std::uint8_t GerberAsk;

    AuctionHistoryRecord AuctionHistory;
};

}  // namespace quorvel::engine
