/*
 * Checks ContractScore, which turns a contract text, a declarer, a vulnerability code and a trick
 * count into a total with its parts, and checks DeclarerVulnerable. Tables of made contracts,
 * breakdowns and every number of undertricks are compared with totals worked out by hand. Each
 * made total must also equal the sum of its parts. Further cases pin the passed-out declarer,
 * which scores nothing whatever the other inputs, and how malformed contracts and trick counts
 * outside 0 to 13 are handled.
 */
#include "state/contract_score.h"

#include <gtest/gtest.h>

#include "engine/encodings.h"

namespace quorvel::state {
namespace {

// The seats by their initials, for the tables of cases.
constexpr int N = engine::North, S = engine::South, E = engine::East, W = engine::West;

// Totals worked out by hand from the duplicate scoring table.
TEST(ContractScore, TotalsOfMadeContracts) {
    struct Row {
        const char* contract;
        // tricks is the number won by the declaring side; overUnder is tricks minus the level plus
        // six, negative when short.
        int declarer, vulnerability, tricks, total, overUnder;
    } rows[] = {
        {"1C  ", S, 0, 7, 70, 0},     // 20 + part score 50
        {"1D  ", N, 0, 9, 110, 2},    // 20 + 40 + 50
        {"1H  ", E, 0, 8, 110, 1},    // 30 + 30 + 50
        {"1S  ", W, 2, 13, 260, 6},   // 30 + 180 + 50
        {"1N  ", N, 1, 7, 90, 0},     // 40 + 50
        {"2C  ", N, 0, 8, 90, 0},     // 40 + 50
        {"2N  ", S, 1, 8, 120, 0},    // 70 + 50
        {"3N  ", N, 0, 9, 400, 0},    // 100 + 300
        {"3N  ", N, 3, 9, 600, 0},    // 100 + 500
        {"3N  ", E, 2, 10, 630, 1},   // 100 + 30 + 500
        {"4H  ", S, 1, 10, 620, 0},   // 120 + 500
        {"4S  ", E, 1, 10, 420, 0},   // NS vulnerable: East is not
        {"5C  ", W, 0, 11, 400, 0},   // 100 + 300
        {"5C  ", W, 3, 11, 600, 0},   // 100 + 500
        {"5D  ", E, 3, 12, 620, 1},   // 100 + 20 + 500
        {"6C  ", N, 0, 12, 920, 0},   // 120 + 300 + 500
        {"6H  ", N, 1, 13, 1460, 1},  // 180 + 30 + 500 + 750
        {"6N  ", W, 2, 12, 1440, 0},  // 190 + 500 + 750
        {"7C  ", S, 3, 13, 2140, 0},  // 140 + 500 + 1500
        {"7S  ", N, 0, 13, 1510, 0},  // 210 + 300 + 1000
        {"7N  ", E, 0, 13, 1520, 0},  // 220 + 300 + 1000
        {"1CX ", S, 0, 7, 140, 0},    // 40 + 50 + insult 50
        {"1CX ", S, 0, 10, 440, 3},   // 40 + 300 + 50 + 50
        {"1CX ", S, 1, 10, 740, 3},   // 40 + 600 + 50 + 50
        {"2DX ", N, 0, 8, 180, 0},    // 80 + 50 + 50
        {"2DXX", N, 0, 8, 560, 0},    // 160 + 300 + 100
        {"2HX ", N, 0, 8, 470, 0},    // 120 + 300 + 50
        {"1CXX", W, 3, 7, 230, 0},    // 80 + 50 + 100
        {"1NXX", N, 0, 8, 760, 1},    // 160 + 200 + 300 + 100
        {"1NXX", N, 1, 8, 1160, 1},   // 160 + 400 + 500 + 100
        {"3NX ", N, 0, 9, 550, 0},    // 200 + 300 + 50
        {"3NX ", S, 1, 9, 750, 0},    // 200 + 500 + 50
        {"4SX ", E, 2, 11, 990, 1},   // 240 + 200 + 500 + 50
        {"6SXX", S, 0, 12, 1620, 0},  // 720 + 300 + 500 + 100
        {"7NX ", N, 0, 13, 1790, 0},  // 440 + 300 + 1000 + 50
        {"7NXX", W, 3, 13, 2980, 0},  // 880 + 500 + 1500 + 100
        {"4S", S, 0, 10, 420, 0},     // a short text counts as blank-padded
    };
    // Worked case for the 1NXX rows: four times 40 is a trick score of 160, which reaches game.
    // One redoubled overtrick is 200 not vulnerable or 400 vulnerable, the game bonus is 300 or
    // 500, and the redouble bonus adds 100.
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.contract) + " tricks " + std::to_string(row.tricks));
        const ContractScoreResult r =
            ContractScore(row.contract, row.declarer, row.vulnerability, row.tricks);
        EXPECT_EQ(r.total, row.total);
        EXPECT_EQ(r.overUnder, row.overUnder);
        // The parts must add up to the total, so a change to any single part shows in the sum.
        EXPECT_EQ(r.total, r.trickScore + r.overtricks + r.doubledBonus + r.gameBonus +
                               r.partScoreBonus + r.slamBonus);
    }
}

TEST(ContractScore, Breakdowns) {
    struct Row {
        const char* contract;
        int declarer, vulnerability, tricks;
        ContractScoreResult expected;  // total, trick, over, dbl, game, part, slam, over/under
    } rows[] = {
        {"4S  ", S, 0, 10, {420, 120, 0, 0, 300, 0, 0, 0}},
        {"3N  ", E, 2, 10, {630, 100, 30, 0, 500, 0, 0, 1}},
        {"2HX ", N, 0, 8, {470, 120, 0, 50, 300, 0, 0, 0}},
        {"1CXX", W, 3, 7, {230, 80, 0, 100, 0, 50, 0, 0}},
        {"6D  ", N, 0, 12, {920, 120, 0, 0, 300, 0, 500, 0}},
        {"7NXX", N, 1, 13, {2980, 880, 0, 100, 500, 0, 1500, 0}},
        {"4HX ", W, 0, 8, {-300, 0, 0, 0, 0, 0, 0, -2}},
    };
    // The last row goes two down doubled, not vulnerable: 100 plus 200 gives -300, with every part
    // 0 and overUnder -2.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.contract);
        EXPECT_EQ(ContractScore(row.contract, row.declarer, row.vulnerability, row.tricks),
                  row.expected);
    }
}

TEST(ContractScore, EveryNumberOfUndertricks) {
    // Penalties for 1 to 13 down, by hand from the scoring table.
    const int undoubledNv[13] = {50, 100, 150, 200, 250, 300, 350, 400, 450, 500, 550, 600, 650};
    const int doubledNv[13] = {100,  300,  500,  800,  1100, 1400, 1700,
                               2000, 2300, 2600, 2900, 3200, 3500};
    const int doubledV[13] = {200,  500,  800,  1100, 1400, 1700, 2000,
                              2300, 2600, 2900, 3200, 3500, 3800};
    // Doubled undertricks not vulnerable run 100, 200, 200, then 300 each from the fourth;
    // vulnerable they run 200, then 300 each. Redoubled is twice doubled, and undoubled vulnerable
    // is twice undoubled not vulnerable.
    for (int down = 1; down <= 13; ++down) {
        SCOPED_TRACE("down " + std::to_string(down));
        const int tricks = 13 - down;  // a grand slam
        const int i = down - 1;
        EXPECT_EQ(ContractScore("7N  ", N, 0, tricks).total, -undoubledNv[i]);
        EXPECT_EQ(ContractScore("7N  ", N, 1, tricks).total, -2 * undoubledNv[i]);
        // East is not vulnerable under code 1 and is vulnerable under code 2, which gives the two
        // doubled columns.
        EXPECT_EQ(ContractScore("7NX ", E, 1, tricks).total, -doubledNv[i]);
        EXPECT_EQ(ContractScore("7NX ", E, 2, tricks).total, -doubledV[i]);
        EXPECT_EQ(ContractScore("7NXX", S, 2, tricks).total, -2 * doubledNv[i]);
        EXPECT_EQ(ContractScore("7NXX", S, 3, tricks).total, -2 * doubledV[i]);
        EXPECT_EQ(ContractScore("7NXX", S, 3, tricks).overUnder, -down);
    }
    // The largest penalty fits five characters with its sign.
    EXPECT_EQ(ContractScore("7NXX", W, 3, 0).total, -7600);
}

TEST(ContractScore, PassedOutIsZeroWhateverTheInputs) {
    // Declarer 5 marks a passed-out board: even 7NXX with 13 tricks gives an all-zero result.
    EXPECT_EQ(ContractScore("P.O.", 5, 3, 0), ContractScoreResult{});
    EXPECT_EQ(ContractScore("7NXX", 5, 3, 13), ContractScoreResult{});
}

TEST(ContractScore, SurvivesMalformedInput) {
    // An empty contract needs six tricks and scores only the part-score bonus of 50; a level of 9
    // is scored the same way.
    EXPECT_EQ(ContractScore("", N, 0, 6).total, 50);          // no level: a part score of nothing
    EXPECT_EQ(ContractScore("9S  ", N, 0, 6).total, 50);      // a level out of range counts as 0
    // -99 tricks is read as 0, ten down undoubled not vulnerable, giving -500. 40 tricks is read
    // as 13: three overtricks at 30, plus 120 and the game bonus of 300, make 510.
    EXPECT_EQ(ContractScore("4S  ", N, 0, -99).total, -500);  // tricks clamped to 0
    EXPECT_EQ(ContractScore("4S  ", N, 0, 40).total, 510);    // tricks clamped to 13
}

TEST(DeclarerVulnerable, BySideAndCode) {
    // Code 1 makes North and South vulnerable, 2 East and West, and 3 both.
    EXPECT_FALSE(DeclarerVulnerable(N, 0));
    EXPECT_TRUE(DeclarerVulnerable(S, 1));
    EXPECT_FALSE(DeclarerVulnerable(E, 1));
    EXPECT_TRUE(DeclarerVulnerable(W, 2));
    EXPECT_FALSE(DeclarerVulnerable(N, 2));
    EXPECT_TRUE(DeclarerVulnerable(E, 3));
}

}  // namespace
}  // namespace quorvel::state
