// Auctions bid by the engine from bidding tables held in memory, with what the auction
// driver does between calls: it keeps RuleMode and TableNumber, and copies the table a rule
// leads to into the current block of the side that opened. Used by the engine's tests and
// benchmarks; game control has its own driver.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/auction_entries.h"
#include "engine/encodings.h"
#include "engine/engine_state.h"
#include "engine/rule_matching.h"
#include "rules/bidding_rule_record.h"
#include "state/text_routines.h"
#include "support/bidding_deals.h"

namespace quorvel::test {

using state::TableBlock;

// One call of an auction as EngineChooseCall answered it.
struct BidStep {
    std::string call;
    int error = 0;
    int alert = 0;
    int ruleMode = 0;
    int tableNumber = 0;
    int callSide = 0;
    // A call the engine chose by a rule of the tables: that rule and its distance from the
    // hand (taken before the table switch can overwrite the block).
    std::optional<rules::BiddingRuleRecord> rule;
    int distance = 0;
};

class TableBidding {
public:
    // North-South bid with `ns`, East-West with `ew` (table n at index n).
    TableBidding(std::vector<TableBlock> ns, std::vector<TableBlock> ew)
        : m_tables{std::move(ns), std::move(ew)},
          m_current{std::make_unique<TableBlock>(), std::make_unique<TableBlock>()} {}

    // Starts the auction of the board in BoardDeal; false when the engine refused.
    bool newAuction() {
        for (int side = 0; side < 2; ++side) select(side, 0);
        engine::Engine.auction.CurrentTablePointers = {m_current[0]->data(), m_current[1]->data()};
        m_loaded = 0;
        m_currentSide = 2;
        m_ruleMode = 0;
        m_tableNumber = 0;
        m_declarer = engine::kAuctionRunning;
        m_contract = "    ";
        engine::EmptyAuctionHistory();
        std::int32_t mode = 0, declarer = 0, error = 0;
        std::string contract = m_contract;
        return engine::EngineStartAuction(mode, declarer, contract, error).ok();
    }

    // The call of the seat to call: given at the table, or chosen by the engine (""). An
    // entry the engine refused comes back with error -1 and its message as the call.
    BidStep call(const std::string& given = "") {
        std::int32_t callGiven = given.empty() ? 0 : 1;
        BidStep step;
        step.call = given.empty() ? "   " : given;
        std::int32_t error = 0, declarer = 0, alert = 0, ruleMode = m_ruleMode,
                     tableNumber = m_tableNumber, callSide = 0;
        std::string contract = m_contract;
        const Status status =
            engine::EngineChooseCall(callGiven, step.call, error, declarer, contract, alert,
                                     ruleMode, tableNumber, callSide);
        if (!status) {
            step.error = -1;
            step.call = status.error().message;
            m_declarer = -1;
            return step;
        }
        step.error = error;
        const bool byRule = callGiven == 0 && m_ruleMode == 0 &&
                            engine::Engine.auction.MatchedRun.Count > 0 &&
                            engine::Engine.match.BestRule != engine::kNoRule;
        if (byRule) {
            const auto& m = engine::Engine.match;
            const auto rule = rules::BiddingRuleRecord::fromBytes(
                m.GroupStart.Block + m.GroupStart.Offset + m.BestRule * engine::kRuleBytes);
            const auto chosen = engine::parseCallText(step.call);
            if (chosen && chosen->kind == rule.strain() && chosen->level == rule.level()) {
                step.rule = rule;
                step.distance = m.BestDistance;
            }
        }
        step.alert = alert;
        step.ruleMode = ruleMode;
        step.tableNumber = tableNumber;
        step.callSide = callSide;
        if (error != 0) return step;
        m_ruleMode = ruleMode;
        m_tableNumber = tableNumber;
        m_declarer = declarer;
        m_contract = contract;
        switchTables(callSide);
        return step;
    }

    // Bids the board to its end (at most `maxCalls` calls); the calls made.
    std::vector<BidStep> bidOut(int maxCalls = 60) {
        std::vector<BidStep> steps;
        while (!over() && static_cast<int>(steps.size()) < maxCalls) steps.push_back(call());
        return steps;
    }

    // The auction ended, or the engine refused an entry (declarer -1).
    bool over() const { return m_declarer != engine::kAuctionRunning; }
    int declarer() const { return m_declarer; }
    // The rule mode kept for the next call: 0 the tables choose it, 1 only a pass returns
    // to them, 2 and above they are left.
    int ruleMode() const { return m_ruleMode; }
    const std::string& contract() const { return m_contract; }

private:
    void select(int side, int table) {
        if (table < static_cast<int>(m_tables[side].size()))
            *m_current[side] = m_tables[side][table];
    }

    // The table switch: once a side has opened, its tables serve the auction while the
    // rule mode allows a return to them.
    void switchTables(int callSide) {
        if (callSide == 0 || callSide == 1) m_currentSide = callSide;
        if (callSide == 2 || m_ruleMode > 1) return;
        if (m_tableNumber != m_loaded && m_currentSide < 2) {
            select(m_currentSide, m_tableNumber);
            m_loaded = m_tableNumber;
        }
    }

    std::array<std::vector<TableBlock>, 2> m_tables;
    std::array<std::unique_ptr<TableBlock>, 2> m_current;
    int m_loaded = 0;
    int m_currentSide = 2;
    int m_ruleMode = 0;
    int m_tableNumber = 0;
    int m_declarer = engine::kAuctionRunning;
    std::string m_contract = "    ";
};

// A call text without its trailing blanks ("1N ", "P  " -> "1N", "P").
inline std::string trimmedCall(std::string call) {
    call.erase(call.find_last_not_of(' ') + 1);
    return call;
}

// Plays the case's calls: the tables choose every call while they serve, and a pass they
// leave to judgement is given. Empty when every call agrees.
inline std::string walkAuction(TableBidding& bidding, const AuctionCase& c) {
    setBoard(c.deal, c.dealer, c.vulnerability);
    if (!bidding.newAuction()) return "the auction did not start";
    for (std::size_t i = 0; i < c.calls.size(); ++i) {
        const std::string where = "call " + std::to_string(i + 1) + ": ";
        if (bidding.ruleMode() >= 2) return where + "the tables ended before it";
        if (bidding.ruleMode() == 1) {
            if (c.calls[i] != "P") return where + "only a pass returns to the tables";
            bidding.call("P  ");
            continue;
        }
        const BidStep step = bidding.call();
        if (trimmedCall(step.call) != c.calls[i]) {
            return where + "the tables chose " + trimmedCall(step.call) + ", expected " +
                   c.calls[i] +
                   (step.rule ? " (rule at distance " + std::to_string(step.distance) + ")"
                              : " (no rule close enough)");
        }
    }
    return {};
}

// Bids `deals` random deals from `seed` to their end, the dealer and the vulnerability going
// round; `each(deal, dealer, steps)` sees every auction. The first fault (an auction that
// did not end, or a call the laws refuse) as text, else empty.
template <class Each>
std::string bidRandomDeals(TableBidding& bidding, int deals, std::uint32_t seed, Each each) {
    std::mt19937 random(seed);
    for (int n = 0; n < deals; ++n) {
        const Deal deal = randomDeal(random);
        const int dealer = engine::DealerCycle[n % 4];
        setBoard(deal, dealer, engine::VulnerabilityCycle[n % 16]);
        const std::string where = "deal " + std::to_string(n) + ": ";
        if (!bidding.newAuction()) return where + "the auction did not start";
        const auto steps = bidding.bidOut();
        if (!bidding.over()) return where + "no end after " + std::to_string(steps.size()) + " calls";
        if (bidding.declarer() < 0) return where + steps.back().call;
        LegalityCheck laws;
        int seat = dealer;
        for (const auto& step : steps) {
            const auto call = engine::parseCallText(step.call);
            if (!call || !laws.accept(seat, *call)) return where + "illegal " + step.call;
            seat = engine::NextSeat[seat];
        }
        each(deal, dealer, steps);
    }
    return {};
}

}  // namespace quorvel::test
