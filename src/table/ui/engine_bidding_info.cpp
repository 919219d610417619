// The engine's SeatInference as the Bidding Information grid shows it: the working ranges
// first, the floors and shown lengths as the second ranges.
#include "table/ui/engine_bidding_info.h"

#include "engine/engine_options.h"
#include "engine/engine_state.h"

namespace quorvel::table {

BiddingInfo engineBiddingInfo(int seat) {
    using engine::Engine;
    seat &= 3;
    const auto& s = Engine.inference.SeatInference;
    BiddingInfo info;
    InferenceRow& r = info.ranges;
    r.hcpMin = s.WHcpMin[seat];
    r.hcpMax = s.WHcpMax[seat];
    r.hcpMin2 = s.HcpFloor[seat];
    r.totalMin = s.WTpMin[seat];
    r.totalMax = s.WTpMax[seat];
    r.totalMin2 = s.TpFloor[seat];
    r.dpMin = s.WDpMin[seat];
    r.dpMax = s.WDpMax[seat];
    for (int suit = 0; suit < 4; ++suit) {
        r.lengthMin[suit] = s.WLenMin[suit][seat];
        r.lengthMax[suit] = s.WLenMax[suit][seat];
        r.lengthMin2[suit] = s.SLenMin[suit][seat];
        r.lengthMax2[suit] = s.SLenMax[suit][seat];
    }
    r.aces = s.AcesShown[seat];
    r.keyCards = {s.KeyCardsLow[seat], s.KeyCardsHigh[seat]};
    if (r.keyCards[0] == engine::kUnknown) r.keyCards = {255, 255};

    CallMatch& m = info.match;
    const auto& options = engine::EngineOptions;
    m.stopAutoSetting = options.StopAutoSetting[seat] != 0;
    m.manualInfo = options.ManualInfo[seat] != 0 || options.ManualInfo[seat ^ 1] != 0;
    const auto& record = Engine.auction.EngineAuction;
    // The call just made is the last one recorded.
    const int last = record.CallCount - 1;
    m.matchedRule = last >= 0 && record.CallFromTables[last] != 0 &&
                    Engine.auction.MatchedRun.Count > 0;
    const int forcing = Engine.auction.ForcingState[engine::sideOf(seat)];
    m.forcingKind = m.matchedRule && (forcing == 1 || forcing == 2) ? forcing : 0;
    m.sideForcingState = forcing;
    return info;
}

}  // namespace quorvel::table
