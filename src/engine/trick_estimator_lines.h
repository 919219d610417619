// The trick estimator's working state, shared by trick_estimator.cpp (EstimateTricks and its
// one-side case), trick_lines.cpp (the lines where both sides hold trumps) and
// discard_plan.cpp. Private to the estimator.
#pragma once

#include "engine/line_estimate.h"
#include "engine/search_caches.h"

namespace quorvel::engine {

// A discard plan: the winner suit and the suit it lets the short hand shed, with the
// position that results.
struct DiscardPlan {
    std::array<std::uint8_t, 2> suits{kNoSuit, kNoSuit};
    EstimateInput position;

    bool names() const { return suits[0] != kNoSuit; }
};

// ChooseDiscardPlan: the pair of suits where shedding losers on winners gains most for
// `side`, whose hands hold `counts` trumps; `sum` is the side's analysis of `position`.
DiscardPlan ChooseDiscardPlan(int flag, int side, const std::array<int, 4>& counts,
                              const PositionSummary& sum, const EstimateInput& position);

// Keeps in `kept` the better of two lines for the leading side: the higher LeadSide Value, on
// equal Values the lower OtherSide Value, else the one kept.
void KeepBetterLine(EstimateRecord& kept, const EstimateRecord& line);

class TrickEstimator {
public:
    TrickEstimator(SearchState& s, SearchCaches& caches, EstimateSlots& slots)
        : s(s), caches(caches), slots(slots) {}
    void run();

private:
    void oneSide(int side);
    void bothTrumpsLine(int group);
    struct Draw {
        const EstimateInput* position;
        int rounds;
        std::array<int, 4> after;   // trumps after the draw
        std::array<int, 4> before;  // and before it
        std::array<int, 2> ruffs;   // our trumps spent on ruffs
        std::array<std::uint8_t, 2> ourDiscards;
        int flag;
        int mode;
        std::array<std::uint8_t, 4> limits;
        int firstSlot;
    };
    void trumpDrawLines(Draw draw);
    void opponentsLines(const Draw& draw, const PositionSummary& theirs);
    PositionSummary analyse(const EstimateInput& position, int side,
                            const std::array<int, 4>& counts,
                            const std::array<std::uint8_t, 2>& discards,
                            const std::array<std::uint8_t, 4>& limits);
    EstimateRecord estimate(const EstimateInput& line);
    void write(int slot, const EstimateRecord& record);
    void addTrumpTrickToGroup(int firstSlot, int flag);
    void addTrumpTrickToLine(int slot, int flag);
    void giveTrumpTrick(int slot, bool toLeadSide);
    bool declarerSideOfInterest() const;
    int theirTrumpTricks(int slot, int flag) const;
    void setView(int interestSide);
    // hplayPositionOf `holding`: the lines of one estimate share a few holdings.
    const HplayPosition& hplayOf(const SuitSeatMasks& holding);

    SearchState& s;
    SearchCaches& caches;
    EstimateSlots& slots;
    EstimateInput base;  // the position after the trick, as the search has it
    EstimateInput view;  // turned so that the side of interest sits in seats 0 and 1
    std::uint8_t viewRotated = 0;
    std::array<std::uint8_t, 4> realSeat{0, 1, 2, 3};
    SuitSeatMasks lastHolding{};
    HplayPosition lastPosition;
    bool lastKnown = false;
    int groupControl = 0;
    int lineControl = 0;
};

}  // namespace quorvel::engine
