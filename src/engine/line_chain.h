// The preference chain of CompareLines, shared by its source files: one object per call that
// holds the derived seats, the markers the stages leave for one another, and the stages
// themselves. Each stage either decides (KeepA, PreferB) or names the step that runs next, so
// the chain is a small state machine over numbered steps (see Chain::run).
#pragma once

#include <bit>
#include <cstdint>

#include "engine/line_compare.h"

namespace quorvel::engine {

// Step numbers: the chain's stages are 1-28 (their sub-steps stage*100 + k), the final section
// for the leading side 10000 + step*10 + sub, the other side's 20000 + ..., the led-suit rules
// 30000 + ..., the honour, discard and ruff rules 40000 + ..., the full-tie refinements 50000.
inline constexpr int kLeadingFinal = 10000;
inline constexpr int kOtherFinal = 20000;
inline constexpr int kSecondHandRules = 30010;
inline constexpr int kThirdHandRules = 30100;
inline constexpr int kHonourRule = 40010;
inline constexpr int kDiscardRules = 40060;
inline constexpr int kRuffRules = 40170;
inline constexpr int kFullTie = 50010;

// Every step a stage can hand on to, in the order of the chain. Chain::step has a stage for
// each of them and for nothing else.
inline constexpr int kChainSteps[] = {
    // Stages 4-29 with the sub-steps of 18, 19, 22 and 28.
    4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 1806, 1807, 19, 1901, 20, 21, 22,
    2202, 2203, 2204, 2205, 2206, 2207, 2208, 2209, 2210, 2233, 23, 24, 25, 26, 27, 28, 2804,
    2831, 2832, 29,
    // The final section for the leading side, with its closing steps.
    10010, 10020, 10030, 10040, 10050, 10060, 10070, 10081, 10082, 10083, 10084, 10085, 10086,
    10090, 10100, 10110, 10113, 10120, 10130, 10132, 10133, 10140, 10150, 10160, 10170, 10180,
    10190, 10200, 10210, 10220, 10221, 10222, 10230, 10240, 10250, 10260, 10270, 10273, 10280,
    10290, 10300, 10310, 10320, 10330, 10340, 10342,
    // The final section for the other side.
    20010, 20020, 20030, 20040, 20050, 20060, 20070, 20080, 20090, 20100, 20110, 20120, 20130,
    20140, 20150, 20160, 20170, 20180, 20190, 20200, 20210, 20212, 20213,
    // The full-tie refinements, which hand the led suit on to its rules.
    kFullTie,
    // The led-suit rules of second hand (1-9) and third hand (10-17).
    30010, 30020, 30030, 30040, 30050, 30060, 30070, 30080, 30090, 30100, 30110, 30120, 30130,
    30140, 30150, 30160, 30170,
    // The honour, discard and ruff rules.
    kHonourRule, kDiscardRules, kRuffRules};

constexpr bool isChainStep(int id) {
    for (const int step : kChainSteps) {
        if (step == id) return true;
    }
    return false;
}

// A step a stage hands on to: only a step of kChainSteps can be named, and that is checked
// when the program is compiled.
struct Step {
    consteval Step(int step) : id(step) {
        if (!isChainStep(step)) throw "not a step of the preference chain";
    }
    int id;
};

// A stage's outcome: a decision, or the step to run next.
struct Next {
    LineChoice choice = LineChoice::Undecided;
    int step = 0;
};
inline constexpr Next keepA() {
    return {LineChoice::KeepA, 0};
}
inline constexpr Next preferB() {
    return {LineChoice::PreferB, 0};
}
inline constexpr Next go(Step step) {
    return {LineChoice::Undecided, step.id};
}
inline constexpr Next choose(bool b) {
    return b ? preferB() : keepA();
}
// A decision (KeepA or PreferB) as a stage's outcome.
inline constexpr Next decided(LineChoice choice) {
    return {choice, 0};
}

inline std::uint16_t topN(std::uint16_t h, int n) {
    return static_cast<std::uint16_t>(h & ((1u << n) - 1));
}
inline int runFromTop(std::uint16_t h) {
    return std::countr_one(static_cast<unsigned>(h));
}
// The length of the unbroken run of h starting at index k.
inline int runFrom(std::uint16_t h, int k) {
    return k >= 16 ? 0 : std::countr_one(static_cast<unsigned>(h) >> k);
}
inline bool has(std::uint16_t h, int k) {
    return k >= 0 && k < 16 && (h >> k & 1u) != 0;
}
inline int count(std::uint16_t h) {
    return std::popcount(static_cast<unsigned>(h));
}

class Chain {
public:
    explicit Chain(CompareContext& c);
    LineChoice run();

    // Markers, recomputed at every call.
    int TrumpControlA = 0, TrumpControlB = 0, NextTrickA = 0, NextTrickB = 0;
    int BlockA = 0, BlockB = 0, FlagBlockA = 0, FlagBlockB = 0;
    int OppTopTrumps = 0, OppTrumpPattern = 0;
    int LeaderTrumpsShort = 0, ThirdTrumpsShort = 0, BothOurTrumps = 0;
    int CashMarker = 0, LedClass = 0;
    int SideRunSum = 0, UncoveredA = 0, UncoveredB = 0;
    int TrumpExact = 0, TrumpTarget = 0, TrumpPlan = 0, RuffClassA = 0, RuffClassB = 0;
    int DiscardMarkA = 0, DiscardMarkB = 0, SplitMarker = 0;
    int RiskOnly = 0, HonourLead = 0, SolidAbove = 0, SolidLead = 0;
    std::uint16_t HonourMask = 0;
    int ContractGuard = 0;

    // Markers and auxiliary routines used by the stages.
    void computeMarkers();
    int HonourLimit(int suit) const;
    int TenaceSuit(int suit) const;

    // Runs one step of kChainSteps: a decision, or the step to run next.
    Next step(int id);

private:
    // A step Chain::step has no stage for: it cannot be named (see Step), so reaching it is a
    // fault of the program, and it stops there.
    [[noreturn]] void missingStep(int id) const;

    // The chain (stages 1-17 in line_chain.cpp, 18-21 in line_chain_trumps.cpp, 22-28 in
    // line_chain_suits.cpp).
    Next cashingAce();
    Next secondHandLow();
    Next sequenceLead();
    Next suitToEstablish();
    void ledClass();
    Next nextTrickValue();
    Next tenaceRisk();
    Next noRuffOfPartner();
    Next tricksAndRuffs();
    Next tricksAndRuffsOneWon(bool aWon);
    void perSuitCounts();
    Next notrumpThirdSeat();
    Next routeByDifferences();
    Next ruffedLeads();
    Next partnersHolding();
    Next trumpPlan(int sub);
    Next bothTrumps();
    Next bothTrumpsLeadVsSide(bool mirror);
    Next unblockRunning();
    void trumpControlEqualise();
    Next oneSuit(int sub);
    Next discardMarks();
    Next secondHandDefence();
    Next holdingUp();
    Next declarerSecondThird();
    Next trumpLead();
    Next cashingSuit(int sub);
    bool cashable(const SearchResult& x) const;
    bool wideCashable(const SearchResult& x) const;

    // The final section for the leading side (line_final_leading.cpp, line_final_tricks.cpp,
    // line_final_closing.cpp).
    Next leadingFinal(int id);
    Next defendersRootLead(int sub);
    Next unsupportedHonour();
    Next trickDifferences();
    Next trickDifferencesBothTrumps();
    Next trumpControl();
    Next thirdHandHonour();
    Next thirdHandGuess();
    Next closingSteps(int id);
    Next finalValues();
    Next givingTheLead();

    // The final section for the other side (line_final_other.cpp).
    Next otherFinal(int id);
    bool duckingPattern() const;
    bool beats(int suit, int rank, int suit2, int rank2) const;
    Next otherDifferences();
    Next winningTheTrick();

    // The led-suit, honour, discard and ruff rules (line_led_suit.cpp, line_discards.cpp) and
    // the full-tie refinements (line_full_tie.cpp).
    Next ledSuitRules(int id);
    Next thirdHandRules(int id);
    Next softKeep();
    Next honourRule();
    bool entryIn(int suit) const;
    Next discardRules(int step);
    Next ruffRules();
    Next fullTie();
    Next tieOneSuitLead();
    Next tieAtLaterPly();
    Next wonBoth();

public:
    // Seats, records and the position, fixed for the call.
    CompareContext& c;
    SearchState& s;
    const TrickState& t;
    CompareState& cs;
    SearchResult& A;
    SearchResult& B;
    int P, Pp, L, ply, second, third, fourth, declarer, dummy;
    bool decl;
    bool forOther;  // CompareForOtherSide

    // Position helpers.
    std::uint16_t hold(int suit, int seat) const { return t.Holding[suit][seat]; }
    int len(int suit, int seat) const { return t.Length[suit][seat]; }
    std::uint16_t sideHold(int suit) const { return hold(suit, P) | hold(suit, Pp); }
    int opp1() const { return NextSeat[P]; }
    int opp2() const { return partnerOf(NextSeat[P]); }
    std::uint16_t oppHold(int suit) const { return hold(suit, opp1()) | hold(suit, opp2()); }
    int oppLen(int suit) const { return len(suit, opp1()) + len(suit, opp2()); }
    int oppLonger(int suit) const;
    int longer(int suit) const;  // the longer of P's and P''s lengths
    bool suitContract() const { return t.Strain < 4; }
    int trumps(int seat) const { return suitContract() ? len(t.Strain, seat) : 0; }
    bool isTrump(const SearchResult& x) const { return suitContract() && x.Suit == t.Strain; }
    bool oneSuit() const { return A.Suit == B.Suit; }
    int led() const { return ply == 0 ? A.Suit : t.CardSuit[L]; }
    bool inLed(const SearchResult& x) const { return ply == 0 || x.Suit == t.CardSuit[L]; }
    bool played(int seat) const;                        // has played to this trick
    int playedRankIn(int seat, int suit) const;         // its card's rank, 13 when off-suit
    int r() const { return ply == 0 ? 13 : t.CardRank[L]; }  // the leader's card
    bool valuesEqual() const { return cs.LeadDiff == 0 && cs.OtherDiff == 0; }
    int myDiff() const { return forOther ? cs.OtherDiff : cs.LeadDiff; }
    int theirDiff() const { return forOther ? cs.LeadDiff : cs.OtherDiff; }
    const SideScore& my(const SearchResult& x) const { return forOther ? x.OtherSide : x.LeadSide; }
    const SideScore& their(const SearchResult& x) const {
        return forOther ? x.LeadSide : x.OtherSide;
    }
    bool myWon(const SearchResult& x) const { return (x.LeaderWon == 1) != forOther; }
    bool sideWon(const SearchResult& x) const { return x.Winner == P || x.Winner == Pp; }
    bool aboveThreshold() const { return s.RootTricksLeft > c.params.EndgameThreshold; }
    int TL() const { return t.TricksLeft; }
    bool firstTrick() const { return t.TricksLeft == 12; }
    int seatAfter(int seat) const;  // the next seat in the trick after `seat`
    void clear() { cs.Dominates = 0; }
    // When only one line keeps the lead for the next trick (bit 0 of NextTrickA/B), that
    // line; Dominates stays only where it is not behind on the differences `mine` and
    // `theirs`. Undecided when both lines keep the lead or neither does.
    LineChoice nextTrickLead(int mine, int theirs);
    void set() { cs.Dominates = 1; }

    // Read from the play state and the seat inference.
    int minLength(int suit, int seat) const;
    int signalSeatA(int suit) const;
    int signalSeatB(int suit) const;
    bool rseed2Clear(unsigned mask) const;
};

}  // namespace quorvel::engine
