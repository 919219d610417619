// The working state of one PositionAnalysis, shared by the files that implement it: the
// set-up and the per-suit pass (position_analysis.cpp), the reconciliation after each suit and
// each pass (position_passes.cpp) and the summary (position_summary.cpp). Private to the
// position analysis.
#pragma once

#include <algorithm>

#include "engine/position_analysis.h"
#include "engine/search_caches.h"

namespace quorvel::engine {

// One suit's results in the analysis, with what the reconciliation carries to the next pass.
struct SuitRecord {
    SuitOutput r;
    std::array<int, 2> EntryBonus{};
    std::uint8_t NextLeadCode = kOpponentsLead;
    std::array<int, 2> PrevWinners{};
    int PrevShared = 0;
    std::array<int, 2> Moved{};  // entries the ruffs of the suit gave back, for the next pass
};

// The four records' winners and entries by hand and their shared winners, summed once for
// the steps that read them suit after suit without changing them.
struct RecordTotals {
    std::array<int, 2> winners{};
    std::array<int, 2> entries{};
    int shared = 0;
};

inline RecordTotals totalsOf(const std::array<SuitRecord, 4>& records) {
    RecordTotals t;
    for (const SuitRecord& record : records) {
        for (int hand = 0; hand < 2; ++hand) {
            t.winners[hand] += record.r.Winners[hand];
            t.entries[hand] += record.r.EntriesUsed[hand];
        }
        t.shared += record.r.SharedWinners;
    }
    return t;
}

class PositionAnalyzer {
public:
    PositionAnalyzer(PositionInput& in, const AnalysisContext& context)
        : in(in), ctx(context), caches(context.caches) {}

    PositionSummary run();

private:
    // Set-up and passes (position_analysis.cpp).
    void turn();
    void trumpPrePass();
    void perSuitPass();
    void prepareSuitInputs();
    void makeSuitInput(int suit, SuitInput& si) const;
    void keepSuit(int suit, const SuitOutput& result, const SuitInput& input);
    void adjustSuit(int suit, SuitOutput& result);
    void secondTrumpPhase();
    void addToTotals(int suit);
    SuitOutput analyse(SuitInput& input, std::uint16_t index);

    // Reconciliation (position_passes.cpp).
    void ruffEntries(int suit);
    bool afterPass();
    void orderSuits();
    void entryBonuses();
    void suitChecks();
    bool unblockingPair();
    void unblockingEntries();
    void ruffingHandEntries();
    void handWithoutEntries();
    bool onlyWinnerSuitFreeOfOther(int s) const;
    bool shortTrumpHandCaps();
    bool shortTrumpRuffCaps();
    void longTrumpHandCaps();
    void readySuits();
    void unreachableHand();
    bool perSuitEntries();
    bool entryCheck();
    bool passControl(bool changed);

    // Summary (position_summary.cpp).
    PositionSummary summarise();
    void spareEntries(int suit, const RecordTotals& totals, std::array<int, 2>& spare);
    void entryNeeds(int suit, const std::array<int, 2>& spare, PositionSummary& sum);
    void trumpTricks(PositionSummary& sum);

    // Facts of the position (seats of the analysis: 0 and 1 the side).
    bool suitStrain() const { return in.PaStrain < 4; }
    int trumpLength(int seat) const { return suitStrain() ? in.PaLength[in.PaStrain][seat] : 0; }
    int oppLongerTrumps() const { return std::max(trumpLength(2), trumpLength(3)); }
    bool declarerSideAnalysed() const;
    int realSeat(int seat) const { return seatMap[seat]; }
    // Caps the suit's Tricks at c, the excess moving to its Chance.
    void cap(int suit, int c);
    // The shorter holding of the suit among the opponents with trumps (13 when neither has).
    int smallerEffectiveLength(int suit, const std::array<bool, 2>& oppHasTrumps) const {
        int smallest = 13;
        for (int i = 0; i < 2; ++i) {
            if (oppHasTrumps[i]) smallest = std::min<int>(smallest, in.PaLength[suit][2 + i]);
        }
        return smallest;
    }

    PositionInput& in;
    const AnalysisContext& ctx;
    SearchCaches& caches;
    std::array<int, 4> seatMap{0, 1, 2, 3};  // real seat of each seat of the analysis

    std::array<SuitRecord, 4> records;
    // The parts of each suit's input that stay the same through the passes, and the cap on
    // each hand's ruff allowance the suit's holdings set.
    std::array<SuitInput, 4> fixedInputs;
    std::array<std::array<int, 2>, 4> allowanceLimit{};
    // The inputs and WLTABLE indices a pass makes ahead to fetch the four look-ups' memory.
    std::array<SuitInput, 4> passInputs;
    std::array<std::uint16_t, 4> passIndices{};
    std::array<int, 2> allowance{};  // ruff allowances of the trump pre-pass
    std::uint8_t oppTopTrumpOnly = 0;
    std::uint8_t firstLeadCode = kOpponentsLead;
    std::uint8_t onLeadSideMark = 1;
    int pass = 0;
    std::array<int, 2> ruffCap{13, 13};
    std::array<int, 2> savedTrumpEntries{};
    bool firstPass = true;

    // Per pass.
    std::array<int, 2> ruffTrumps{};
    std::array<int, 4> ruffsInSuit{};
    std::array<int, 4> passTrumps{};  // trumps passed to the next suits
    std::array<int, 2> passAllowance{};
    std::array<int, 2> highRuffsTotal{};
    std::array<int, 2> ruffChancesTotal{};
    std::array<int, 2> ruffsThisPass{};
    std::array<int, 2> entryFlagsTotal{};
    std::array<int, 4> leadSuit{};  // last suit after which each seat is on lead
    std::array<int, 2> secondRunTrump{};
    std::array<int, 4> order{3, 2, 1, 0};  // suits by Tricks, most first
    int delayedTotal = 0;
    int dependentTotal = 0;
    int topTricksTotal = 0;
    int trumpWinners = 0;
    std::array<int, 4> trumpByLoss{};
    int trumpEntryShort = 0;
    int entryShort = 0;
    std::array<int, 2> lastPassRuffs{};
};

// Totals over the four records.
inline int winnersOf(const std::array<SuitRecord, 4>& records, int hand) {
    int total = 0;
    for (const SuitRecord& record : records) total += record.r.Winners[hand];
    return total;
}

inline int sharedOf(const std::array<SuitRecord, 4>& records) {
    int total = 0;
    for (const SuitRecord& record : records) total += record.r.SharedWinners;
    return total;
}

// A hand's unblocking suit: it cashed its short cards first while the other hand used an
// entry there, without a finesse.
inline int unblockingSuit(const std::array<SuitRecord, 4>& records, int hand) {
    for (int suit = 3; suit >= 0; --suit) {
        const SuitOutput& r = records[suit].r;
        if (r.ShortUnblock[hand] == 1 && r.EntriesUsed[1 - hand] > 0 && r.Risky <= 0) return suit;
    }
    return -1;
}

inline void gainEntry(SuitRecord& record, int hand) {
    ++record.r.EntriesUsed[hand];
    --record.EntryBonus[hand];
}

inline void takeEntry(SuitOutput& r, int hand) {
    r.EntriesUsed[hand] = static_cast<std::int8_t>(std::max(r.EntriesUsed[hand] - 1, 0));
}

// The hand with fewer trumps, or -1 on equal lengths.
inline int shorterTrumpHand(int t0, int t1) {
    if (t0 == t1) return -1;
    return t0 < t1 ? 0 : 1;
}

}  // namespace quorvel::engine
