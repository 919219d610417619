// The working state of one SuitAnalysis and its cases, shared by the files that implement
// them: the frame and end rules (suit_analysis.cpp), the cases (suit_cases.cpp,
// suit_cases_length.cpp) and the short trump holdings (suit_patterns.cpp). Private to the
// suit analysis.
#pragma once

#include <bit>

#include "engine/suit_analysis.h"

namespace quorvel::engine {

// Where the analysis goes next: a case, a part of the void-hand case, or an end.
enum class SuitStep : std::uint8_t {
    Dispatch,
    VoidHand,            // the void-hand case from its start
    VoidRuffChecks,      // whether the void hand can ruff
    VoidRuffRound,       // the long hand leads and the void hand ruffs
    VoidCash,            // the long hand cashes its top run
    VoidAfterOtherCash,  // on after another case's cash
    OpponentsTop,
    LengthCount,  // with lengthRun
    DoubleGapThenCount,
    TrumpTwoCard,  // with lengthRun as the second run passed
    NonTrumpTwoCard,
    Unblocking,
    AllTop,
    Blocked,
    ShortGap,
    Finesse,
    ShortHandFirst,
    General,
    GeneralFromShortHandFirst,  // the general case, past its test for short-hand-first
    FinishWithRuffLimit,        // applyRuffLimit, then markRiskyTricks
    Finish,                     // markRiskyTricks
};

class SuitAnalyzer {
public:
    SuitAnalyzer(SuitInput& in, SuitOutput& out) : in(in), out(out) {}

    // Runs the set-up, the cases and the end rules.
    void run();

    // Whether the short trump holding matches a fixed pattern (its outputs then set).
    bool trumpHoldingPatterns();

private:
    // Frame (suit_analysis.cpp).
    void setUp();
    SuitStep dispatch();
    void applyRuffLimit();
    void markRiskyTricks();
    void rerun();  // RemovePlayedCards with the rounds played, then SuitTopTricks
    // Plays one round: codes 7 low, 1 highest at or below the run boundary, 0 highest.
    std::array<int, 4> playRound(std::array<int, 4> codes);
    void cashRound(int hand);
    void countLongWinner();

    // Cases (suit_cases.cpp).
    SuitStep voidHand();
    SuitStep voidRuffChecks();
    SuitStep voidRuffRound();
    SuitStep voidCash();
    SuitStep voidAfterCash(bool fromOtherCase);
    SuitStep voidTopVariant();
    SuitStep voidNoEntry();
    SuitStep voidRuffSetUp();
    SuitStep opponentsTop();
    SuitStep concedeOne();
    void concedeWithoutChance();
    bool mergeSecondRun();
    SuitStep doubleGapThenCount();
    SuitStep trumpTwoCard();
    SuitStep nonTrumpTwoCard();
    SuitStep unblocking();
    SuitStep allTop();
    void allTopWinners();
    SuitStep allTopLongRun();
    SuitStep blocked();

    // Cases (suit_cases_length.cpp).
    SuitStep shortGap();
    SuitStep finesse();
    bool finesseLead(int p);
    SuitStep finesseClose(int t);
    void finesseRound(const std::array<int, 4>& codes);
    SuitStep shortHandFirst();
    SuitStep general(bool fromShortHandFirst);
    SuitStep lengthCount();
    SuitStep trumpDelayed();
    SuitStep lengthEntryCode();
    SuitStep lengthEntryCodeForVoid();
    void shareLoneWinners();

    // Small facts of the working holdings.
    int length(int hand) const { return in.SuitCount[hand]; }
    std::uint16_t mask(int hand) const { return in.SuitMask[hand]; }
    bool holds(int hand, int index) const { return (in.SuitMask[hand] >> index) & 1; }
    bool holdsTop() const { return runs.OurRun[0] > 0; }
    bool entryAvailable(int hand) const { return in.Entries[hand] > out.EntriesUsed[hand]; }
    void useEntry(int hand) { ++out.EntriesUsed[hand]; }
    bool hasTrumps(int seat) const { return in.SeatTrumps[seat] > 0; }
    int effectiveLength(int seat) const { return hasTrumps(seat) ? length(seat) : 13; }
    std::uint16_t firstRun() const { return runs.OurRunMask[0]; }
    int firstRunCards(int hand) const { return std::popcount(unsigned(mask(hand) & firstRun())); }
    bool longestTrumps(int hand) const;  // longer in trumps than partner and each opponent
    bool ruffed() const { return out.Ruffs[0] + out.Ruffs[1] > 0; }
    int topHolder() const;  // the opponent holding index 0, or -1

    SuitInput& in;
    SuitOutput& out;
    SuitRuns runs;

    // Working values, recomputed as rounds are removed.
    int longLen = 0, shortLen = 0, longSeat = 0, shortSeat = 1;
    int oppLong = 0, oppShort = 0, oppRuffAfter = 13;
    std::uint16_t played = 0;
    int roundsPlayed = 0;

    // Facts of this call.
    int shortStart = 0, oppLongStart = 0;
    bool doubtfulTop = false;
    bool shortBlocked = false, allAbove = false;
    int concedeCost = 0;
    std::uint8_t notedCode = kNoEntryCode;
    bool codeNoted = false, partnerLacksSecond = false, bothFirstRun = false;
    bool highRuffPending = false, topVariant = false, longLeadNeeded = false;
    bool keepNoWinner = false;
    int cashMode = 0;         // 2 on lead, 1 through an entry, 0 neither
    bool sharedCash = false;  // the blocked case's next cash counts a shared winner
    int lengthRun = 0;        // the side's second run handed to the length count
    int finesseRisk = 0;      // what the finesse added to Risky
};

}  // namespace quorvel::engine
