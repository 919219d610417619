// SeatInference: its reset at the start of an auction, its update after each call and the
// widening of the human seats' ranges at the end. A call found in the tables narrows the
// caller's ranges by its rules; any other call is read by the built-in interpretation;
// both then derive the distributional floor, the probable and the certain values.
#include "engine/seat_inference.h"

#include <algorithm>

#include "engine/auction_record.h"
#include "engine/call_interpretation.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/table_inference.h"

namespace quorvel::engine {
namespace {

template <typename Array>
void fillAll(Array& rows, std::uint8_t value) {
    for (auto& row : rows) row.fill(value);
}

SeatInferenceRecord& inference() {
    return Engine.inference.SeatInference;
}

// Clamps to 0..40, the span the reset gives every point range.
std::uint8_t points(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 40));
}

// The seat's probable values, set by hand, become its working and shown values.
void applyMeaningSetByHand(int seat) {
    auto& s = Engine.inference.SeatInference;
    // This flag makes later updates for this seat or its partner skip the table rules.
    EngineOptions.ManualInfo[seat] = 1;
    for (int suit = 0; suit < 4; ++suit) {
        // Working and shown lengths both take the probable ranges; HcpFloor and TpFloor follow the
        // probable minima below.
        s.WLenMin[suit][seat] = s.SLenMin[suit][seat] = s.PLenMin[suit][seat];
        s.WLenMax[suit][seat] = s.SLenMax[suit][seat] = s.PLenMax[suit][seat];
    }
    s.WHcpMin[seat] = s.HcpFloor[seat] = s.PHcpMin[seat];
    s.WHcpMax[seat] = s.PHcpMax[seat];
    s.WTpMin[seat] = s.TpFloor[seat] = s.PTpMin[seat];
    s.WTpMax[seat] = s.PTpMax[seat];
}

// The distributional points the known shape guarantees.
void distributionalFloor(int seat) {
    auto& s = inference();
    int sum = 0;
    bool eight = false, five = false;
    int voids = 0, singletons = 0, doubletons = 0;
    for (int suit = 0; suit < 4; ++suit) {
        // A suit counts toward length points by its minimum length less the auction's FitFlags
        // entry.
        const int least = s.WLenMin[suit][seat] - Engine.auction.FitFlags[suit][seat];
        eight = eight || least >= 8;
        if (least >= 4) {
            sum += least;
            five = five || least >= 5;
        }
        // Shortness goes by the maximum length, so a suit counted as a singleton can hold at most
        // one card.
        const int most = s.WLenMax[suit][seat];
        voids += most == 0;
        singletons += most == 1;
        doubletons += most == 2;
    }
    int fromLength = 0;
    // The sum covers the suits of four or more cards. Examples: a lone 6-card suit gives 2, 7
    // gives 3, 4-4 gives 0, 5-4 gives 2 and 5-5 gives 4. In the table branch the sum stays within
    // 0 to 10, since 11 and up took the branch above.
    if (eight) {
        fromLength = 5;
    } else if (sum >= 11) {
        fromLength = five ? 5 : 3;
    } else {
        constexpr int kBySum[11] = {0, 0, 0, 0, 0, 0, 2, 3, 0, 2, 4};
        fromLength = kBySum[sum];
    }
    int fromShortness = 0;
    // Example: one singleton and one doubleton give 4; three doubletons give 3.
    if (voids > 0 || singletons >= 2) {
        fromShortness = 5;
    } else if (singletons == 1) {
        fromShortness = doubletons >= 2 ? 5 : doubletons == 1 ? 4 : 3;
    } else {
        fromShortness = doubletons >= 3 ? 3 : doubletons == 2 ? 2 : 0;
    }
    // Takes the larger of the two sources, not their sum, and never lowers a floor already held.
    s.WDpMin[seat] =
        std::max<std::uint8_t>(s.WDpMin[seat], points(std::max(fromLength, fromShortness)));
}

// Total points follow the distributional range.
void totalsFromShape(int seat) {
    auto& s = inference();
    // Applies only once some distribution and an HCP floor are known. Example: HcpFloor 12 and
    // WDpMin 3 give a total floor of 14.
    if (s.WDpMin[seat] >= 1 && s.HcpFloor[seat] != 0) {
        const int floor = s.HcpFloor[seat] + s.WDpMin[seat] - 1;
        const std::uint8_t v = points(std::max<int>(floor, s.WHcpMin[seat]));
        s.WTpMin[seat] = std::max(s.WTpMin[seat], v);
        // The maximum is raised along with the minimum, so the range stays ordered.
        s.WTpMax[seat] = std::max(s.WTpMax[seat], v);
        s.TpFloor[seat] = std::max(s.TpFloor[seat], points(floor));
    }
    if (s.WDpMax[seat] < 7) {
        // Example: WDpMax 2 and WHcpMax 15 cap total points at 18.
        s.WTpMax[seat] = std::min(s.WTpMax[seat], points(s.WDpMax[seat] + s.WHcpMax[seat] + 1));
    }
    // Runs after the cap, so the cap cannot leave the maximum below the minimum or below the
    // floor.
    s.WTpMax[seat] = std::max(s.WTpMax[seat], s.WTpMin[seat]);
    s.TpFloor[seat] = std::min(s.TpFloor[seat], s.WTpMax[seat]);
}

// A human's raise in competition may be lighter than the tables say.
void humanRaiseInCompetition(int seat, int tpFloorBefore) {
    auto& s = inference();
    const auto& r = Engine.auction.EngineAuction;
    // The call being read sits at index CallCount, as in UpdateSeatInference.
    const int kind = r.CallKind[r.CallCount];
    // Nothing changes in any of these cases: passBack(1) and passBack(3) both hold, the seat is
    // not a human seat, the kind is Notrump or above, or partner has not shown four of the suit.
    if ((passBack(1) && passBack(3)) || !EngineOptions.HumanSeats[seat] || kind >= Notrump ||
        s.WLenMin[kind][partnerOf(seat)] < 4) {
        return;
    }
    // Example: TpFloor 16, tpFloorBefore 10 and HcpFloor 9 give max(12, 10, 9) = 12.
    const int lowered = std::max(s.TpFloor[seat] - 4, 0);
    s.TpFloor[seat] =
        points(std::max({lowered, tpFloorBefore, static_cast<int>(s.HcpFloor[seat])}));
}

// A bid that shows four cards in a suit neither partner had shown three of.
bool showsNewSuit(int seat, Call call) {
    if (!call.isBid()) return false;
    const auto& s = inference();
    for (int suit = 0; suit < 4; ++suit) {
        // LenMinBefore is the snapshot UpdateSeatInference takes before narrowing, so this
        // compares lengths before and after the call.
        if (s.WLenMin[suit][seat] >= 4 && s.LenMinBefore[suit][seat] < 3 &&
            s.LenMinBefore[suit][partnerOf(seat)] < 3) {
            return true;
        }
    }
    return false;
}

// Late in a long auction, high bids, redoubles and calls after a high bid leave the probable
// and certain values as they were.
bool probableValuesKept(Call call) {
    const auto& r = Engine.auction.EngineAuction;
    if (r.CallsAfterOpening <= 7) return false;
    if (call.kind == KindRedouble || (call.isBid() && call.level > 3)) return true;
    if (call.isBid()) return false;
    // Applies only after more than seven calls since the opening. It looks back at most three
    // calls for the latest bid: values are kept when that bid was above the three level, and also
    // when no bid is found.
    for (int back = 1; back <= 3 && back <= r.CallCount; ++back) {
        const int position = r.CallCount - back;
        if (r.CallKind[position] <= Notrump) return r.CallLevel[position] > 3;
    }
    return true;
}

// The probable points: the floors early or outside a forcing sequence without a new suit;
// raised towards the working minima in a forcing sequence; otherwise capped near the maxima.
void probablePoints(int seat, bool newSuit) {
    auto& s = inference();
    const int afterOpening = Engine.auction.EngineAuction.CallsAfterOpening;
    const int forcing = Engine.auction.ForcingState[sideOf(seat)];
    const bool inForcing = forcing == 1 || forcing == 2;
    // Early means fewer than eight calls after the opening, and either at most three or no
    // overcaller.
    const bool early = afterOpening < 8 && (afterOpening <= 3 || firstOvercaller() == NoSeat);
    if (early || (!inForcing && !newSuit)) {
        s.PHcpMin[seat] = s.HcpFloor[seat];
        s.PTpMin[seat] = s.TpFloor[seat];
        s.PHcpMax[seat] = s.WHcpMax[seat];
        s.PTpMax[seat] = s.WTpMax[seat];
    } else if (inForcing) {
        s.PHcpMax[seat] = s.WHcpMax[seat];
        s.PTpMax[seat] = s.WTpMax[seat];
        // Never lowers the probable value. The candidate is the floor, or two under the working
        // minimum when that is lower. Example: working 14, floor 13 and probable 10 give 12.
        const auto raised = [](std::uint8_t probable, int working, int floor) {
            const int v = working < 2 ? floor : std::min(working - 2, floor);
            return std::max<std::uint8_t>(probable, points(v));
        };
        s.PHcpMin[seat] = raised(s.PHcpMin[seat], s.WHcpMin[seat], s.HcpFloor[seat]);
        s.PTpMin[seat] = raised(s.PTpMin[seat], s.WTpMin[seat], s.TpFloor[seat]);
    } else {
        s.PHcpMin[seat] = s.HcpFloor[seat];
        s.PTpMin[seat] = s.TpFloor[seat];
        const std::uint8_t hcpCap = points(s.WHcpMax[seat] + 2);
        const std::uint8_t tpCap = points(s.WTpMax[seat] + 2);
        s.PHcpMax[seat] = std::min(s.PHcpMax[seat], hcpCap);
        s.PTpMax[seat] = std::min(s.PTpMax[seat], tpCap);
        // For a human seat, the working maxima are set to the same cap, which widens them by two,
        // up to 40.
        if (EngineOptions.HumanSeats[seat]) {
            s.WHcpMax[seat] = hcpCap;
            s.WTpMax[seat] = tpCap;
        }
    }
}

// The certain values, from the first table calls of the auction only.
void certainValues(int seat) {
    auto& s = inference();
    const auto& a = Engine.auction;
    const int afterOpening = a.EngineAuction.CallsAfterOpening;
    // Only when the auction matched table runs.
    if (a.MatchedRun.Count == 0) return;
    // Allows at most four calls after the opening, and exactly four only when passBack(1) and
    // passBack(3) both hold.
    if (afterOpening > 4 || (afterOpening == 4 && !(passBack(1) && passBack(3)))) return;
    for (int suit = 0; suit < 4; ++suit) {
        s.CLenMin[suit][seat] = s.SLenMin[suit][seat];
        s.CLenMax[suit][seat] = s.SLenMax[suit][seat];
    }
    if (afterOpening <= 1) {
        s.CHcpMin[seat] = s.HcpFloor[seat];
        s.CHcpMax[seat] = s.WHcpMax[seat];
        return;
    }
    // Later calls narrow HCP only after a one-level opening followed by the passes that passBack
    // reports.
    const bool openedLow = s.OpeningBid.Level == 1;
    const bool quietSince =
        (afterOpening == 2 && passBack(1)) || (afterOpening == 3 && passBack(1) && passBack(2));
    if (!openedLow || !quietSince) return;
    // The zero test keeps WHcpMin - 1 from wrapping in the 8-bit minimum. Example: WHcpMin 12 and
    // HcpFloor 13 give 11.
    if (s.WHcpMin[seat] != 0) {
        s.CHcpMin[seat] = std::min<std::uint8_t>(s.WHcpMin[seat] - 1, s.HcpFloor[seat]);
    }
    // CHcpMax is only lowered, to one above the working maximum, and is left alone while that
    // maximum is still 40.
    if (s.WHcpMax[seat] != 40) {
        s.CHcpMax[seat] = std::min<std::uint8_t>(s.CHcpMax[seat], s.WHcpMax[seat] + 1);
    }
}

}  // namespace

void ResetSeatInference() {
    auto& s = Engine.inference.SeatInference;
    // Lengths restart at 0..13 and points at 0..40, the widest ranges, for working, shown, certain
    // and probable values alike.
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
    auto& a = Engine.auction;
    const int position = a.EngineAuction.CallCount;
    const int seat = a.EngineAuction.SeatToCall & 3;
    // Set first and cleared only when the built-in interpretation is used, so a seat set by hand
    // keeps 1.
    a.EngineAuction.CallFromTables[position] = 1;
    if (EngineOptions.StopAutoSetting[seat] == 1) {
        applyMeaningSetByHand(seat);
        return;
    }
    auto& s = inference();
    // A snapshot for showsNewSuit, taken before any narrowing.
    s.LenMinBefore = s.WLenMin;
    // Kept so humanRaiseInCompetition cannot lower the total floor below its value before this
    // call.
    const int tpFloorBefore = s.TpFloor[seat];
    // If this seat or its partner was set by hand, the table rules are turned off for this call.
    const bool manual =
        EngineOptions.ManualInfo[seat] == 1 || EngineOptions.ManualInfo[partnerOf(seat)] == 1;
    bool fromTables = false;
    if (!manual && a.MatchedRun.Count > 0) {
        const RuleRanges strict = CallRuleRanges(false);
        if (strict.anyRuleApplied) {
            narrowByRules(seat, strict);
            fromTables = true;
        }
    }
    if (!fromTables) {
        a.EngineAuction.CallFromTables[position] = 0;
        InferFromAuction();
    }
    // Order matters: totalsFromShape reads the WDpMin that distributionalFloor sets, and
    // humanRaiseInCompetition lowers the TpFloor that the totals just raised.
    distributionalFloor(seat);
    totalsFromShape(seat);
    humanRaiseInCompetition(seat, tpFloorBefore);
    const Call call{a.EngineAuction.CallKind[position], a.EngineAuction.CallLevel[position]};
    // Leaves the probable and certain values as the previous call left them.
    if (probableValuesKept(call)) return;
    for (int suit = 0; suit < 4; ++suit) {
        s.PLenMin[suit][seat] = s.SLenMin[suit][seat];
        s.PLenMax[suit][seat] = s.SLenMax[suit][seat];
    }
    // certainValues runs after probablePoints, so it sees the working maxima that probablePoints
    // widened for human seats.
    probablePoints(seat, showsNewSuit(seat, call));
    certainValues(seat);
}

bool LastCallShowedNewSuit() {
    const auto& r = Engine.auction.EngineAuction;
    if (r.CallCount == 0) return false;
    // Reads the call at CallCount - 1 and compares against the LenMinBefore snapshot of the latest
    // update.
    const int last = r.CallCount - 1;
    return showsNewSuit(r.CallSeat[last] & 3, Call{r.CallKind[last], r.CallLevel[last]});
}

void WidenHumanRanges() {
    auto& s = inference();
    const auto& contract = Engine.auction.EngineContract;
    for (int seat = 0; seat < 4; ++seat) {
        if (!EngineOptions.HumanSeats[seat]) continue;
        for (int suit = 0; suit < 4; ++suit) {
            // Shown minimum lengths drop by one, but not below the probable minimum: SLenMin 5
            // with PLenMin 3 gives 4.
            s.SLenMin[suit][seat] = static_cast<std::uint8_t>(
                std::max<int>(s.PLenMin[suit][seat], s.SLenMin[suit][seat] - 1));
            s.SLenMax[suit][seat] = s.PLenMax[suit][seat];
        }
        s.HcpFloor[seat] = s.PHcpMin[seat];
        s.WHcpMax[seat] = s.PHcpMax[seat];
        s.TpFloor[seat] = s.PTpMin[seat];
        s.WTpMax[seat] = s.PTpMax[seat];

        // A declarer or dummy of a suit game who never showed trumps holds some.
        const int trump = contract.Strain;
        const bool playing = sideOf(seat) == sideOf(contract.Declarer);
        // Only for the declaring side of a suit contract at level 4 or higher, when the seat has
        // shown no trump length.
        if (!playing || trump >= Notrump || contract.Level < 4 || s.SLenMin[trump][seat] != 0)
            continue;
        const int partnerShown = s.SLenMin[trump][partnerOf(seat)];
        int shown = 0;
        // If partner showed no trumps, the seat gets 4. If partner showed 1 to 5, it gets 8 minus
        // that, so 5 gives 3. If partner showed 6 or more, it gets 0. The result never exceeds the
        // seat's shown maximum.
        if (partnerShown == 0) {
            shown = 4;
        } else if (partnerShown < 6) {
            shown = 8 - partnerShown;
        }
        shown = std::min<int>(shown, s.SLenMax[trump][seat]);
        s.SLenMin[trump][seat] = static_cast<std::uint8_t>(shown);
    }
}

}  // namespace quorvel::engine
