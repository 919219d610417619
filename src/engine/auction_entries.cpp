// EngineStartAuction and EngineChooseCall.
#include "engine/auction_entries.h"

#include <algorithm>
#include <optional>
#include <string_view>

#include "engine/auction_record.h"
#include "engine/auction_summary.h"
#include "engine/bidding_judgement.h"
#include "engine/bidding_simulation.h"
#include "engine/call_choice_report.h"
#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "engine/entry_convention.h"
#include "engine/hand_features.h"
#include "engine/judgement_common.h"
#include "engine/play_state_reset.h"
#include "engine/random_dealer.h"
#include "engine/rule_matching.h"
#include "engine/seat_inference.h"

namespace quorvel::engine {
namespace {

AuctionState& auction() {
    return Engine.auction;
}
EntrySlots& slots() {
    return Engine.auction.Slots;
}

// The contract set directly by EngineStartAuction: nothing when the text or the declarer
// is rejected.
std::optional<ContractRecord> parseContract(std::string_view text, int declarer) {
    // A declarer outside 0-3 is refused before the text is read. The text is a level digit 1-7, a
    // strain letter, then exactly "XX", "X " or two blanks; the level is text[0] - '0', so '4'
    // gives 4.
    if (declarer < 0 || declarer > 3) return std::nullopt;
    const std::string_view doubling = text.substr(2, 2);
    int doubled = 0;
    if (doubling == "XX") {
        doubled = 2;
    } else if (doubling == "X ") {
        doubled = 1;
    } else if (doubling != "  ") {
        return std::nullopt;
    }
    if (text[0] < '1' || text[0] > '7') return std::nullopt;
    const auto strain = std::string_view(StrainLetters, 5).find(text[1]);
    if (strain == std::string_view::npos) return std::nullopt;
    return ContractRecord{static_cast<std::uint8_t>(declarer), static_cast<std::uint8_t>(strain),
                          static_cast<std::uint8_t>(text[0] - '0'),
                          static_cast<std::uint8_t>(doubled)};
}

// First call of the auction: the side states and the judgement's marks start afresh.
void clearAuctionMarks() {
    // Called only for the first call, when CallCount is 0.
    auto& a = auction();
    for (auto& row : a.FitFlags) row.fill(0);
    a.ForcingState.fill(0);
    a.StpState.fill(0);
    a.ReplyKind = 0;
    a.EngineAuction.CallsAfterOpening = 0;
    slots().RuleMode = 0;
    auto& inference = Engine.inference;
    inference.ExtraCredited.fill(0);
    inference.ReplyMark.fill(0);
    inference.VoidAnswer = 0;
}

bool onlyPassesSoFar() {
    const auto& r = auction().EngineAuction;
    // With more than three calls the answer is false without a scan.
    if (r.CallCount > 3) return false;
    return std::all_of(r.CallKind.begin(), r.CallKind.begin() + r.CallCount,
                       [](std::uint8_t kind) { return kind == KindPass; });
}

// Steps before the call is known: the opening count, and while only passes were made the
// rule cursor at the group of the call to come.
void prepareForCall() {
    auto& a = auction();
    auto& r = a.EngineAuction;
    if (r.CallCount == 0) clearAuctionMarks();
    // Once a non-pass exists, each call counts one more after opening, capped at 255. Otherwise
    // the caller's side gets its table, and the cursor skips one pass group per pass made; third
    // seat after two passes skips two groups unless SkipPassGroup fails earlier.
    if (r.CallCount > 0 && !onlyPassesSoFar()) {
        if (r.CallsAfterOpening < 255) ++r.CallsAfterOpening;
    } else {
        a.AuctionTable = a.CurrentTablePointers[sideOf(r.SeatToCall & 3)];
        a.RuleCursor = RulePlace{a.AuctionTable, 0};
        for (int pass = 0; pass < r.CallCount; ++pass) {
            if (!SkipPassGroup()) break;
        }
    }
    // The group of this call, which every rule lookup and the auction history start from.
    Engine.match.GroupStart = a.RuleCursor;
    // The summary is built only once an opening bid exists.
    if (r.CallsAfterOpening > 0) AuctionSummary();
    slots().AlertNumber = 0;
    a.GerberAsk = 0;
}

// A double of a suit bid whose bidder has shown no length in it: an artificial bid.
bool doublesArtificialBid(Call call) {
    if (call.kind != KindDouble) return false;
    const auto& r = auction().EngineAuction;
    // Scans back to the latest strain bid, skipping kinds above Notrump. A notrump bid is never
    // artificial; a suit bid is when its bidder's minimum length in that suit is 0.
    for (int i = r.CallCount - 1; i >= 0; --i) {
        if (r.CallKind[i] > Notrump) continue;
        if (r.CallKind[i] == Notrump) return false;
        return Engine.inference.SeatInference.SLenMin[r.CallKind[i]][r.CallSeat[i]] == 0;
    }
    return false;
}

// After a call made outside the tables.
void ruleModeBookkeeping(Call call) {
    auto& a = auction();
    auto& forcing = a.ForcingState[sideOf(a.EngineAuction.SeatToCall & 3)];
    // A forcing state of 2 survives; any other is cleared by a call made outside the tables.
    if (forcing != 2) forcing = 0;
    auto& mode = slots().RuleMode;
    // Mode 1 returns to the tables (0) after a pass or a double of an artificial bid, and
    // otherwise becomes 3. Modes 2-254 count up by one per call, so a first off-table call set to
    // 2 leaves here as 3.
    if (mode == 1) {
        mode = (call.kind == KindPass || doublesArtificialBid(call)) ? 0 : 3;
    } else if (mode >= 2 && mode < 255) {
        ++mode;
    }
}

void setWorkDealAndFeatures() {
    // The judgement must see the real deal, not a sampled layout left in WorkDeal.
    Engine.deals.WorkDeal = Engine.deals.BoardDeal;
    HandFeatures();
}

// A call made at the table, already found legal.
void takeGivenCall(Call call) {
    auto& a = auction();
    a.CurrentCall = call;
    a.MatchedRun = RuleRun{};
    // While the tables serve, the step is recorded and matched in the current group; a match ends
    // here. No match switches to mode 2.
    if (slots().RuleMode == 0) {
        RecordAuctionStep();
        if (MatchCallInGroup()) return;
        slots().RuleMode = 2;
    }
    // Outside the tables: the judgement runs on the real deal for its marks alone.
    setWorkDealAndFeatures();
    BiddingJudgement();
    const bool aceAsk = a.AceAskingBid != 0;
    // CurrentCall is set again after the judgement, so the given call is the one recorded.
    a.CurrentCall = call;
    // A 4 or 5 club bid after an ace-asking bid flagged by the judgement is marked as a Gerber
    // ask.
    if (call.kind == Clubs && (call.level == 4 || call.level == 5) && aceAsk) a.GerberAsk = 1;
    ruleModeBookkeeping(call);
}

// The engine's own call: from the tables while they serve, else by simulation.
void chooseCall() {
    auto& a = auction();
    a.MatchedRun = RuleRun{};
    LastCallChoice = CallChoiceReport{};
    const int modeOnEntry = slots().RuleMode;
    if (modeOnEntry == 0) {
        setWorkDealAndFeatures();
        if (const auto choice = MatchBiddingRule()) {
            auto& forcing = a.ForcingState[sideOf(a.EngineAuction.SeatToCall & 3)];
            // A mark of 0 never clears a forcing state of 2; any other mark replaces the state.
            if (!(choice->forcingMark == 0 && forcing == 2)) forcing = choice->forcingMark;
            // Marks accumulate by OR across the side's calls.
            a.StpState[sideOf(a.EngineAuction.SeatToCall & 3)] |= choice->stpMark;
            return;
        }
        slots().RuleMode = 2;
        LastCallChoice.RuleFallbackFlag = 1;
    }
    BiddingSimulation();
    // The simulation's votes are its evaluation of every call, kept for the debug dump.
    LastCallChoice.CallEvaluationTable = judge::J().Votes;
    // The simulated call is recorded and looked up only when the tables were in use on entry. A
    // match returns before the off-table bookkeeping.
    if (modeOnEntry == 0) {
        // The simulation's samples use the matching context; the group is still the cursor's.
        Engine.match.GroupStart = a.RuleCursor;
        RecordAuctionStep();
        if (MatchCallInGroup()) return;
    }
    ruleModeBookkeeping(a.CurrentCall);
}

// Once the call is known: forcing states, the opening bid and CallSide.
void noteCallSide(Call call) {
    auto& a = auction();
    const int seat = a.EngineAuction.SeatToCall & 3;
    // A bid or redouble ends the opponents' forcing state unless it is 2.
    if (call.isBid() || call.kind == KindRedouble) {
        auto& theirs = a.ForcingState[1 - sideOf(seat)];
        if (theirs != 2) theirs = 0;
    }
    const bool beforeOpening = a.EngineAuction.CallsAfterOpening == 0;
    if (call.kind == KindPass) {
        slots().CallSide = beforeOpening ? kPassBeforeOpening : kAfterOpening;
    } else if (beforeOpening) {
        Engine.inference.SeatInference.OpeningBid =
            OpeningBidRecord{static_cast<std::uint8_t>(seat), call.kind, call.level};
        slots().CallSide = static_cast<std::uint16_t>(sideOf(seat));
    } else {
        slots().CallSide = kAfterOpening;
    }
}

void recordCallAndSettle(Call call) {
    noteCallSide(call);
    writeCallAtEnd(call);
    UpdateSeatInference();
    advanceAfterCall();
    // A value below 4 is a declarer seat, meaning the auction ended in a contract. Its text is
    // then filled in and the human ranges are widened.
    const int declarer = settleAuctionEnd();
    slots().Declarer = static_cast<std::uint16_t>(declarer);
    if (declarer < 4) {
        const auto& contract = auction().EngineContract;
        copyTextIn(slots().ContractText,
                   contractText(contract.Level, contract.Strain, contract.Doubling));
        WidenHumanRanges();
    }
}

void chooseCallBody() {
    // With the fixed seed, the seeds are reset for every call, so a given position always produces
    // the same choice.
    if (EngineOptions.SeedStart1 == kFixedSeed1) ResetSeeds();
    const bool given = slots().CallGiven != 0;
    slots().Error = 0;
    std::optional<Call> call;
    if (given) {
        // Checked before anything is counted, so that a refused call leaves no trace.
        call = parseCallText(std::string_view(slots().CallText.data(), 3));
        // A given call is refused when it does not parse, the auction is over or the call is
        // illegal. Error becomes 1 and no state is changed.
        if (!call || auctionIsOver() || !callIsLegal(*call)) {
            slots().Error = 1;
            return;
        }
        // The slot gets the call's canonical text, so the caller sees the normalised form.
        copyTextIn(slots().CallText, callText(*call));
    }
    prepareForCall();
    if (given) {
        takeGivenCall(*call);
    } else {
        chooseCall();
        copyTextIn(slots().CallText, callText(auction().CurrentCall));
    }
    recordCallAndSettle(auction().CurrentCall);
}

}  // namespace

// Mode 0 starts an auction with the dealer to call and the declarer marked as running. Any other
// mode sets the contract directly from ContractText and Declarer, and a refused contract sets
// Error 1 and skips the resets. Declarer is checked only when Mode is nonzero, and refusals come
// back through Error with a success status.
Status EngineStartAuction(std::int32_t& Mode, std::int32_t& Declarer, std::string& ContractText,
                          std::int32_t& Error) {
    ArgumentCheck check("EngineStartAuction");
    check.word("Mode", Mode);
    if (Mode != 0) check.word("Declarer", Declarer);
    if (auto status = check.result(); !status) return status;

    auto& s = slots();
    s.Mode = static_cast<std::uint16_t>(Mode);
    copyTextIn(s.ContractText, ContractText);
    if (Mode != 0) s.Declarer = static_cast<std::uint16_t>(Declarer);
    ResetSeeds();
    auto& r = auction().EngineAuction;
    r.CallCount = 0;
    s.Error = 0;
    if (s.Mode == 0) {
        r.SeatToCall = Engine.deals.BoardDeal.Dealer & 3;
        s.Declarer = kAuctionRunning;
    } else if (const auto contract =
                   parseContract(std::string_view(s.ContractText.data(), 4), s.Declarer)) {
        auction().EngineContract = *contract;
    } else {
        s.Error = 1;
    }
    if (s.Error == 0) {
        ResetSeatInference();
        ResetPlayState();
    }
    // The parameters are written back from the slots, so the caller receives the stored,
    // normalised values.
    Mode = s.Mode;
    Declarer = s.Declarer;
    ContractText = slotText(s.ContractText);
    Error = s.Error;
    return success();
}

Status EngineChooseCall(std::int32_t& CallGiven, std::string& CallText, std::int32_t& Error,
                        std::int32_t& Declarer, std::string& ContractText,
                        std::int32_t& AlertNumber, std::int32_t& RuleMode,
                        std::int32_t& TableNumber, std::int32_t& CallSide) {
    ArgumentCheck check("EngineChooseCall");
    check.word("CallGiven", CallGiven).byte("RuleMode", RuleMode).byte("TableNumber", TableNumber);
    if (auto status = check.result(); !status) return status;
    // These states are refused before any slot is written. A given call after the end is refused
    // inside chooseCallBody through Error instead.
    if (auction().EngineAuction.CallCount >= kMaxCalls) {
        return entryStateError("EngineChooseCall", "the auction already holds 52 calls.");
    }
    if (CallGiven == 0 && auctionIsOver()) {
        return entryStateError("EngineChooseCall", "the auction is over.");
    }

    auto& s = slots();
    s.CallGiven = static_cast<std::uint16_t>(CallGiven);
    copyTextIn(s.CallText, CallText);
    copyTextIn(s.ContractText, ContractText);
    s.RuleMode = static_cast<std::uint8_t>(RuleMode);
    s.TableNumber = static_cast<std::uint8_t>(TableNumber);

    chooseCallBody();

    CallGiven = s.CallGiven;
    CallText = slotText(s.CallText);
    Error = s.Error;
    Declarer = s.Declarer;
    ContractText = slotText(s.ContractText);
    AlertNumber = s.AlertNumber;
    RuleMode = s.RuleMode;
    TableNumber = s.TableNumber;
    CallSide = s.CallSide;
    return success();
}

}  // namespace quorvel::engine
