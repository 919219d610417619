// SeatInference: its reset at the start of an auction and the outline of its update after
// each call. The update takes the meaning set by hand when asked to, and otherwise routes the
// call to the rules it was found with or to the built-in interpretation.
#include "engine/seat_inference.h"

#include "engine/call_interpretation.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"

namespace quorvel::engine {
namespace {

template <typename Array>
void fillAll(Array& rows, std::uint8_t value) {
    for (auto& row : rows) row.fill(value);
}

// The union of the ranges of the rules of MatchedRun that apply on this board; false when no
// rule applied. Until the rule records are read no rule applies.
bool CallRuleRanges(bool /*includeIll*/) {
    return false;
}

// The seat's probable values, set by hand, become its working and shown values.
void applyMeaningSetByHand(int seat) {
    auto& s = Engine.inference.SeatInference;
    EngineOptions.ManualInfo[seat] = 1;
    for (int suit = 0; suit < 4; ++suit) {
        s.WLenMin[suit][seat] = s.SLenMin[suit][seat] = s.PLenMin[suit][seat];
        s.WLenMax[suit][seat] = s.SLenMax[suit][seat] = s.PLenMax[suit][seat];
    }
    s.WHcpMin[seat] = s.HcpFloor[seat] = s.PHcpMin[seat];
    s.WHcpMax[seat] = s.PHcpMax[seat];
    s.WTpMin[seat] = s.TpFloor[seat] = s.PTpMin[seat];
    s.WTpMax[seat] = s.PTpMax[seat];
}

}  // namespace

void ResetSeatInference() {
    auto& s = Engine.inference.SeatInference;
    fillAll(s.WLenMin, 0);
    fillAll(s.WLenMax, 13);
    fillAll(s.FitBids, 0);
    fillAll(s.LenMinBefore, 0);
    s.WHcpMin.fill(0);
    s.WHcpMax.fill(40);
    s.WTpMin.fill(0);
    s.WTpMax.fill(40);
    s.WDpMin.fill(0);
    s.WDpMax.fill(40);
    s.AcesShown.fill(kUnknown);
    s.KingsShown.fill(kUnknown);
    s.KeyCardsLow.fill(kUnknown);
    s.KeyCardsHigh.fill(0);
    s.AgreedSuit = kUnknown;
    s.TrumpQueen.fill(kUnknown);
    s.OpeningBid = OpeningBidRecord{NoSeat, 0, 0};
    fillAll(s.SLenMin, 0);
    fillAll(s.SLenMax, 13);
    s.HcpFloor.fill(0);
    s.TpFloor.fill(0);
    fillAll(s.CLenMin, 0);
    fillAll(s.CLenMax, 13);
    s.CHcpMin.fill(0);
    s.CHcpMax.fill(40);
    fillAll(s.PLenMin, 0);
    fillAll(s.PLenMax, 13);
    s.PHcpMin.fill(0);
    s.PHcpMax.fill(40);
    s.PTpMin.fill(0);
    s.PTpMax.fill(40);

    auto& other = Engine.inference;
    other.StrainMarked.fill(0);
    other.FirstGameStrain.fill(kNoGameStrain);
}

void UpdateSeatInference() {
    auto& auction = Engine.auction;
    const int position = auction.EngineAuction.CallCount;
    const int seat = auction.EngineAuction.SeatToCall;
    auction.EngineAuction.CallFromTables[position] = 1;
    if (EngineOptions.StopAutoSetting[seat] == 1) {
        applyMeaningSetByHand(seat);
        return;
    }
    auto& s = Engine.inference.SeatInference;
    s.LenMinBefore = s.WLenMin;
    const bool manual =
        EngineOptions.ManualInfo[seat] == 1 || EngineOptions.ManualInfo[partnerOf(seat)] == 1;
    if (!manual && auction.MatchedRun.Count > 0 && CallRuleRanges(false)) return;
    auction.EngineAuction.CallFromTables[position] = 0;
    InferFromAuction();
}

// The widening of the human seats' ranges for the play is not written yet: the ranges stay
// as the auction left them.
void WidenHumanRanges() {}

}  // namespace quorvel::engine
