// The option families of the openings, raises and competitive modules, each generated from
// its option set (the defaults otherwise) and bid by the engine's tables: the hand-made
// deals of tests/data/library/openings_raises_<family>.txt get the auctions that show the
// family's defining call and the reply.
#include <functional>

#include <gtest/gtest.h>

#include "engine/engine_options.h"
#include "engine/engine_state.h"
#include "library/library_lint.h"
#include "support/bidding_deals.h"
#include "support/table_bidding.h"

namespace quorvel::test {
namespace {

// One family: the suffix of its deal file, which also serves as the system's name and the trace
// label, and a setter that changes the default options before generation.
struct Family {
    const char* deals;  // openings_raises_<deals>.txt
    std::function<void(compiler::SystemOptions&)> set;
};

// Each setter assigns only the fields it names, and the test runs it after SetDefaultOptions, so
// every other option keeps its default; the comma operator chains the assignments left to right in
// one statement.
const Family kFamilies[] = {
    {"minor", [](compiler::SystemOptions& o) { o.MajorRaises = 7, o.MinorRaises = 3; }},
    {"minor_forcing", [](compiler::SystemOptions& o) { o.MajorRaises = 1, o.MinorRaises = 1; }},
    {"swiss_trump", [](compiler::SystemOptions& o) { o.GeneralApproach = 2, o.MajorRaises = 5; }},
    {"swiss_value", [](compiler::SystemOptions& o) { o.GeneralApproach = 4, o.MajorRaises = 4; }},
    {"art3n", [](compiler::SystemOptions& o) { o.MajorRaises = 9; }},
    {"nat3n", [](compiler::SystemOptions& o) { o.TwoNTRebidOneOverOne = 2; }},
    {"roman", [](compiler::SystemOptions& o) { o.TwoBids = 3; }},
    {"benjamin", [](compiler::SystemOptions& o) { o.TwoBids = 5, o.TwoNTResponses = 2; }},
    {"positive",
     [](compiler::SystemOptions& o) { o.TwoBids = 5, o.TwoNTResponses = 2, o.PositiveWaiting = 1; }},
    {"acol3n", [](compiler::SystemOptions& o) { o.ThreeNTOpening = 3; }},
    {"ogust2d", [](compiler::SystemOptions& o) { o.TwoBids = 2; }},
    {"weak610", [](compiler::SystemOptions& o) { o.TwoBids = 2, o.WeakTwoRange = 3; }},
    {"feature_nf", [](compiler::SystemOptions& o) { o.TwoBids = 2, o.WeakTwoTwoNT = 2; }},
    {"ogust_forcing", [](compiler::SystemOptions& o) { o.TwoBids = 2, o.WeakTwoNewSuit = 2; }},
    {"competitive",
     [](compiler::SystemOptions& o) {
         // The competitive family turns four options on together, so one system and one deal file
         // cover all of them.
         o.SupportDouble = 1, o.SandwichNotrump = 1, o.PreemptiveJumpRaise = 1;
         o.WeakJumpShift = 1;
     }},
    {"wjo_ogust", [](compiler::SystemOptions& o) { o.JumpOvercallTwoNT = 1; }},
    {"lebensohl2d", [](compiler::SystemOptions& o) { o.TwoBids = 2, o.WeakTwoLebensohl = 1; }},
    {"major_first",
     [](compiler::SystemOptions& o) {
         o.GeneralApproach = 1, o.Opening4432 = 2, o.MajorRaises = 1, o.MinorRaises = 1;
     }},
    {"spades_weak",
     [](compiler::SystemOptions& o) { o.GeneralApproach = 6, o.MajorRaises = 3, o.OneNTRange = 5; }},
    {"passed", [](compiler::SystemOptions& o) { o.PassedHandReopen = 1; }},
};

// The families run one after another in the same test, each through defaults, its own changes,
// lint, generation under code ORF, table loading and then its hand-made deals.
TEST(OpeningsRaisesFamilies, HandMadeDealsGetTheFamiliesAuctions) {
    for (const Family& f : kFamilies) {
        SCOPED_TRACE(f.deals);
        compiler::SystemOptions options;
        compiler::RaisesByApproach raises;
        compiler::SetDefaultOptions(options, raises);
        // Running the setter after the defaults means the family's values win over the defaults.
        f.set(options);
        const DefaultSystem d = systemOf(f.deals, options);
        const auto lint = lintFaults(d);
        EXPECT_TRUE(lint.empty()) << lint.size() << " faults, the first: " << lint.front();
        // An ASSERT failure returns from the whole test, so one family that fails to compile or
        // load leaves the families after it unchecked, while EXPECT failures let the loop go on.
        const auto g = generate(d, "ORF");
        ASSERT_EQ(g->outcome.CompileErrorCount, 0) << g->log;
        auto tables = loadSystemTables(g->folder.path(), g->code);
        ASSERT_TRUE(tables) << tables.error().message;
        // The engine state and options are reset before each family's tables bid.
        engine::ResetEngineState();
        engine::resetEngineOptions();
        // Both sides bid from the same tables.
        TableBidding bidding(tables.value(), tables.value());
        std::vector<std::string> faults;
        const std::string file = std::string("library/openings_raises_") + f.deals + ".txt";
        const auto cases = readAuctionTable(testData(file), faults);
        EXPECT_TRUE(faults.empty()) << faults.front();
        // An empty deal file would let the loop below pass with nothing checked, so each family
        // needs at least one case.
        EXPECT_FALSE(cases.empty());
        for (const auto& c : cases) {
            SCOPED_TRACE(file + " line " + std::to_string(c.line) + ": " + c.name);
            // An empty string from walkAuction is the pass; anything else is reported against the
            // file line of the case.
            EXPECT_EQ(walkAuction(bidding, c), "");
        }
    }
}

}  // namespace
}  // namespace quorvel::test
