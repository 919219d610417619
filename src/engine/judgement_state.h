// The bidding judgement's part of the engine block: the auction summary it reads, the
// evaluation of the strain under test, the predicates' results, the choice of the call with
// its alternative behind a double, and the simulation's vote tables.
#pragma once

#include <array>
#include <cstdint>

#include "engine/encodings.h"

namespace quorvel::engine {

// The auction condensed from the point of view of the seat to call.
struct AuctionSummaryRecord {
    // The most recent bid and the one before it (seat 4 = none; level 0 clubs then).
    std::uint8_t LastBidSeat, LastBidStrain, LastBidLevel;
    std::uint8_t PrevBidSeat, PrevBidStrain, PrevBidLevel;
    std::uint8_t Partner;
    std::array<std::uint8_t, 4> SuitOwner;     // 0 nobody, 1 the opponents, 2 ours
    std::array<std::uint8_t, 4> SuitBidCount;  // our side's bids per suit
    std::array<std::uint8_t, 2> OurMajors, OurMinors;  // first two bid, 4 = none
    std::uint8_t AgreedSuit;                           // 4 = none
    std::uint8_t Opener, FirstOvercaller;              // 4 = none
    std::uint8_t DirectDouble;  // the non-opening side's first call doubled the opening
    std::uint8_t StrongTwo;     // the opening was 2C or 2D
    std::uint8_t OppActive, OurActive, PartnerActive, PartnerBidNotrump;
    std::uint8_t DoubleState;  // after the last bid: 0, 1 doubled, 2 redoubled
    std::uint8_t Doubler;
    std::uint8_t DoubleIsPenalty;
    std::uint8_t PartnerPenaltyState, PartnerPenaltyStrain;  // 2 and the strain, or 0 and 7
    std::uint8_t LastBidArtificial;
    // Ace-asking trackers.
    std::uint8_t FourNtStage;  // 0-3
    std::uint8_t AskedByPartner;
    std::uint8_t FiveNtPosition;  // 0-2
    std::uint8_t ReplyCode;       // 0-7
    std::uint8_t KingAskStep;     // 0-2
    std::uint8_t FourClubState;   // 0-2
    std::uint8_t FourClubAsk;     // 0-3
};

// One evaluation of a strain: what the judgement saves and restores.
struct StrainEval {
    std::int8_t Level = 0;  // EvalLevel, -2 to 7
    std::uint8_t Borderline = 0;
    std::int8_t TrickAdjust = 0;
    std::uint8_t GameClass = 0;  // 0, 3 3NT, 4 major game, 5 minor game, 6, 7 slams
    std::int16_t Margin = 0;     // PointMargin
    std::int16_t Target = 0;     // margin + the table value of the game class
};

struct JudgementState {
    AuctionSummaryRecord Summary;

    // The strain under test and its evaluation.
    std::uint8_t StrainUnderTest;
    StrainEval Eval;
    std::int16_t PairHcp, PairShape, EvalPoints, SupportPoints;
    std::uint8_t DeclarerTricks, DefenderTricks;  // of the last StrainTrickCount
    // NoTrumpStoppers: bit 1 an opponents' suit unstopped, bit 2 another suit.
    std::uint8_t StopperGaps, NotrumpPlayable;

    // Predicates.
    std::uint8_t FitClass, FitUncertain;
    std::uint8_t NewSuitFlag, ReducedFlag;
    std::uint8_t CueFound, CueSuit, CueLevel, CueStrength;
    std::uint8_t TakeoutFits, TakeoutFirstChecks;
    std::int8_t DefenceMargin;

    // The judgement's working values: the candidate strain with its saved evaluation (255 =
    // none), the best fit at high levels, the major remembered by the long-suit rebid test,
    // the notrump level of the no-fit route (-4 = not evaluated) and the excluded strain.
    std::uint8_t CandidateStrain;
    StrainEval CandidateEval;
    std::uint8_t CandidateFitClass, CandidateFitUncertain;
    std::uint8_t BestFit, BestFitLength, BestFitUncertain;
    std::uint8_t RememberedMajor;
    std::int8_t NotrumpLevel;
    std::uint8_t ExcludedStrain;
    std::uint8_t OwnLongSuit;  // 4 = none
    std::uint8_t PairAces, PairKings, OurAces, OurKings;

    // The call's alternative behind a chosen double (kind 7 = pass; level 0 = none), and the
    // mark of a take-out double.
    Call AlternativeCall;
    std::uint8_t NoAlternativeFlag;

    // Bidding simulation: [row = level - 1][kind] counts; X, XX and pass in row 0.
    std::array<std::array<std::uint16_t, 8>, 7> Votes;
    std::array<std::array<std::uint16_t, 8>, 7> AlternativeVotes;
    std::array<std::int16_t, 5> PenaltyVotes;
};

}  // namespace quorvel::engine
