// The installed tournaments played to the end by the computer against their field.
#include "game/session_logs.h"
#include "game/tournaments.h"
#include "game_fixture.h"
#include "scoring/board_comparison.h"
#include "state/seat_routines.h"

namespace quorvel::game::test {
using namespace state::seat_kind;

namespace {
namespace fs = std::filesystem;
}  // namespace
}  // namespace quorvel::game::test

namespace quorvel::game::test {
namespace {

// The installed tournaments, resumed after six boards whose results the log takes from
// the field, and played to the end by the computer. The totals, the percentage and the
// rank are worked out here from the field's results.
class InstalledTournamentTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Config.PlayLevel = 0;
        Config.PairsScoring = 0;
        Glob.PlayerMode = state::player_mode::ComputerOnly;
        Glob.SeatKinds.fill(Computer);
        Glob.YourSeat = 0;
    }
    void TearDown() override {
        CurrentTournamentFile.clear();
        GameTest::TearDown();
    }
    // The tournament's files copied to the test's folder.
    std::string copy(const std::string& name, const char* ext) {
        for (const std::string e : {std::string(ext), std::string(".HND")}) {
            fs::copy_file(quorvel::test::installRoot() / "tourney" / (name + e), root.path() / (name + e));
        }
        return (root.path() / (name + ext)).string();
    }
    // Plays the remaining boards of the session.
    static void playToTheEnd() {
        // The computer on every seat (the session's start seated the user again).
        Glob.PlayerMode = state::player_mode::ComputerOnly;
        Glob.SeatKinds.fill(Computer);
        while (Glob.BoardNumber < Glob.BoardCount) {
            const int board = Glob.BoardNumber + 1;
            table::AuctionStartBtnClick();
            ASSERT_EQ(Glob.BoardNumber, board) << (Log.boxes.empty() ? "" : Log.boxes.back().second);
            runSteps([board] { return Glob.BoardScoreTable.BoardPlayed[board - 1] == 1; });
            if (state::stepVisible(state::StepControl::PlayStartBtn)) {
                table::PlayStartBtnClick();
                runSteps([board] { return Glob.BoardScoreTable.BoardPlayed[board - 1] == 1; });
            }
            ASSERT_EQ(Glob.BoardScoreTable.BoardPlayed[board - 1], 1) << "board " << board;
        }
    }
    static std::string logLine(int board, const ResultLine& r, const std::string& result) {
        std::string line = "       #" + std::to_string(board) + "\t" + r.contract + "\t";
        if (r.declarer == 5) return "       #" + std::to_string(board) + "\tP.O.\t\t\t\t\t" + result;
        line += std::string(1, "NSEW"[r.declarer]) + "\t" + std::to_string(r.tricks) + "\t";
        line += r.nsScore > 0 ? std::to_string(r.nsScore) + "\t" : "\t" + std::to_string(-r.nsScore);
        return line + "\t" + result;
    }
    quorvel::test::TempFolder root;
};

// North-South match points in tenths of a score against the field: an equal score shares
// the points of the tables it ties; above or below everyone the top or 0; in between, the
// tables beaten less half a point.
int matchPoints(int score, const std::vector<ResultLine>& field) {
    int tables = 0, lower = 0, equal = 0;
    for (const ResultLine& r : field) {
        tables += r.tables;
        lower += r.nsScore < score ? r.tables : 0;
        equal += r.nsScore == score ? r.tables : 0;
    }
    if (equal > 0) return 10 * lower + 5 * (equal - 1);
    if (lower == tables) return 10 * (tables - 1);
    return lower == 0 ? 0 : 10 * lower - 5;
}

int crossImps(int score, const std::vector<ResultLine>& field) {
    auto sum = [&](int s) {
        int total = 0;
        for (const ResultLine& r : field) {
            const state::ImpComparison c = state::ImpsFromDifference(s, r.nsScore);
            total += r.tables * c.sign * std::min(c.imps, 17);
        }
        return total;
    };
    const int a = sum(field.front().nsScore), b = sum(field.back().nsScore);
    const double factor = a != 0 && b != 0 ? (field.front().result / double(a) + field.back().result / double(b)) / 2 : 1.0;
    return state::roundHalfEven(sum(score) * factor);
}

// An installed pairs tournament, one for each way of scoring pairs. Each plays on its own
// (a whole tournament takes long), named by its scoring.
struct InstalledPairs {
    const char* scoring;  // the case's name
    const char* file;
    int method;
};

void PrintTo(const InstalledPairs& pairs, std::ostream* out) {
    *out << pairs.file;
}

class InstalledPairsTest : public InstalledTournamentTest,
                           public ::testing::WithParamInterface<InstalledPairs> {};

TEST_P(InstalledPairsTest, ScoredToTheEndAgainstTheField) {
    const InstalledPairs& c = GetParam();
    const std::string prs = copy(c.file, ".PRS");
    // Boards 1-6 as the first table of the field played them.
    const auto read = readPairsTournament(prs);
    ASSERT_TRUE(read) << read.error().message;
    const std::vector<std::vector<ResultLine>>& field = read.value().boards;
    ASSERT_EQ(field.size(), 8u);
    std::string log = "\t6 boards / total 8 boards\r\n";
    for (int b = 1; b <= 8; ++b) {
        const ResultLine& first = field[static_cast<std::size_t>(b - 1)].front();
        const std::string result =
            c.method == 0 ? std::to_string(first.result / 10) +
                                (first.result % 10 ? "." + std::to_string(first.result % 10) : "")
                          : std::to_string(first.result);
        log += (b <= 6 ? logLine(b, first, result) : "       #" + std::to_string(b) + "\t****") +
               "\r\n";
    }
    root.write(std::string(c.file) + ".PLG", log);
    ASSERT_TRUE(StartPairsTournament(prs));
    EXPECT_EQ(Glob.PairsMethod, c.method);
    EXPECT_EQ(Glob.BoardNumber, 6) << "resumed after the logged boards";
    playToTheEnd();

    int total = 0;
    const int tables = [&] {
        int t = 0;
        for (const auto& r : field[7]) t += r.tables;
        return t;
    }();
    for (int b = 0; b < 8; ++b) {
        const int ns = Glob.BoardScoreTable.OwnNsScore[b];
        // The logged boards keep the log's result; the played ones are scored here.
        const int expected = b < 6           ? field[b].front().result
                             : c.method == 0 ? matchPoints(ns, field[b])
                             : c.method == 1 ? crossImps(ns, field[b])
                                             : scoring::TeamImps(ns, Glob.DatumTable[b]);
        EXPECT_EQ(Glob.BoardScoreTable.BoardResultValue[b], expected) << "board " << b + 1;
        total += expected;
    }
    int rank = 1;
    for (int i = 0; i < Glob.FieldTotalCount; ++i) rank += Glob.DatumTable[i] > total ? 1 : 0;
    std::string summary = "       !";
    if (c.method == 0) {
        const int average = 5 * (tables - 1) * 8;
        auto mp = [](int v) {
            return std::to_string(v / 10) + (v % 10 ? "." + std::to_string(v % 10) : "") + " ";
        };
        summary += mp(total) + "Match Points  Avg.=" + mp(average);
    } else {
        summary += (total > 0 ? "+" : "") + std::to_string(total) + " IMPs ";
    }
    WriteSessionLog();
    if (c.method != 2)
        summary += " Rank=" + std::to_string(rank) + "/" + std::to_string(Glob.FieldTotalCount + 1);
    EXPECT_EQ(root.read(std::string(c.file) + ".PLG").substr(0, summary.size() + 2),
              summary + "\r\n");

    // The percentage of the match points.
    if (c.method == 0) {
        state::PairsRunningTotals();
        EXPECT_NEAR(
            state::PairsRunning.PairsTotal * 100.0 / (2.0 * state::PairsRunning.PairsAverage),
            total * 100.0 / (10.0 * (tables - 1) * 8), 1e-9);
    }
}

const InstalledPairs kInstalledPairs[] = {
    {"MatchPoints", "SPRINGMP", state::pairs_method::MatchPoints},
    {"Imps", "SPRINGIM", state::pairs_method::Imps},
    {"Butler", "SPRINGBU", state::pairs_method::Butler},
};

INSTANTIATE_TEST_SUITE_P(Scorings, InstalledPairsTest, ::testing::ValuesIn(kInstalledPairs),
                         [](const auto& info) { return std::string(info.param.scoring); });

TEST_F(InstalledTournamentTest, TheTeamMatchToTheEndAgainstTablesAAndB) {
    const std::string trs = copy("CUPTEAMS", ".TRS");
    ASSERT_TRUE(StartTeamTournament(trs));
    EXPECT_EQ(Glob.BoardCount, 8);
    // The last two boards only: the first six as table A played them.
    state::BoardScores& t = Glob.BoardScoreTable;
    for (int b = 0; b < 6; ++b) {
        t.OwnContract[b] = t.OtherContract[b];
        t.OwnDeclarer[b] = t.ClosedRoomStatus[b];
        t.OwnTricks[b] = t.OtherTricks[b];
        t.OwnNsScore[b] = t.OtherNsScore[b];
    }
    Glob.BoardNumber = 6;
    playToTheEnd();
    int wonA = 0, lostA = 0, wonB = 0, lostB = 0;
    for (int b = 0; b < 8; ++b) {
        const int a = scoring::TeamImps(t.OwnNsScore[b], t.OtherNsScore[b]);
        const int third = scoring::TeamImps(t.OwnNsScore[b], t.ThirdNsScore[b]);
        (a >= 0 ? wonA : lostA) += std::abs(a);
        (third >= 0 ? wonB : lostB) += std::abs(third);
    }
    CurrentTournamentFile = trs;
    Glob.LogPending = 1;
    WriteSessionLog();
    const std::string summary = "       ![You vs. A] " + std::to_string(wonA) + "-" + std::to_string(lostA) +
                                "  [You vs. B] " + std::to_string(wonB) + "-" + std::to_string(lostB) + "\r\n";
    EXPECT_EQ(root.read("CUPTEAMS.TLG").substr(0, summary.size()), summary);

    // The next visit starts again at the first board with every result kept.
    const state::BoardScores before = t;
    state::resetGlob();
    Glob.resetBoardScoreTable();
    ASSERT_TRUE(StartTeamTournament(trs));
    EXPECT_EQ(Glob.BoardNumber, 0);
    for (int b = 0; b < 8; ++b) EXPECT_EQ(Glob.BoardScoreTable.OwnNsScore[b], before.OwnNsScore[b]);
}

}  // namespace
}  // namespace quorvel::game::test
