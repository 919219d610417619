// The inference from the rules a call was found with. The working ranges take the rules
// that count for the meaning (no ILL rules); the shown ranges and the floors take every
// rule of the call. Crossed ranges become their midpoint, so no range is ever empty.
#include "engine/table_inference.h"

#include <algorithm>

#include "engine/engine_state.h"
#include "engine/rule_distance.h"

namespace quorvel::engine {
namespace {

// All narrowing reads and writes the engine's shared SeatInference record, so the results of one
// call stay in place for the next call.
SeatInferenceRecord& inference() {
    return Engine.inference.SeatInference;
}

// Clamps into a byte's range before storing. A negative point bound from pointBounds becomes 0,
// and anything above 255 becomes 255.
std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(std::clamp(value, 0, 255));
}

// A crossed range becomes a single value in its middle.
void uncross(std::uint8_t& min, std::uint8_t& max) {
    // For example, min 12 and max 8 both become 10. The sum is taken in int, so it cannot wrap.
    if (max < min) min = max = static_cast<std::uint8_t>((min + max) / 2);
}

// TP minimum and HCP maximum of a union as the narrowing reads them.
struct PointBounds {
    int tpMin, hcpMax;
};
// The TP minimum is the larger of the union's TP and HCP minima, lowered by however far the seat's
// working HCP maximum falls short of the HCP minimum. For example, tpMin 12, hcpMin 11 and WHcpMax
// 9 give 12 - 2 = 10. The result depends on WHcpMax at the time of the call.
PointBounds pointBounds(const RuleRanges& r, int seat) {
    int tpMin = std::max(r.tpMin, r.hcpMin);
    const int hcpCeiling = inference().WHcpMax[seat];
    if (hcpCeiling < r.hcpMin) tpMin -= r.hcpMin - hcpCeiling;
    return PointBounds{tpMin, std::min(r.hcpMax, r.tpMax)};
}

// A working range narrowed by a union range; the floor keeps a minimum that earlier calls
// showed. True when the maximum was lowered.
bool narrowPoints(std::uint8_t& workMin, std::uint8_t& workMax, std::uint8_t floor, int min,
                  int max) {
    // A zero minimum leaves workMin unchanged. If the new minimum would lower workMin, the floor
    // keeps it up: with workMin 12, floor 11 and min 9, workMin becomes 11; with floor 8, it
    // becomes 9.
    if (min != 0) {
        int v = std::min<int>(min, workMax);
        if (workMin > v && floor > v) v = floor;
        workMin = byte(v);
    }
    // 40 stands for an open maximum. The maximum is only ever lowered here, never raised.
    const bool lowered = max != 40 && max < workMax;
    if (lowered) workMax = byte(max);
    uncross(workMin, workMax);
    return lowered;
}

// The working lengths, with the fit flags of new suit minima.
void narrowLengths(int seat, const RuleRanges& r) {
    auto& s = inference();
    const int partner = partnerOf(seat);
    for (int suit = 0; suit < 4; ++suit) {
        auto& min = s.WLenMin[suit][seat];
        auto& max = s.WLenMax[suit][seat];
        // A minimum is only ever raised here. A fit is flagged when both hands' minima add up to
        // more than 9, or more than 8 when both are at least 3: 5 + 4 flags a fit, 6 + 2 does not.
        // The flag is set and never cleared.
        if (min < r.lenMin[suit]) {
            min = byte(r.lenMin[suit]);
            const int theirs = s.WLenMin[suit][partner];
            const bool bothThree = theirs >= 3 && min >= 3;
            if (theirs + min > (bothThree ? 8 : 9)) Engine.auction.FitFlags[suit][seat] = 1;
        }
        if (r.lenMin[suit] == 0 && min > r.lenMax[suit]) min = byte(r.lenMax[suit]);
        // 13 is an open length maximum. A bounded maximum replaces the working one, even if it is
        // wider.
        if (r.lenMax[suit] != 13) {
            max = byte(r.lenMax[suit]);
        } else if (max < min) {
            max = min;
        }
        uncross(min, max);
    }
    // Few distributional points rule out voids, or singletons too.
    const int lowest = s.WDpMax[seat] == 3 ? 1 : s.WDpMax[seat] < 3 ? 2 : 0;
    for (int suit = 0; suit < 4; ++suit) {
        if (s.WLenMin[suit][seat] >= lowest) continue;
        s.WLenMin[suit][seat] = byte(lowest);
        s.SLenMin[suit][seat] = std::max(s.SLenMin[suit][seat], byte(lowest));
    }
}

bool isOneLevelSuitOpening(int seat) {
    const auto& r = Engine.auction.EngineAuction;
    // The current call's kind and level are read at index CallCount.
    const int kind = r.CallKind[r.CallCount];
    return r.CallsAfterOpening == 0 && kind < Notrump && r.CallLevel[r.CallCount] == 1 &&
           inference().OpeningBid.Seat == seat;
}

}  // namespace

RuleRanges CallRuleRanges(bool includeIll) {
    // The defaults start every minimum high and every maximum low, so each applicable rule widens
    // the union. With no rules applied, these defaults are returned as they are.
    RuleRanges u;
    const RuleRun run = Engine.auction.MatchedRun;
    const int seat = Engine.auction.EngineAuction.SeatToCall & 3;
    for (int n = 0; n < run.Count && run.Block != nullptr; ++n) {
        const auto rule = BiddingRuleRecord::fromBytes(run.Block + run.Offset + n * kRuleBytes);
        if ((rule.ill() && !includeIll) || !ruleFitsBoard(rule, seat)) continue;
        u.anyRuleApplied = true;
        const bool ply = rule.ply();
        const int hcpMin = static_cast<int>(rule.hcpMin());
        const int tpMin = static_cast<int>(rule.tpMin());
        // Only PLY rules lower tricks.
        if (ply) u.tricks = std::min<int>(u.tricks, static_cast<int>(rule.plyDpMin()));

        const int tpMinCandidate = std::max(hcpMin, tpMin);
        // A PLY rule with no point minimum does not pull the union's minimum down to 0.
        if (!(ply && tpMinCandidate == 0)) u.tpMin = std::min(u.tpMin, tpMinCandidate);
        if (!(ply && hcpMin == 0 && tpMin == 0)) u.hcpMin = std::min(u.hcpMin, hcpMin);
        // A PLY rule counts as DP minimum 2. Other rules read the same field as their DP minimum.
        u.dpMin = std::min(u.dpMin, ply ? 2 : static_cast<int>(rule.plyDpMin()));

        const int dpMax = static_cast<int>(rule.plyDpMax());
        int hcpMax = rule.hcpMax() == rules::kOpenPoints ? 40 : static_cast<int>(rule.hcpMax());
        int tpMax = static_cast<int>(rule.tpMax());
        if (rule.tpMax() == rules::kOpenPoints) {
            // An open TP maximum of a non-PLY rule with a bounded HCP maximum and DP maximum at
            // most 3 becomes hcpMax + 2 + dpMax. For example, 15 and 3 give 20; every other case
            // gives 40.
            tpMax = !ply && dpMax <= 3 && hcpMax != 40 ? hcpMax + 2 + dpMax : 40;
        }
        hcpMax = std::min(hcpMax, tpMax);
        u.hcpMax = std::max(u.hcpMax, hcpMax);
        u.tpMax = std::max(u.tpMax, tpMax);
        // PLY rules and a DP maximum of 15 count as open (40).
        u.dpMax = std::max(u.dpMax, ply || dpMax == 15 ? 40 : dpMax);

        for (int suit = 0; suit < 4; ++suit) {
            const unsigned max = rule.lengthMax(suit), min = rule.lengthMin(suit);
            u.lenMax[suit] =
                std::max(u.lenMax[suit], rules::isRelativeLength(max) ? 13 : static_cast<int>(max));
            u.lenMin[suit] =
                std::min(u.lenMin[suit], rules::isRelativeLength(min) ? 0 : static_cast<int>(min));
        }
    }
    if (u.anyRuleApplied) {
        // When no rule set a TP minimum, it comes from tricks. For example, 8 tricks give 8 + 6 =
        // 14.
        if (u.tpMin == 40) u.tpMin = u.tricks + (3 * u.tricks) / 4;
        if (u.hcpMin == 40) u.hcpMin = 0;
        if (u.tpMax == 0) u.tpMax = 31;
        if (u.hcpMax == 0) u.hcpMax = 31;
    }
    return u;
}

void narrowByRules(int seat, const RuleRanges& strict) {
    auto& s = inference();

    // Points and distributional points.
    const PointBounds bounds = pointBounds(strict, seat);
    narrowPoints(s.WTpMin[seat], s.WTpMax[seat], s.TpFloor[seat], bounds.tpMin, strict.tpMax);
    // Kept so that a maximum lowered only by the strict rules can be partly restored.
    const std::uint8_t hcpMaxBefore = s.WHcpMax[seat];
    const bool hcpMaxLowered = narrowPoints(s.WHcpMin[seat], s.WHcpMax[seat], s.HcpFloor[seat],
                                            strict.hcpMin, bounds.hcpMax);
    if (strict.dpMin != 0) s.WDpMin[seat] = byte(strict.dpMin);
    if (strict.dpMax != 40) s.WDpMax[seat] = byte(strict.dpMax);
    uncross(s.WDpMin[seat], s.WDpMax[seat]);
    narrowLengths(seat, strict);

    // The floors, from every rule of the call.
    const RuleRanges all = CallRuleRanges(true);
    const PointBounds shown = pointBounds(all, seat);
    int tpFloor = s.TpFloor[seat];
    if (shown.tpMin != 0) tpFloor = std::max(tpFloor, shown.tpMin);
    // The floor never exceeds the union's TP maximum or the working TP maximum.
    tpFloor = std::min({tpFloor, all.tpMax, static_cast<int>(s.WTpMax[seat])});
    s.TpFloor[seat] = byte(tpFloor);

    int hcpFloor = s.HcpFloor[seat];
    if (all.hcpMin != 0) hcpFloor = std::max(hcpFloor, std::min<int>(all.hcpMin, s.WHcpMax[seat]));
    hcpFloor = std::min(hcpFloor, shown.hcpMax);
    // If the strict rules lowered the HCP maximum, the wider shown maximum brings part of it back.
    // For example, a maximum of 17 lowered to 12 returns to 15 when shown.hcpMax is 15.
    if (hcpMaxLowered) {
        const int restored = std::min<int>(shown.hcpMax, hcpMaxBefore);
        if (s.WHcpMax[seat] < restored) s.WHcpMax[seat] = byte(restored);
    }
    hcpFloor = std::min<int>(hcpFloor, s.WHcpMax[seat]);
    if (isOneLevelSuitOpening(seat)) hcpFloor = std::max(hcpFloor, 10);
    s.HcpFloor[seat] = byte(hcpFloor);

    // The shown lengths.
    for (int suit = 0; suit < 4; ++suit) {
        // The shown lengths are replaced outright wherever the union bounds them, so they can
        // loosen as well as tighten.
        if (all.lenMin[suit] != 0) s.SLenMin[suit][seat] = byte(all.lenMin[suit]);
        if (all.lenMax[suit] != 13) s.SLenMax[suit][seat] = byte(all.lenMax[suit]);
        uncross(s.SLenMin[suit][seat], s.SLenMax[suit][seat]);
    }
}

}  // namespace quorvel::engine
