// The engine debug dump: the vote table after a call the rules did not decide, the card
// just chosen in the trick compass, the seeds in hexadecimal, and the file rewritten.
#include "options/debug_dump.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/call_choice_report.h"
#include "engine/engine_state.h"
#include "engine/seat_inference.h"
#include "state/code_tables.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "support/test_support.h"

namespace quorvel::options {
namespace {

// The fixture clears the global, engine and inference state and the last call choice, then loads
// English messages and a fixed deal, so each test starts from the same hands.
class DebugDumpTest : public ::testing::Test {
protected:
    void SetUp() override {
        state::resetGlob();
        state::LoadEnglishMessages();
        engine::ResetEngineState();
        engine::ResetSeatInference();
        engine::LastCallChoice = {};
        const char* hands[4][4] = {{"Q94", "J872", "KQ3", "A5"},
                                   {"AKJ1083", "AKQ", "A64", "7"},
                                   {"765", "6", "J10987", "J108"},
                                   {"2", "10943", "52", "Q932"}};
        // Hands are indexed [seat][suit]. The expected compass shows seat 0 as North, 2 as East
        // and 3 as West, with suit index 3 as spades and 2 as hearts: seat 3's "Q932" prints as
        // West's "S Q932".
        for (int seat = 0; seat < 4; ++seat) {
            for (int suit = 0; suit < 4; ++suit)
                state::Glob.WorkingHands[seat][suit] = hands[seat][suit];
        }
    }
    // Each dump line is matched whole, so spacing and column widths are part of every check.
    static bool has(const std::vector<std::string>& lines, const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(DebugDumpTest, ACallOutsideTheRulesListsTheVoteTable) {
    state::Glob.CurrentCall = "4S ";
    auto& table = engine::LastCallChoice.CallEvaluationTable;
    // Row 0 is level 1. Its eight entries fill C, D, H, S, NT, X, XX and Pass in that order,
    // giving the "Level 1 … 812" line.
    table[0] = {1, 2, 3, 4, 5, 6, 7, 812};
    // Level 4, column 3 is spades, so 640 appears under S. The expected level 4 line ends after
    // NT, with no X, XX or Pass columns.
    table[3][3] = 640;
    // A matched run count of 0 stands for a call no rule decided, which makes the dump list the
    // table.
    engine::Engine.auction.MatchedRun.Count = 0;
    const auto lines = DebugDumpLines(1);
    EXPECT_EQ(lines[0], "                  NORTH");
    EXPECT_EQ(lines[1], "                S A5");
    EXPECT_TRUE(has(lines, "     S Q932        S J108"));
    EXPECT_TRUE(has(lines, "Bid = 4S  ==============================================================="));
    EXPECT_TRUE(has(lines, "              C     D     H     S    NT            X    XX  Pass"));
    EXPECT_TRUE(has(lines, "Level 1       1     2     3     4     5            6     7   812"));
    EXPECT_TRUE(has(lines, "Level 4       0     0     0   640     0"));
    // A call the rules decided lists no evaluation.
    engine::Engine.auction.MatchedRun.Count = 2;
    EXPECT_FALSE(has(DebugDumpLines(1), "              C     D     H     S    NT            X    XX  Pass"));
    // The fallback flag brings the table back even though the matched run count is 2.
    engine::LastCallChoice.RuleFallbackFlag = 1;
    EXPECT_TRUE(has(DebugDumpLines(1), "              C     D     H     S    NT            X    XX  Pass"));
}

TEST_F(DebugDumpTest, ThePlayDumpShowsTheTrickAndTheSeeds) {
    state::QVglob& g = state::Glob;
    g.TrickNumber = 1;
    // The card West led to the current trick is stored in West's recorded column of the first play
    // row. The compass then prints SJ right after West's heart holding.
    g.PlayRecord[0][state::recordedColumn(3)] = "SJ ";  // West led
    g.SeatToAct = 0;
    g.CurrentCard = "SA ";
    // The seeds print as four uppercase hex digits with zero padding: 0x0A1F gives "0A1F" and 7
    // gives "0007".
    engine::Engine.dealer.RSEED1 = 0x0A1F;
    engine::Engine.dealer.RSEED2 = 7;
    engine::Engine.search.CacheCounters[engine::kSplay][2] = 0;
    const auto lines = DebugDumpLines(2);
    EXPECT_TRUE(has(lines, "     S Q932  SA    S J108"));
    EXPECT_TRUE(has(lines, "     H 52SJ      H J10987"));
    EXPECT_TRUE(has(lines, "Play = SA   ============================================================="));
    // Using rfind at position 0 tests whether a line starts with "SAMPLE=".
    const auto seeds = std::find_if(lines.begin(), lines.end(),
                                    [](const std::string& l) { return l.rfind("SAMPLE=", 0) == 0; });
    ASSERT_NE(seeds, lines.end());
    EXPECT_NE(seeds->find("RSEED1=0A1F  RSEED2=0007"), std::string::npos);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(),
                            [](const std::string& l) { return l.rfind("CacheHit1:T7=", 0) == 0; }));
}

TEST_F(DebugDumpTest, TheFileHoldsOnlyTheLastDump) {
    test::TempFolder folder;
    const std::string file = (folder.path() / "debuginf.txt").string();
    state::Glob.CurrentCall = "1N ";
    // The first dump is for 1N. The second must replace it rather than append, so "Bid = 1N" is
    // gone afterwards.
    ASSERT_TRUE(WriteDebugDump(file, 1));
    state::Glob.CurrentCall = "2C ";
    const auto read = WriteDebugDump(file, 1);
    ASSERT_TRUE(read);
    // On success, WriteDebugDump returns the lines it wrote, which equal a fresh
    // DebugDumpLines(1).
    EXPECT_EQ(read.value(), DebugDumpLines(1));
    EXPECT_EQ(folder.read("debuginf.txt").find("Bid = 1N"), std::string::npos);
    EXPECT_NE(folder.read("debuginf.txt").find("Bid = 2C  ==="), std::string::npos);
    // The parent folders do not exist, so the write fails. The error message joins the path with
    // the system's reason.
    const std::string missing = (folder.path() / "no" / "such" / "debuginf.txt").string();
    const auto failed = WriteDebugDump(missing, 1);
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.error().message, "Cannot write " + missing + ": No such file or directory");
}

}  // namespace
}  // namespace quorvel::options
