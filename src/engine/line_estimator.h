// The working state of one EstimateBothSides, shared by line_estimate.cpp (the analyses, the
// trump adjustments, the reconciliation and the packing) and line_tempo.cpp (the tempo race
// of the long-suit plans). Private to the line estimate.
#pragma once

#include "engine/line_estimate.h"

namespace quorvel::engine {

// One side's summary and running counts.
struct SideWork {
    int side = 0;  // 0 seats 0 and 1, 1 seats 2 and 3 of the line's view
    int total = 0;
    int trumpTricks = 0;
    std::array<LongSuitPlan, 2> plans{};
    std::array<std::uint8_t, 2> chanceSuit{kNoSuit, kNoSuit};
    std::array<int, 2> chanceTricks{};
    int dependent = 0;  // becomes the Risks count
    int overlap = 0;
    int byLossSum = 0;
    int loserClass = 0;
    int freeTrumpTricks = 0;
    int spareTrumps = 0;
    int longTrump = 0;
    int givenUp = 0;
    int delayed = 0;
    int extra = 0;  // the analysis' ExtraTricks
    int entryShort = 0;
    int byLoss0 = 0;
    std::array<std::int8_t, 4> quickBySuit{};
    LongSuitPlan withdrawn{};
    int tricks = 0;
    int value = 0;
    int cut = 0;
    int chanceUsed = 0;
    int risks = 0;    // final Risks
    int surplus = 0;  // final Surplus
};

class LineEstimator {
public:
    LineEstimator(const EstimateInput& in, EstimateContext& ctx) : in(in), ctx(ctx) {}
    EstimateRecord run();

private:
    // line_estimate.cpp
    void normaliseTrumpSets();
    // The analysis of w's side on `position` (positionOf the line with the normalised
    // trump sets), which it turns.
    void analyseSide(SideWork& w, PositionInput& position);
    void singleTrumpAdjust(SideWork& w, PositionSummary& sum);
    void adjustTrumps();
    void capToTricksLeft();
    void pessimism();
    void plansAgainstChances();
    void withdrawPlans();
    void reconcile();
    void valuesAndChances();
    void fullHandCorrections();
    void allTrumpsRuffs();
    SideScore pack(const SideWork& w) const;
    bool suitStrain() const { return in.Strain < 4; }
    int trumpLength(int seat) const { return suitStrain() ? in.Length[in.Strain][seat] : 0; }

    // line_tempo.cpp
    void tempoRace();
    void raceBFirstPlan();
    bool raceASecondPlan();
    void raceBSecondPlan();
    int topCardTest(SideWork& x, int suit);
    void finalRule();
    SideWork& named() { return declarerOnLead ? b : a; }
    int assigned() const { return a.tricks + b.tricks + gA1 + gB1 + gA2 + gB2; }

    const EstimateInput& in;
    EstimateContext& ctx;
    std::array<std::uint8_t, 4> setA{};
    std::array<std::uint8_t, 4> setB{};
    HplayPosition hplay;  // the holdings' part of both sides' HPLAY keys
    SideWork a;           // analysed first: the leader's side (the other when LineMode > 0)
    SideWork b;
    int tricksLeft = 0;
    int originalTricksLeft = 0;
    bool declarerOnLead = false;
    int trumpExcess = 0;
    int accountedTrumps = 0;
    int gA1 = 0, gB1 = 0, gA2 = 0, gB2 = 0;
    int leadsToB = 0;
};

}  // namespace quorvel::engine
