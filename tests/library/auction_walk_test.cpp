// Walks hand-made deals through the compiled tables of the default system, call by call:
// from the group the auction so far leads to, the rule the bidder's hand fits (highest
// priority, then the first) must name the expected call. The deals and their auctions
// are kept in tests/data/library/auctions.txt for the engine's tests to reuse.
#include <gtest/gtest.h>

#include <sstream>

#include "compiler/compiled_system.h"
#include "library/library_fixture.h"
#include "library/rule_fit.h"
#include "state/text_routines.h"

namespace quorvel::test {
namespace {

constexpr char kSeats[] = "NESW";

struct DealCase {
    int line = 0;
    std::string name;
    int dealer = 0;                // index into kSeats
    std::string vulnerable;        // None, NS, EW, All
    std::array<Hand, 4> hands;     // N, E, S, W
    std::vector<std::string> calls;
};

std::vector<std::string> splitFields(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, '|')) fields.push_back(state::TrimBlanks(field));
    return fields;
}

// The deal file; a malformed line fails the test that reads it.
std::vector<DealCase> readDeals() {
    std::vector<DealCase> deals;
    auto file = state::TextFileReader::open(testData("library/auctions.txt"));
    EXPECT_TRUE(file.ok());
    if (!file) return deals;
    for (int number = 1; !file.value().atEnd(); ++number) {
        const std::string line = file.value().readLine();
        if (state::TrimBlanks(line).empty() || line[0] == '#') continue;
        const auto fields = splitFields(line);
        DealCase d;
        d.line = number;
        bool ok = fields.size() == 5 && fields[1].size() == 1 &&
                  std::string_view(kSeats).find(fields[1][0]) != std::string_view::npos &&
                  fields[3].size() > 2 && fields[3][1] == ':';
        if (ok) {
            d.name = fields[0];
            d.dealer = static_cast<int>(std::string_view(kSeats).find(fields[1][0]));
            d.vulnerable = fields[2];
            const int first = static_cast<int>(std::string_view(kSeats).find(fields[3][0]));
            std::stringstream hands(fields[3].substr(2));
            std::string text;
            for (int k = 0; k < 4 && ok; ++k) {
                const auto hand = hands >> text ? parseHand(text) : std::nullopt;
                ok = hand.has_value() && first >= 0;
                if (ok) d.hands[static_cast<std::size_t>((first + k) % 4)] = *hand;
            }
            std::stringstream calls(fields[4]);
            while (calls >> text) d.calls.push_back(text);
        }
        EXPECT_TRUE(ok) << "auctions.txt line " << number << " is malformed: " << line;
        if (ok) deals.push_back(std::move(d));
    }
    return deals;
}

bool vulnerable(const std::string& vul, int seat) {
    if (vul == "All") return true;
    if (vul == "NS") return seat % 2 == 0;
    if (vul == "EW") return seat % 2 == 1;
    return false;
}

std::string callText(const rules::BiddingRuleRecord& r) {
    switch (r.strain()) {
        case rules::kStrainDouble:
            return "X";
        case rules::kStrainRedouble:
            return "XX";
        case rules::kStrainPass:
            return "P";
        default: return std::to_string(r.level()) + "CDHSN"[r.strain()];
    }
}

// Plays the deal's calls through the tables; returns an empty text when they all agree.
std::string walk(const compiler::CompiledSystem& system, const DealCase& d) {
    unsigned table = 0;
    unsigned record = 0;
    enum { Tables, OpponentsJudge, Left } mode = Tables;
    for (std::size_t i = 0; i < d.calls.size(); ++i) {
        const int seat = (d.dealer + static_cast<int>(i)) % 4;
        const std::string where = "call " + std::to_string(i + 1) + " (" + kSeats[seat] + ")";
        if (mode == Left) return where + ": the tables ended before it";
        if (mode == OpponentsJudge) {
            if (d.calls[i] != "P") return where + ": only a pass returns to the tables";
            mode = Tables;
            continue;
        }
        const HandFacts facts(d.hands[static_cast<std::size_t>(seat)], vulnerable(d.vulnerable, seat));
        const state::TableBlock& block = system.tables.at(table);
        std::optional<rules::BiddingRuleRecord> best;
        for (unsigned r = record; r < rules::kRulesPerTable; ++r) {
            const auto rule =
                rules::BiddingRuleRecord::fromBytes(&block[r * rules::kRuleRecordSize]);
            if (fits(rule, facts) && (!best || rule.priority() > best->priority())) best = rule;
            if (rule.LastOfGroup()) break;
        }
        if (!best) return where + ": the hand fits no rule, expected " + d.calls[i];
        if (callText(*best) != d.calls[i]) {
            return where + ": the hand fits " + callText(*best) + ", expected " + d.calls[i];
        }
        table = best->nextTable();
        record = best->link();
        mode = best->RuleMode() == 0 ? Tables : best->RuleMode() == 1 ? OpponentsJudge : Left;
    }
    return {};
}

TEST(AuctionWalk, DealsGetTheirAuctionsFromTheTables) {
    const CompiledDefault& c = compiledDefault();
    ASSERT_EQ(c.job.CompileErrorCount, 0) << c.log.text();
    auto system = compiler::LoadCompiledSystem(c.folder.path(), "ACS");
    ASSERT_TRUE(system.ok()) << system.error().message;
    const auto deals = readDeals();
    EXPECT_GE(deals.size(), 25u);
    for (const DealCase& d : deals) {
        SCOPED_TRACE("auctions.txt line " + std::to_string(d.line) + ": " + d.name);
        EXPECT_EQ(walk(system.value(), d), "");
    }
}

// The walk itself must notice a wrong expectation, not only agree.
TEST(AuctionWalk, ReportsAHandThatFitsAnotherCall) {
    auto system = compiler::LoadCompiledSystem(compiledDefault().folder.path(), "ACS");
    ASSERT_TRUE(system.ok());
    auto deals = readDeals();
    ASSERT_FALSE(deals.empty());
    DealCase d = deals.front();  // opens 1NT
    d.calls = {"1S"};
    EXPECT_EQ(walk(system.value(), d), "call 1 (N): the hand fits 1N, expected 1S");
}

TEST(RuleFit, PlayingTricksFollowTheTables) {
    const struct { const char* hand; int halfTricks; } cases[] = {
        {"AKQJ32.K5.A32.32", 15},  // AKQJ and two small 24, K doubleton 2, A third 4
        {"AK532.32.32.5432", 7},   // AK and three small: 14 quarter tricks
        {"KQJ9762.84.73.52", 12},  // seven cards headed by KQJ: six tricks
        {"AKQ.AKJ4.KQ5.A93", 16},  // 12 + 11 + 6 + 4, less one for three doubtful holdings
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hand);
        const auto hand = parseHand(c.hand);
        ASSERT_TRUE(hand.has_value());
        EXPECT_EQ(halfTricks(*hand), c.halfTricks);
    }
    EXPECT_FALSE(parseHand("AKQ.AKJ4.KQ5").has_value());
    EXPECT_FALSE(parseHand("AKQ.AKJ4.KQ5.A9Z").has_value());
}

}  // namespace
}  // namespace quorvel::test
