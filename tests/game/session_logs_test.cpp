// The results log, LASTSESS.2LG with the continuation that reads it back, and the
// LASTSESS.REC files, on a bidsys and program folder of the test's own.
#include "game/session_logs.h"

#include "game/session_flow.h"
#include "game_fixture.h"
#include "records/record_files.h"
#include "records/sheet_header.h"
#include "state/config.h"
#include "state/data_folders.h"

namespace quorvel::game::test {

namespace {

class SessionLogsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Glob.resetBoardScoreTable();
        std::filesystem::create_directories(root.path() / "bidsys");
        std::filesystem::create_directories(root.path() / "prog");
        DataFolders.BidsysFolder = (root.path() / "bidsys").string() + "/";
        DataFolders.ProgramFolder = (root.path() / "prog").string() + "/";
        CurrentTournamentFile = (root.path() / "club" / "Spring.PRS").string();
        Hooks.setMenuEnabled = [](std::string_view item, bool enabled) {
            if (item == "ContinuationOfTheLastSessionCmd") continuation = enabled;
        };
        continuation = false;
    }
    void TearDown() override {
        CurrentTournamentFile.clear();
        LastSessIndex = 0;
        GameTest::TearDown();
    }

    // Board b (1-based) played with this result.
    static void played(int b, const char* contract, int declarer, int tricks, int ns, int result) {
        state::BoardScores& t = Glob.BoardScoreTable;
        const auto i = static_cast<std::size_t>(b - 1);
        t.OwnContract[i] = contract;
        t.OwnDeclarer[i] = declarer;
        t.OwnTricks[i] = tricks;
        t.OwnNsScore[i] = ns;
        t.BoardResultValue[i] = result;
        t.BoardPlayed[i] = 1;
    }
    static std::vector<std::string> lines(const std::string& text) {
        std::vector<std::string> out;
        std::size_t from = 0;
        for (std::size_t end; (end = text.find("\r\n", from)) != std::string::npos; from = end + 2) {
            out.push_back(text.substr(from, end - from));
        }
        EXPECT_EQ(from, text.size()) << "every line ends in CR LF";
        return out;
    }

    quorvel::test::TempFolder root;
    static inline bool continuation = false;
};

TEST_F(SessionLogsTest, AnUnfinishedPairsSessionListsEveryBoardInTheLogColumns) {
    Glob.PairsTournament = 1;
    Glob.PairsMethod = state::pairs_method::MatchPoints;
    Glob.BoardCount = 8;
    played(1, "4S  ", 1, 4, 420, 125);
    played(2, "3NX ", 2, -2, 500, 70);
    played(5, "P.O.", 5, 0, 0, 75);
    played(7, "2H  ", 0, 2, -110, 10);  // an odd score: the East-West field holds it
    const std::vector<std::string> log = lines(sessionLogText());
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log[0], "\t4 boards / total 8 boards");
    const std::pair<int, std::string> rows[] = {
        {1, "       #1\t4S  \tS\t4\t420\t\t12.5"},
        {2, "       #2\t3NX \tE\t-2\t500\t\t7"},
        {4, "       #4\t****"},
        {5, "       #5\tP.O.\t\t\t\t\t7.5"},
        {7, "       #7\t2H  \tN\t2\t\t110\t1"},
    };
    for (const auto& [board, expected] : rows) {
        SCOPED_TRACE(board);
        EXPECT_EQ(log[static_cast<std::size_t>(board)], expected);
    }
    // Expanded, the fields stand in the columns the reader takes them from.
    const std::string expanded = state::ExpandTabs(log[7]);
    EXPECT_EQ(expanded.substr(7, 2), "#7");
    EXPECT_EQ(expanded.substr(16, 4), "2H  ");
    EXPECT_EQ(expanded.substr(24, 1), "N");
    EXPECT_EQ(expanded.substr(48, 3), "110");
    EXPECT_EQ(expanded.substr(56), "1");

    // One board of two played: that count singular.
    Glob.resetBoardScoreTable();
    Glob.BoardCount = 2;
    played(1, "4S  ", 1, 4, 420, 125);
    EXPECT_EQ(lines(sessionLogText())[0], "\t1 board / total 2 boards");
}

TEST_F(SessionLogsTest, TheSummaryOfAFinishedSession) {
    struct Case {
        const char* name;
        int three, pairs, method, scoring, recorded, seat, fieldTotals;
        const char* line;
    };
    // Two boards: NS +420 against A's +140 (+7 IMPs to NS) and NS -100 against A's +140 (-6);
    // B: +420 and -100 (no IMPs). Five tables: 30 + 20 tenths of a top of 40, or 3 and -1
    // IMPs. The field's totals 14.0, 12.0, 8.0 (or IMPs 140, 120, 80) all beat the pair.
    const Case cases[] = {
        {"3-team, user North", 1, 0, 0, 0, 0, 0, 0, "       ![You vs. A] 7-6  [You vs. B] 0-0"},
        {"3-team, user East", 1, 0, 0, 0, 0, 2, 0, "       ![You vs. A] 6-7  [You vs. B] 0-0"},
        {"recorded, one table", 0, 0, 0, 0, 2, 0, 0, "       ![You vs. Opponents] 7-6"},
        {"match points", 0, 1, 0, 0, 0, 0, 0, "       !5 Match Points  Avg.=4 "},
        {"match points in percent", 0, 1, 0, 1, 0, 0, 0,
         "       ! 62.50%  Total=5 Match Points  Avg.=4 "},
        {"match points ranked", 0, 1, 0, 0, 0, 0, 3, "       !5 Match Points  Avg.=4  Rank=4/4"},
        {"IMPs", 0, 1, 1, 0, 0, 0, 0, "       !+2 IMPs "},
        {"IMPs averaged", 0, 1, 1, 1, 0, 0, 0, "       !+0.50 IMPs "},
        {"IMPs ranked", 0, 1, 1, 0, 0, 0, 3, "       !+2 IMPs  Rank=4/4"},
        {"Butler ignores the field totals", 0, 1, 2, 0, 0, 0, 3, "       !+2 IMPs "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        state::resetGlob();
        Glob.resetBoardScoreTable();
        Glob.BoardCount = 2;
        Glob.ThreeTeamMatch = c.three;
        Glob.PairsTournament = c.pairs;
        Glob.PairsMethod = c.method;
        Glob.RecordResultsMode = c.recorded;
        Glob.YourSeat = c.seat;
        Config.PairsScoring = c.scoring;
        Glob.TravelTables = 5;
        Glob.FieldTotalCount = c.fieldTotals;
        Glob.DatumTable[0] = 140, Glob.DatumTable[1] = 120, Glob.DatumTable[2] = 80;
        const bool mp = c.pairs == 1 && c.method == 0;
        played(1, "4S  ", 1, 4, 420, c.pairs ? (mp ? 30 : 3) : 0);
        played(2, "3N  ", 2, 1, -100, c.pairs ? (mp ? 20 : -1) : 0);
        Glob.BoardScoreTable.OtherNsScore[0] = 140;
        Glob.BoardScoreTable.OtherNsScore[1] = 140;
        Glob.BoardScoreTable.ThirdNsScore[0] = 420;
        Glob.BoardScoreTable.ThirdNsScore[1] = -100;
        EXPECT_EQ(lines(sessionLogText())[0], c.line);
    }
}

TEST_F(SessionLogsTest, TheLogIsWrittenOnceBesideTheTournamentAndAFailureNeverLosesTheOldOne) {
    Glob.PairsTournament = 1;
    Glob.BoardCount = 1;
    played(1, "4S  ", 1, 4, 420, 125);
    WriteSessionLog();
    EXPECT_FALSE(std::filesystem::exists(root.path() / "club" / "Spring.PLG")) << "nothing pending";

    std::filesystem::create_directories(root.path() / "club");
    Glob.LogPending = 1;
    WriteSessionLog();
    EXPECT_EQ(Glob.LogPending, 0);
    const std::string first = root.read("club/Spring.PLG");
    EXPECT_EQ(first.substr(0, 8), "       !");

    // The log's folder cannot take the file: Retry, then Cancel.
    CurrentTournamentFile = (root.path() / "gone" / "Spring.PRS").string();
    root.write("gone", "a file where the folder should be");
    Glob.LogPending = 1;
    Log.answers = {true, false};
    WriteSessionLog();
    ASSERT_EQ(Log.boxes.size(), 2u);
    EXPECT_EQ(Log.boxes[0].first, platform::BoxKind::RetryWrite);
    EXPECT_EQ(Log.boxes[0].second, "Duplicate score cannot be saved to the disk.");
    EXPECT_EQ(Log.sounds, (std::vector<int>{6, 6}));
    EXPECT_EQ(Glob.LogPending, 0);

    // A 3-team match writes .TLG.
    CurrentTournamentFile = (root.path() / "club" / "Cup.TRS").string();
    Glob.PairsTournament = 0;
    Glob.ThreeTeamMatch = 1;
    Glob.LogPending = 1;
    WriteSessionLog();
    EXPECT_TRUE(std::filesystem::exists(root.path() / "club" / "Cup.TLG"));
    EXPECT_EQ(root.read("club/Spring.PLG"), first);

    // The session reset writes the log and forgets its file: the next session (a PBN file
    // of results, say) has no log until it names its own.
    const std::string cup = root.read("club/Cup.TLG");
    Glob.LogPending = 1;
    ResetSession();
    EXPECT_TRUE(CurrentTournamentFile.empty());
    EXPECT_EQ(sessionLogPath(), "");
    Glob.RecordResultsMode = state::record_results::TableA;
    Glob.LogPending = 1;
    WriteLogOfRunningSession();
    EXPECT_EQ(root.read("club/Cup.TLG"), cup);
}

class LastSessionTest : public SessionLogsTest {
protected:
    // Eight dealt boards written as bidsys CLOSED.HND, then a 2-team match on them.
    void SetUp() override {
        SessionLogsTest::SetUp();
        dealSession();
        std::array<int, 32> all{};
        all.fill(1);
        const std::array<int, 32> none{};
        ASSERT_TRUE(records::WriteHandFile(root.path() / "bidsys" / "CLOSED.HND", all,
                                           Glob.BoardScoreTable.BoardNumbers, none, 0, false));
        Glob.TwoTeamMatch = 1;
        Glob.TeamMethod = state::team_method::Imps;
        played(1, "4S  ", 1, 4, 420, 0);
        played(2, "6NX ", 2, -11, 3200, 0);  // down eleven: the sign stands in columns 7-9
        played(3, "P.O.", 5, 0, 0, 0);
        for (int b = 0; b < 8; ++b) Glob.BoardScoreTable.ClosedRoomStatus[b] = 5;
        Glob.BoardScoreTable.OtherContract[0] = "3N  ";
        Glob.BoardScoreTable.ClosedRoomStatus[0] = 0;
        Glob.BoardScoreTable.OtherTricks[0] = 3;
        Glob.BoardScoreTable.OtherNsScore[0] = 400;
        for (int b = 1; b < 8; ++b) Glob.BoardScoreTable.OtherContract[b] = "P.O.";
        // The records' headers carry the time they are written: one fixed time lets a
        // file written again compare equal to the first.
        clock = records::setDateTimeSource([] { return std::string("2026/12/14 08:01:03"); });
    }
    void TearDown() override {
        records::setDateTimeSource(clock);
        SessionLogsTest::TearDown();
    }
    records::DateTimeSource clock = nullptr;
};

TEST_F(LastSessionTest, TheTeamLogHasItsFixedColumns) {
    const std::vector<std::string> log = lines(teamSessionLogText());
    ASSERT_EQ(log.size(), 9u);
    EXPECT_EQ(log[0], " 8 IMPs          ");
    EXPECT_EQ(log[1], "4S   1  4   420     3N   0  3   400");
    EXPECT_EQ(log[2], "6NX  2-11  3200     P.O. 5  0     0");
    EXPECT_EQ(log[4], "     4  0     0     P.O. 5  0     0");
    Glob.TeamMethod = state::team_method::BoardAMatch2;
    EXPECT_EQ(lines(teamSessionLogText())[0], " 8 Board-a-Match2");
}

TEST_F(LastSessionTest, TheContinuationResumesAfterTheLastPlayedBoardWithItsScores) {
    WriteTeamSessionLog();
    EXPECT_TRUE(continuation);
    const state::BoardScores before = Glob.BoardScoreTable;

    state::resetGlob();
    Glob.resetBoardScoreTable();
    ASSERT_TRUE(ContinueLastSession());
    EXPECT_TRUE(Log.boxes.empty());
    EXPECT_EQ(Glob.TwoTeamMatch, 1);
    EXPECT_EQ(Glob.BoardCount, 8);
    EXPECT_EQ(Glob.BoardNumber, 3) << "the next Start Auction plays board 4";
    const state::BoardScores& t = Glob.BoardScoreTable;
    for (int b = 0; b < 8; ++b) {
        SCOPED_TRACE(b + 1);
        EXPECT_EQ(t.OwnContract[b], before.OwnContract[b]);
        EXPECT_EQ(t.OwnDeclarer[b], before.OwnDeclarer[b]);
        EXPECT_EQ(t.OwnTricks[b], before.OwnTricks[b]);
        EXPECT_EQ(t.OwnNsScore[b], before.OwnNsScore[b]);
        EXPECT_EQ(t.ClosedRoomStatus[b], before.ClosedRoomStatus[b]);
        EXPECT_EQ(t.OtherNsScore[b], before.OtherNsScore[b]);
    }
    EXPECT_EQ(t.BoardResultValue[0], 1) << "420 against 400";
    EXPECT_EQ(t.BoardResultValue[1], 22) << "3200 against a pass-out";

    // Every board played: the session starts again at the first.
    for (int b = 4; b <= 8; ++b) played(b, "1C  ", 0, 1, 80, 0);
    WriteTeamSessionLog();
    ASSERT_TRUE(ContinueLastSession());
    EXPECT_EQ(Glob.BoardNumber, 0);
}

// A missing or faulty LASTSESS.2LG is reported, naming the line and what is wrong with it,
// and the running session is left as it was: nothing is read into it before both files
// proved sound. A line that is no result (no contract, tricks no contract can take, a blank
// declarer or status) is refused, never read as some other result.
TEST_F(LastSessionTest, AMissingOrFaultyTeamLogIsReportedAndTheSessionStays) {
    const std::string good = "4S   1  4   420     3N   0  3   400\r\n";
    const std::string header = " 8 IMPs\r\n";
    const auto withBoard1 = [&](const std::string& line) {
        std::string text = header + line + "\r\n";
        for (int b = 2; b <= 8; ++b) text += "     4  0     0     P.O. 5  0     0\r\n";
        return text;
    };
    const std::string format = DataFolders.BidsysFolder + "LASTSESS.2LG  file format error.";
    struct Case {
        const char* name;
        std::string log;  // empty: no file
        std::string box;
    };
    const Case cases[] = {
        {"missing", "", DataFolders.BidsysFolder + "LASTSESS.2LG  file not found."},
        {"count differs", " 7 IMPs\r\n", format + "\nLine 1: 8 boards are in CLOSED.HND."},
        {"ends early", header + "     4  0     0     P.O. 5  0     0\r\n",
         format + "\nThe file ends after board 1."},
        {"not a number", withBoard1("4S   1 x4   420     3N   0  3   400"),
         format + "\nLine 2: A number of the open room is malformed.\n[4S   1 x4   420     3N   0  3   400]"},
        {"level 8", withBoard1("8HX  1  4   420     3N   0  3   400"),
         format + "\nLine 2: \"8HX\" is no contract.\n[8HX  1  4   420     3N   0  3   400]"},
        {"no strain", withBoard1("4S   1  4   420     ZQ   0  3   400"),
         format + "\nLine 2: \"ZQ\" is no contract.\n[4S   1  4   420     ZQ   0  3   400]"},
        {"blank declarer", withBoard1("4S      4   420     3N   0  3   400"),
         format + "\nLine 2: A number of the open room is malformed.\n[4S      4   420     3N   0  3   400]"},
        {"blank status", withBoard1("4S   1  4   420     3N      3   400"),
         format + "\nLine 2: A number of the closed room is malformed.\n[4S   1  4   420     3N      3   400]"},
        {"tricks no result", withBoard1("4S   1  2   420     3N   0  3   400"),
         format + "\nLine 2: Tricks 2 are no result of 4S.\n[4S   1  2   420     3N   0  3   400]"},
    };
    played(4, "2H  ", 0, 2, 110, 0);  // the running session: a fourth board played
    const state::BoardScores before = Glob.BoardScoreTable;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(root.path() / "bidsys" / "LASTSESS.2LG");
        if (!c.log.empty()) root.write("bidsys/LASTSESS.2LG", c.log);
        Log.boxes.clear();
        EXPECT_FALSE(ContinueLastSession());
        ASSERT_EQ(Log.boxes.size(), 1u);
        EXPECT_EQ(Log.boxes[0].second, c.box);
        EXPECT_EQ(Glob.BoardScoreTable.OwnContract, before.OwnContract) << "the session stays";
        EXPECT_EQ(Glob.BoardScoreTable.BoardPlayed, before.BoardPlayed);
        EXPECT_EQ(Glob.TwoTeamMatch, 1);
    }
    root.write("bidsys/LASTSESS.2LG", withBoard1(good.substr(0, good.size() - 2)));
    Log.boxes.clear();
    EXPECT_TRUE(ContinueLastSession());
    EXPECT_TRUE(Log.boxes.empty());
    // No continuation while an auto player runs.
    Glob.AutoPlayerRunning = 33;
    EXPECT_FALSE(ContinueLastSession());
    EXPECT_TRUE(Log.boxes.empty());
}

TEST_F(LastSessionTest, ThePlayedBoardsAreKeptAsHandRecords) {
    SaveLastSession();
    EXPECT_FALSE(std::filesystem::exists(root.path() / "prog" / "LASTSESS.REC"))
        << "no board with an auction";
    Glob.SessionAuctionRecords[0][0] = {"1S ", "P  ", "4S ", "P  "};
    Glob.SessionAuctionRecords[1][0] = {"   ", "   ", "   ", "   "};
    LastSessIndex = 2;
    SaveLastSession();
    const std::string text = root.read("prog/LASTSESSb.REC");
    EXPECT_EQ(text.rfind("<Hand Record>\r\n", 0), 0u);
    EXPECT_EQ(text.find("<Hand Record>", 1), std::string::npos) << "board 2 had no auction";
    EXPECT_TRUE(Log.boxes.empty());

    // A file that cannot be written is said, with the system's reason; while a link plays,
    // on the status line, not in a box that would hold the link up.
    DataFolders.ProgramFolder = (root.path() / "gone").string() + "/";
    SaveLastSession();
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].second, "The boards of the last session were not saved.\rCannot write " +
                                       DataFolders.ProgramFolder + "LASTSESSb.REC: No such file or directory");
    Log.boxes.clear();
    Config.OneHandPlay = state::link_mode::TableManager;
    SaveLastSession();
    EXPECT_TRUE(Log.boxes.empty());
    EXPECT_EQ(Log.lastStatus().rfind("The boards of the last session were not saved: Cannot write", 0), 0u)
        << Log.lastStatus();

    // Each wrap of a table-manager session takes the next file; past the letters nothing
    // is written rather than an earlier file overwritten.
    DataFolders.ProgramFolder = (root.path() / "prog").string() + "/";
    Config.OneHandPlay = state::link_mode::None;
    struct Row {
        int index;
        const char* name;
    } rows[] = {{0, "LASTSESS.REC"},   {1, "LASTSESSa.REC"}, {3, "LASTSESSc.REC"},
                {4, "LASTSESSd.REC"},  {26, "LASTSESSz.REC"}, {27, ""}};
    for (const Row& row : rows) EXPECT_EQ(lastSessionRecordName(row.index), row.name) << row.index;
    Config.AutomaticRecording = 1;
    LastSessIndex = 0;
    NextLastSessionFile();
    EXPECT_EQ(root.read("prog/LASTSESSa.REC"), text);
    EXPECT_EQ(LastSessIndex, 2);
    NextLastSessionFile();
    EXPECT_EQ(root.read("prog/LASTSESSb.REC"), text);
    EXPECT_EQ(LastSessIndex, 3);
    EXPECT_FALSE(std::filesystem::exists(root.path() / "prog" / "LASTSESS.REC"));
    LastSessIndex = 27;
    SaveLastSession();
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(root.path() / "prog"),
                            std::filesystem::directory_iterator{}),
              2);
}

}  // namespace
}  // namespace quorvel::game::test
