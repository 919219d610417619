// Bidding-rule matching: the group walks, the choice of the best rule for the seat to call
// with its acceptance distance, and the auction history that the consistency check reads.
#include "engine/rule_matching.h"

#include <algorithm>
#include <cstring>

#include "engine/auction_record.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/rule_distance.h"
#include "engine/shape_adjustment.h"

namespace quorvel::engine {
namespace {

// Bit 0 of this byte of a rule marks the last rule of its group; groupRuleCount stops at the first
// rule that has it set.
constexpr int kLastRuleByte = 6;  // bit 0: the last rule of its group
// Each copy is checked against this limit before one more rule's bytes are added, so the offsets
// kept in the 16-bit StartOffset fields stay in range.
constexpr int kRuleCopyLimit = 65500;

AuctionState& auction() {
    return Engine.auction;
}
RuleMatchState& match() {
    return Engine.match;
}

const std::uint8_t* ruleBytes(RulePlace place, int n) {
    return place.Block + place.Offset + n * kRuleBytes;
}
BiddingRuleRecord ruleAt(RulePlace place, int n) {
    return BiddingRuleRecord::fromBytes(ruleBytes(place, n));
}

// Pass, double and redouble match on kind alone; a bid must also match in level, so a 2H rule does
// not name 3H.
bool namesCall(const BiddingRuleRecord& rule, Call call) {
    const Call named = ruleCall(rule);
    return named.kind == call.kind && (!call.isBid() || named.level == call.level);
}

// The rules of the group at `place` that name `call`, from rule `from` on.
int runLength(RulePlace place, int from, int count, Call call) {
    int n = from;
    while (n < count && namesCall(ruleAt(place, n), call)) ++n;
    return n - from;
}

// The rule's continuation, alert and rule mode become the auction's.
void takeOverRule(const BiddingRuleRecord& rule) {
    // link() is a rule number within AuctionTable, so the cursor's byte offset is that number
    // times the rule size.
    auto& a = auction();
    a.Slots.AlertNumber = static_cast<std::uint16_t>(rule.alert());
    a.Slots.RuleMode = static_cast<std::uint8_t>(rule.RuleMode());
    a.Slots.TableNumber = static_cast<std::uint8_t>(rule.nextTable());
    a.RuleCursor = RulePlace{a.AuctionTable, static_cast<std::uint16_t>(rule.link() * kRuleBytes)};
}

// The last bid and its doubling.
void scanLastBid() {
    // Walks back from the latest call. The first double or redouble met before reaching a bid is
    // the doubling, and it is not overwritten later in the walk. For 1H X XX P, the walk meets XX
    // first, so the doubling is 2. With no bid at all, LastBidSeat stays NoSeat and the kind and
    // level keep their old values.
    auto& m = match();
    const auto& r = auction().EngineAuction;
    m.LastBidSeat = NoSeat;
    m.LastBidDoubling = 0;
    for (int i = r.CallCount - 1; i >= 0; --i) {
        const int kind = r.CallKind[i];
        if (kind == KindRedouble && m.LastBidDoubling == 0) m.LastBidDoubling = 2;
        if (kind == KindDouble && m.LastBidDoubling == 0) m.LastBidDoubling = 1;
        if (kind <= Notrump) {
            m.LastBidSeat = r.CallSeat[i];
            m.LastBidKind = r.CallKind[i];
            m.LastBidLevel = r.CallLevel[i];
            return;
        }
    }
}

// How strong the partnership is; strong hands keep closer to their rules.
int strengthClass(int seat) {
    // Must run after computeFitBonus, since it reads FitFound and FitBonus. With a fit it adds the
    // total points of the two hands. Without one it adds their HCP plus the larger of the two
    // total-over-HCP extras. For example, a partner minimum of 12, own 15, surplus 1 and fit bonus
    // 2 come to 30, which gives class 2. A total of 29 gives 1.
    const auto& f = Engine.features;
    const auto& s = Engine.inference.SeatInference;
    const auto& m = match();
    const int partner = partnerOf(seat);
    if (f.HalfTricks[seat] >= 20) return 2;
    int v = 0;
    if (m.FitFound) {
        v = s.WTpMin[partner] + f.HandTp[seat] + f.ShapeSurplus[seat] + m.FitBonus;
    } else {
        const int partnerExtra = s.WTpMin[partner] - s.WHcpMin[partner];
        const int ownExtra = f.HandTp[seat] - f.HandHcp[seat];
        v = s.WHcpMin[partner] + f.HandHcp[seat] + std::max(partnerExtra, ownExtra) +
            f.ShapeSurplus[seat];
    }
    return v >= 30 ? 2 : v == 29 ? 1 : 0;
}

bool gameLevel(Call call) {
    if (call.kind == Clubs || call.kind == Diamonds) return call.level >= 5;
    if (call.kind == Hearts || call.kind == Spades) return call.level >= 4;
    return call.kind == Notrump && call.level >= 3;
}

// The distance at which the best rule is still taken.
bool accepted(const BiddingRuleRecord& rule, int distance) {
    if (distance == 0) return true;
    const Call call = ruleCall(rule);
    const bool nearGame = call.kind == KindPass || (call.isBid() && gameLevel(call));
    if (match().StrengthClass == 2 && rule.forcing() != 1 && nearGame) return distance <= 1;
    return distance <= 3;
}

// A pass with the values for a contract of our own after the opponents' low bid, and a suit
// to play in, is left to judgement.
bool passLeftToJudgement(int seat) {
    // Only applies when more than two calls have followed the opening and the last bid is the
    // opponents', at level 4 or lower. A suit qualifies with 7 of our own or 8 together with
    // partner's minimum, such as 5 plus 3. When the group has a double rule, a suit where either
    // opponent has shown 4 or more does not qualify.
    const auto& m = match();
    const auto& f = Engine.features;
    const auto& s = Engine.inference.SeatInference;
    const int partner = partnerOf(seat), lho = NextSeat[seat], rho = partnerOf(lho);
    if (auction().EngineAuction.CallsAfterOpening <= 2 || m.LastBidSeat == NoSeat ||
        sideOf(m.LastBidSeat) == sideOf(seat) || m.LastBidLevel > 4) {
        return false;
    }
    const int values =
        s.WTpMin[partner] + f.HandTp[seat] + f.ShapeSurplus[seat] + m.FitBonus + m.ShapeAdjust;
    if (values < 28) return false;
    for (int suit = 0; suit < 4; ++suit) {
        const int own = f.HandLength[suit][seat];
        if (own < 7 && own + s.SLenMin[suit][partner] < 8) continue;
        if (m.GroupHasDouble && (s.SLenMin[suit][lho] >= 4 || s.SLenMin[suit][rho] >= 4)) continue;
        return true;
    }
    return false;
}

// The best rule of the group; false when no rule was tested.
bool findBestRule(int count) {
    // FetchGroupRule counts from 1, hence n + 1. A double rule marks GroupHasDouble even when it
    // is then skipped. Capping the distance at 254 keeps it below the starting 255, so the first
    // legal rule always becomes best. On equal distance the higher priority wins, and on equal
    // priority the earlier rule stays.
    auto& m = match();
    for (int n = 0; n < count; ++n) {
        FetchGroupRule(n + 1);
        const BiddingRuleRecord rule = bufferedRule();
        if (rule.strain() == KindDouble) {
            m.GroupHasDouble = 1;
            if (m.LastBidDoubling != 0) continue;
        }
        // Only a damaged table names a call that cannot be made now; it is passed over.
        if (!callIsLegal(ruleCall(rule))) continue;
        const int d = std::min(RuleDistance(), 254);
        const int priority = static_cast<int>(rule.priority());
        if (d < m.BestDistance || (d == m.BestDistance && priority > m.BestPriority)) {
            m.BestDistance = static_cast<std::uint8_t>(d);
            m.BestPriority = static_cast<std::uint8_t>(priority);
            m.BestRule = static_cast<std::uint16_t>(n);
        }
    }
    return m.BestRule != kNoRule;
}

}  // namespace

int groupRuleCount(RulePlace place) {
    // The walk only looks at rules that lie wholly inside the block, so a group missing its
    // last-rule mark yields 0 rather than running past the block end.
    if (place.Block == nullptr) return 0;
    for (int n = 0; place.Offset + (n + 1) * kRuleBytes <= kTableBlockBytes; ++n) {
        if (ruleBytes(place, n)[kLastRuleByte] & 1) return n + 1;
    }
    return 0;
}

std::optional<RuleChoice> MatchBiddingRule() {
    auto& a = auction();
    auto& m = match();
    // The & 3 keeps the seat in 0..3 whatever high bits SeatToCall carries.
    const int seat = a.EngineAuction.SeatToCall & 3;

    // The auction, the fit, the strength, the holdings and the shape.
    scanLastBid();
    // The order matters: strengthClass reads the fit values, and passLeftToJudgement later reads
    // ShapeAdjust. ShapeAdjustment runs on WorkDeal only after it is copied from BoardDeal and
    // TestStrain is set to none.
    computeFitBonus(seat, Engine.inference.SeatInference.WLenMin, a.FitFlags);
    m.StrengthClass = static_cast<std::uint8_t>(strengthClass(seat));
    prepareTestedHand(seat);
    m.TestStrain = NoStrain;
    Engine.deals.WorkDeal = Engine.deals.BoardDeal;
    ShapeAdjustment();

    // Every rule of the group against the hand.
    m.CallsAfterOpening = a.EngineAuction.CallsAfterOpening;
    m.GroupStart = a.RuleCursor;
    m.BestDistance = 255;
    m.BestPriority = 0;
    m.BestRule = kNoRule;
    m.GroupHasDouble = 0;
    const int count = groupRuleCount(m.GroupStart);
    if (!findBestRule(count)) return std::nullopt;

    // Close enough, and not a pass that judgement should weigh.
    const BiddingRuleRecord best = ruleAt(m.GroupStart, m.BestRule);
    if (!accepted(best, m.BestDistance)) return std::nullopt;
    const Call call = ruleCall(best);
    if (call.kind == KindPass && passLeftToJudgement(seat)) return std::nullopt;

    // The rule's call and continuation become the auction's.
    a.CurrentCall = call;
    takeOverRule(best);
    // Widens the match to the whole run of neighbouring rules that name the same call. For
    // example, if the best rule is 5 and rules 3 to 6 all name 1NT, the run starts at 3 with
    // length 4.
    int first = m.BestRule;
    while (first > 0 && namesCall(ruleAt(m.GroupStart, first - 1), call)) --first;
    a.MatchedRun = RuleRun{m.GroupStart.Block,
                           static_cast<std::uint16_t>(m.GroupStart.Offset + first * kRuleBytes),
                           static_cast<std::uint16_t>(runLength(m.GroupStart, first, count, call))};
    // Called after CurrentCall and GroupStart are set, because the recorded step reads both.
    RecordAuctionStep();
    return RuleChoice{static_cast<std::uint8_t>(best.forcing()),
                      static_cast<std::uint8_t>(best.stp())};
}

bool MatchCallInGroup() {
    auto& a = auction();
    const RulePlace group = a.RuleCursor;
    const int count = groupRuleCount(group);
    for (int n = 0; n < count; ++n) {
        const BiddingRuleRecord rule = ruleAt(group, n);
        if (!namesCall(rule, a.CurrentCall)) continue;
        a.MatchedRun =
            RuleRun{group.Block, static_cast<std::uint16_t>(group.Offset + n * kRuleBytes),
                    static_cast<std::uint16_t>(runLength(group, n, count, a.CurrentCall))};
        takeOverRule(rule);
        const int side = sideOf(a.EngineAuction.SeatToCall & 3);
        // A forcing state of 2 survives a rule whose mark is 0; any other mark replaces it. STP
        // marks accumulate by OR.
        if (!(rule.forcing() == 0 && a.ForcingState[side] == 2)) {
            a.ForcingState[side] = static_cast<std::uint8_t>(rule.forcing());
        }
        a.StpState[side] |= static_cast<std::uint8_t>(rule.stp());
        return true;
    }
    return false;
}

bool SkipPassGroup() {
    auto& a = auction();
    const int count = groupRuleCount(a.RuleCursor);
    for (int n = 0; n < count; ++n) {
        const BiddingRuleRecord rule = ruleAt(a.RuleCursor, n);
        if (rule.strain() != KindPass) continue;
        // The pass is followed only when it leaves the rule mode and table unchanged; then just
        // the offset moves, within the same block.
        if (rule.RuleMode() != 0 || rule.nextTable() != 0) return false;
        a.RuleCursor.Offset = static_cast<std::uint16_t>(rule.link() * kRuleBytes);
        return true;
    }
    return false;
}

void RecordAuctionStep() {
    const auto& a = auction();
    const auto& r = a.EngineAuction;
    const int seat = r.SeatToCall & 3;
    const int position = r.CallCount;
    const int afterOpening = r.CallsAfterOpening;
    // A human seat is recorded only before StopAutoSetting is 1, and only for early calls. Early
    // means at most one call after the opening, or the third when passBack holds for 1 and 2.
    if (a.HintMode) return;
    if (EngineOptions.HumanSeats[seat]) {
        if (EngineOptions.StopAutoSetting[seat] == 1) return;
        const bool early = afterOpening <= 1 || (afterOpening == 3 && passBack(1) && passBack(2));
        if (!early) return;
    }
    if (position >= kHistorySteps) return;
    auto& h = Engine.auction.AuctionHistory;
    int slot = 0;
    while (slot < kHistorySteps && h.CallPosition[slot] < position) ++slot;
    const int count = groupRuleCount(match().GroupStart);
    if (slot == kHistorySteps || count == 0) return;

    h.CallPosition[slot] = static_cast<std::uint8_t>(position);
    h.CallsAfterOpening[slot] = static_cast<std::uint8_t>(afterOpening);
    h.Seat[slot] = static_cast<std::uint8_t>(seat);
    h.Kind[slot] = a.CurrentCall.kind;
    h.Level[slot] = a.CurrentCall.level;
    const auto& minima = Engine.inference.SeatInference.WLenMin;
    for (int suit = 0; suit < 4; ++suit) {
        for (int s = 0; s < 4; ++s) {
            h.PartnerLengths[slot][suit * 4 + s] = minima[suit][s];
            h.FitFlags[slot][suit * 4 + s] = a.FitFlags[suit][s];
        }
    }
    // Group copies sit back to back in slot order. The next slot's start is set to the end of this
    // copy, so rewriting a slot moves where the following copy goes.
    int offset = h.StartOffset[slot];
    for (int n = 0; n < count; ++n) {
        if (offset > kRuleCopyLimit) {
            // On overflow the slot is emptied, so no step keeps a partial group.
            h.CallPosition[slot] = kEmptyHistorySlot;  // the copies are full
            return;
        }
        std::memcpy(&h.RuleCopies[offset], ruleBytes(match().GroupStart, n), kRuleBytes);
        offset += kRuleBytes;
    }
    if (slot + 1 < kHistorySteps) h.StartOffset[slot + 1] = static_cast<std::uint16_t>(offset);
}

void FetchGroupRule(int n) {
    auto& m = match();
    // n counts from 1 here, unlike FetchHistoryRule.
    std::memcpy(m.RuleBuffer.data(), ruleBytes(m.GroupStart, n - 1), kRuleBytes);
}

void FetchHistoryRule(int step, int n) {
    const auto& h = Engine.auction.AuctionHistory;
    std::memcpy(match().RuleBuffer.data(), &h.RuleCopies[h.StartOffset[step] + n * kRuleBytes],
                kRuleBytes);
}

void EmptyAuctionHistory(int fromPosition) {
    auto& history = Engine.auction.AuctionHistory;
    for (auto& position : history.CallPosition) {
        if (position >= fromPosition) position = kEmptyHistorySlot;
    }
    // Only a full emptying restarts the copies at the front of RuleCopies; a partial one leaves
    // the earlier copies and their starts in place.
    if (fromPosition == 0) history.StartOffset[0] = 0;
}

}  // namespace quorvel::engine
