// The preference chain as a whole: every step a stage can hand on to has its stage, and on
// the lines searched in real positions every run of the chain decides without coming back to
// a step it has passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "chain_fixture.h"
#include "search_fixtures.h"
#include "support/random_endings.h"

namespace quorvel::engine::test_chain {
namespace {

TEST_F(ChainTest, EveryStepOfTheChainHasItsStage) {
    // A stage only reads the position and the two lines, so any position will do; a step
    // without a stage would stop the program here.
    deal(Hearts, 0x0005, 0x0102, 0x0840, 0x0018);
    deal(Spades, 0x0003, 0x0030, 0x0104, 0x0048);
    for (const int id : kChainSteps) {
        SCOPED_TRACE(id);
        const Next n = run(id, Line{.suit = Hearts}, Line{.suit = Spades, .rank = 2});
        if (n.choice == LineChoice::Undecided) {
            EXPECT_TRUE(isChainStep(n.step)) << n.step;
        }
    }
}

// The steps of one run of the chain on A and B, from stage 4 to its decision.
std::vector<int> pathOf(CompareContext& context, LineChoice& decision) {
    Chain chain(context);
    chain.computeMarkers();
    std::vector<int> path = {4};
    Next n = chain.step(4);
    while (n.choice == LineChoice::Undecided) {
        if (!isChainStep(n.step) || std::count(path.begin(), path.end(), n.step) != 0) {
            path.push_back(n.step);
            break;
        }
        path.push_back(n.step);
        n = chain.step(n.step);
    }
    decision = n.choice;
    return path;
}

std::string text(const std::vector<int>& path) {
    std::string out;
    for (const int id : path) out += std::to_string(id) + " ";
    return out;
}

TEST(ChainSteps, EveryRunOnSearchedLinesEndsInADecision) {
    // Full deals searched at the root: the best line and the runners-up of the root are
    // compared with one another both ways, for both sides, with the trick values they have
    // and with equal values, as the plies and KeepRootAlternative compare them.
    std::mt19937 random(20250301);
    std::set<int> visited;
    int runs = 0;
    for (int board = 0; board < 12; ++board) {
        const test::Ending ending = test::randomFullEnding(random);
        test::SearchFixture fixture(3);
        fixture.search(test::setupOf(ending));
        SearchState& s = fixture.state;
        s.trick.Ply = s.RootPly;
        std::vector<SearchResult> lines = {s.trick.PlyBest[s.RootPly]};
        for (const SearchResult& r : s.RootAlternatives) {
            if (!r.empty()) lines.push_back(r);
        }
        const int player = TrickOrderByLeader[s.RootLeader][s.RootPly];
        for (const SearchResult& x : lines) {
            for (const SearchResult& y : lines) {
                for (const int other : {0, 1}) {
                    for (const bool equal : {false, true}) {
                        SearchResult a = x, b = y;
                        s.compare.CompareForOtherSide = static_cast<std::uint8_t>(other);
                        s.compare.CompareMode = 1;
                        s.compare.Dominates = 1;
                        s.compare.LeadDiff = static_cast<std::int8_t>(
                            equal ? 0 : a.LeadSide.Value - b.LeadSide.Value);
                        s.compare.OtherDiff = static_cast<std::int8_t>(
                            equal ? 0 : a.OtherSide.Value - b.OtherSide.Value);
                        CompareContext context{s, fixture.levels.Parameters, a, b, player,
                                               player, sameSide(player, s.Contract.Declarer)};
                        LineChoice decision = LineChoice::Undecided;
                        const std::vector<int> path = pathOf(context, decision);
                        ++runs;
                        visited.insert(path.begin(), path.end());
                        ASSERT_NE(decision, LineChoice::Undecided)
                            << "board " << board << ": " << text(path);
                    }
                }
            }
        }
    }
    EXPECT_GT(runs, 200);
    // The runs reach the final sections of both sides and the rules after them.
    EXPECT_TRUE(visited.count(kLeadingFinal + 10));
    EXPECT_TRUE(visited.count(kOtherFinal + 10));
    EXPECT_TRUE(visited.count(kFullTie));
}

}  // namespace
}  // namespace quorvel::engine::test_chain
