// Tournament files, the field results of a board, and the tournament sessions: small
// fixture tournaments for the readers' rules, and the installed tournaments played to the
// end by the computer against their field.
#include "game/tournaments.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <sstream>

#include "game/session_logs.h"
#include "game_fixture.h"
#include "platform/atomic_file.h"
#include "records/record_files.h"
#include "records/session_transfer.h"
#include "scoring/board_comparison.h"
#include "state/seat_routines.h"

namespace quorvel::game::test {
using namespace state::seat_kind;

namespace {

namespace fs = std::filesystem;

// A result line of a tournament file: blank column 8, the fields at the log's tab stops.
std::string line(const char* contract, const char* seat, const char* tricks, const char* ns,
                 const char* ew, const char* result, const char* tables = "1") {
    return std::string("\t\t") + contract + "\t" + seat + "\t" + tricks + "\t" + ns + "\t" + ew +
           "\t" + result + "\t" + tables + "\r\n";
}
std::string rec(const std::string& text, char mark = ' ') {
    return std::string(7, ' ') + mark + text + "\r\n";
}

TEST(TournamentLines, EachFieldOfAResultLine) {
    struct Case {
        const char* name;
        std::string line;
        bool tenths;
        int status;
        ResultLine expected;
        const char* reason = "";
        ResultSource source = ResultSource::Field;
    };
    constexpr ResultSource kLog = ResultSource::Log;
    const Case cases[] = {
        {"3NT made, match points", line("3NT", "S", "3", "400", "", "12.5", "2*"), true, 0,
         {"3N  ", 1, 3, 400, 125, 2}},
        {"doubled notrump down", line("2NTX", "E", "-2", "500", "", "7", "1"), false, 0,
         {"2NX ", 2, -2, 500, 7, 1}},
        {"East-West score", line("4S", "W", "4", "", "620", "-10"), false, 0, {"4S  ", 3, 4, -620, -10, 1}},
        {"zero and East-West", line("4S", "W", "4", "0", "100", "-3"), false, 0, {"4S  ", 3, 4, -100, -3, 1}},
        {"passed out", "\t\tP.O.\t\t\t\t\t6\t3\r\n", false, 0, {"P.O.", 5, 0, 0, 6, 3}},
        {"halves to even", line("1C", "N", "1", "90", "", "2.25", "1"), true, 0, {"1C  ", 0, 1, 90, 22, 1}},
        {"grand slam made, down thirteen", line("7NXX", "N", "-13", "", "7600", "-24"), false, 0,
         {"7NXX", 0, -13, -7600, -24, 1}},
        {"not played", "\t\t****\r\n", false, 0, {"****", 4, 0, 0, 0, 0}},
        {"not played, the table given a result", "\t\t****\t\t\t\t\t2\t1\r\n", true, 0,
         {"****", 4, 0, 0, 20, 1}},
        {"both scores", line("4H", "N", "4", "420", "420", "0"), false, 6, {}, "both score columns"},
        {"no such seat", line("4H", "X", "4", "420", "", "0"), false, 6, {}, "column 25"},
        {"tricks not a number", line("4H", "N", "4a", "420", "", "0"), false, 6, {}, "no number"},
        // Lines that are no result: refused, never read as some other result.
        {"level 8", line("8HX", "N", "1", "", "200", "0"), false, 6, {}, "\"8HX\" is no contract."},
        {"no strain", line("ZQ", "N", "1", "", "200", "0"), false, 6, {}, "\"ZQ\" is no contract."},
        {"tricks 99", line("4S", "N", "99", "", "200", "0"), false, 6, {}, "Tricks 99 are no result of 4S."},
        {"tricks -40", line("4S", "N", "-40", "", "200", "0"), false, 6, {}, "Tricks -40 are no result of 4S."},
        {"2 tricks for 4S", line("4S", "N", "2", "", "200", "0"), false, 6, {}, "Tricks 2 are no result of 4S."},
        {"-7 tables", line("4S", "N", "4", "420", "", "0", "-7"), false, 6, {}, "no count"},
        {"1000 tables", line("4S", "N", "4", "420", "", "0", "1000"), false, 6, {},
         "The tables run past column 67."},
        {"score of five columns", line("7NXX", "N", "-13", "-7600", "", "0"), false, 6, {},
         "The North-South score runs past column 44."},
        {"tricks of a passed-out board", "\t\tP.O.\t\t2\r\n", false, 6, {}, "passed out has no tricks"},
        {"a played contract without a score", line("4S", "N", "4", "", "", "6"), false, 6, {},
         "The score of a played contract is missing from columns 41-44 and 49-52."},
        {"a played contract scoring 0", line("4S", "N", "4", "0", "", "6"), false, 6, {},
         "The score of a played contract is missing"},
        {"a field line may leave its result empty", "\t\t4S\tN\t4\t420\r\n", false, 0,
         {"4S  ", 0, 4, 420, 0, 0}},
        // Forms another scorer may write that read as some other result: refused.
        {"a contract in lower case", line("4s", "N", "4", "420", "", "0"), false, 6, {}, "\"4s\" is no contract."},
        {"tricks written as the total taken", line("4S", "N", "10", "420", "", "0"), false, 6, {},
         "Tricks 10 are no result of 4S."},
        {"3NTXX running into column 21", line("3NTXX", "N", "3", "800", "", "0"), false, 6, {},
         "The contract runs past column 20."},
        {"the tricks of a played contract left empty", line("4S", "N", "", "420", "", "0"), false, 6, {},
         "Tricks 0 are no result of 4S."},
        {"text between two fields", "\t\t4S\tN x\t4\t420\t\t0\t1\r\n", false, 6, {},
         "The declarer runs past column 25."},
        {"text in columns 68-69 after the tables", line("4S", "N", "4", "420", "", "0", "1  x"), false, 6, {},
         "The tables run past column 67."},
        {"text from column 70 on", line("4S", "N", "4", "420", "", "0", "1    scored late"), false, 0,
         {"4S  ", 0, 4, 420, 0, 1}},
        // A results log writes every field: a line cut short there is refused, not read
        // with zeros in place of what was cut off.
        {"a whole log line", "\t\t4S\tN\t4\t420\t\t6\r\n", false, 0, {"4S  ", 0, 4, 420, 6, 0}, "",
         kLog},
        {"a log line of a board not played", "\t\t****\r\n", false, 0, {"****", 4, 0, 0, 0, 0}, "",
         kLog},
        {"a log line of a board not played with a result", "\t\t****\t\t\t\t\t2\r\n", false, 6, {},
         "A board not played has no result.", kLog},
        {"a log cut in the North-South score", "\t\t4S\tN\t4\t42\r\n", false, 6, {},
         "The result in columns 57-61 is missing.", kLog},
        {"a log cut in the East-West score", "\t\t4S\tN\t-1\t\t10\r\n", false, 6, {},
         "The result in columns 57-61 is missing.", kLog},
        {"a log cut after the tricks", "\t\t4S\tN\t4\r\n", false, 6, {},
         "The score of a played contract is missing", kLog},
        {"a log cut after the declarer", "\t\t4S\tN\r\n", false, 6, {}, "Tricks 0 are no result of 4S.",
         kLog},
        {"a passed-out log line cut before its result", "\t\tP.O.\t\t\t\t\r\n", true, 6, {},
         "The result in columns 57-61 is missing.", kLog},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string expanded = state::ExpandTabs(c.line.substr(0, c.line.size() - 2));
        const ParsedLine parsed = ParseTournamentLogLine(expanded.substr(8), c.tenths, c.source);
        EXPECT_EQ(parsed.status, c.status);
        EXPECT_NE(parsed.reason.find(c.reason), std::string::npos) << parsed.reason;
        if (c.status != 0) continue;
        EXPECT_EQ(parsed.line.contract, c.expected.contract);
        EXPECT_EQ(parsed.line.declarer, c.expected.declarer);
        EXPECT_EQ(parsed.line.tricks, c.expected.tricks);
        EXPECT_EQ(parsed.line.nsScore, c.expected.nsScore);
        EXPECT_EQ(parsed.line.result, c.expected.result);
        EXPECT_EQ(parsed.line.tables, c.expected.tables);
    }
}

TEST(TournamentLines, FieldFiguresOfABoard) {
    // Thirteen tables, three of them sharing the top: 11.0 each, ties undone a top of 12.
    std::vector<ResultLine> mp = {{"4S  ", 1, 4, 650, 110, 2}, {"4S  ", 1, 4, 650, 110, 1},
                                  {"4S  ", 1, 3, 620, 70, 6},  {"3S  ", 1, 2, 170, 20, 3},
                                  {"4S  ", 1, -1, -100, 0, 1}};
    const FieldFigures f = fieldFigures(mp, 0);
    EXPECT_EQ(f.top, 120);
    EXPECT_EQ(f.bottom, 0);
    EXPECT_EQ(f.tables, 13);

    std::vector<ResultLine> same = {{"3N  ", 1, 3, 400, 0, 4}, {"3N  ", 1, 3, 400, 0, 2}};
    EXPECT_EQ(fieldFigures(same, 1).crossImpFactor, 1.0);
    EXPECT_EQ(fieldFigures(same, 1).tables, 6);

    // +620 against -100 at two tables (12 IMPs each), -100 against +620 (-12) and itself.
    std::vector<ResultLine> imps = {{"4S  ", 1, 4, 620, 13, 1}, {"4S  ", 1, -1, -100, -13, 2}};
    EXPECT_DOUBLE_EQ(fieldFigures(imps, 1).crossImpFactor, (13.0 / 24 + -13.0 / -12) / 2);
}

class TournamentsTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        Config.PlayLevel = 0;
        Glob.PlayerMode = state::player_mode::ComputerOnly;
        Glob.SeatKinds.fill(Computer);
        dealSession();
        std::array<int, 32> selected{};
        selected[0] = selected[1] = 1;
        const std::array<int, 32> none{};
        Glob.BoardCount = 2;
        ASSERT_TRUE(records::WriteHandFile(root.path() / "T.HND", selected,
                                           Glob.BoardScoreTable.BoardNumbers, none, 0, false));
        dealSession();  // the running session: eight boards
        Log.boxes.clear();
    }
    void TearDown() override {
        CurrentTournamentFile.clear();
        GameTest::TearDown();
    }
    std::string file(const char* name) const { return (root.path() / name).string(); }
    std::string pairs(char method, const std::string& count, const std::string& values,
                      const std::string& boards) const {
        return rec("Spring pairs", '=') + rec("") + rec("second comment") + rec(std::string(1, method) + "       " + count, '!') +
               values + boards;
    }
    static std::string board(int n, const std::string& lines) { return rec("Board " + std::to_string(n), '#') + lines; }
    // A tournament file that is refused: written with its text into the test's folder, its
    // start shows one box that begins with `box`, with the error sound, and the running
    // session stays.
    struct RefusedFile {
        const char* name;
        std::string file;
        std::string text;
        std::string box;
    };
    void expectRefused(const RefusedFile& c) {
        SCOPED_TRACE(c.name);
        root.write(c.file, c.text);
        Log.boxes.clear();
        Log.sounds.clear();
        const std::string path = file(c.file.c_str());
        EXPECT_FALSE(c.file.ends_with(".PRS") ? StartPairsTournament(path) : StartTeamTournament(path));
        ASSERT_EQ(Log.boxes.size(), 1u);
        EXPECT_EQ(Log.boxes[0].second.substr(0, c.box.size()), c.box);
        EXPECT_EQ(Log.boxes[0].second.find('\0'), std::string::npos);
        EXPECT_EQ(Log.sounds, std::vector<int>{6});
        EXPECT_EQ(records::HandFileStatus, kTournamentMalformed);
        EXPECT_EQ(Glob.BoardCount, 8) << "the running session is left as it was";
        EXPECT_EQ(Glob.PairsTournament + Glob.ThreeTeamMatch, 0);
    }
    quorvel::test::TempFolder root;
};

TEST_F(TournamentsTest, AFaultyTournamentIsReportedAndTheRunningSessionStays) {
    const std::string two = board(1, line("4S", "S", "4", "420", "", "1")) + board(2, line("3N", "N", "3", "400", "", "1"));
    std::string hundred;
    for (int i = 0; i < 100; ++i) hundred += line("4S", "S", "4", "420", "", "1");
    // The boxes name the file and the line after the kind of the fault.
    const std::string pairsBox = "Pair Match File format error.\nT.PRS";
    const std::string teamBox = "Team Match File format error.\nT.TRS";
    // Team boards: table A's line with "#" in column 8, then table B's.
    const std::string teamBoard =
        "       #" + line("4S", "S", "4", "420", "", "1").substr(1) + line("4S", "S", "4", "420", "", "1");
    std::string teamBoards;
    teamBoards.reserve(200000 * teamBoard.size());
    for (int i = 0; i < 200000; ++i) teamBoards += teamBoard;
    const std::string tooManyTeamBoards =
        teamBox + ", line 5: Board 3 is one too many: the deal file "
        "T.HND holds 2 deals.\n[#        4S      S       4       420             1       1]";
    const RefusedFile cases[] = {
        {"scoring 3", "T.PRS", pairs('3', "1", rec("100"), two),
         pairsBox + ", line 4: The scoring in column 9 is not 0, 1 or 2.\n[!3       1]"},
        {"no field value", "T.PRS", pairs('1', "0", rec("100"), two),
         pairsBox + ", line 4: The count of field values in columns 17-27 is not 1 to "
         "799.\n[!1       0]"},
        {"Butler beyond 32", "T.PRS", pairs('2', "33", rec("100"), two),
         pairsBox + ", line 4: The count of field values in columns 17-27 is not 1 to "
         "32.\n[!2       33]"},
        {"a value record missing", "T.PRS", pairs('1', "10", rec("100"), two),
         pairsBox + ", line 6: Column 8 is not blank after 9 of its 10 field "
         "values.\n[#Board 1]"},
        {"a value that is no number", "T.PRS", pairs('1', "2", rec("100     1O"), two),
         pairsBox + ", line 5: The field value in columns 17-22 is no number.\n"
         "[ 100     1O]"},
        {"the file ends in the values", "T.PRS", pairs('1', "10", rec("100"), ""),
         pairsBox + ", line 5: The file ends after 9 of its 10 field values."},
        {"no board after the values", "T.PRS", pairs('1', "1", rec("100"), ""),
         pairsBox + ", line 5: The file ends after its field values: no board "
         "follows."},
        {"no header", "T.PRS", rec("text", '=') + two,
         pairsBox + ", line 2: The header record needs \"!\" in column 8.\n[#Board 1]"},
        {"comments only", "T.PRS", rec("text", '=') + rec("more"),
         pairsBox + ", line 2: The file ends before its header record (\"!\" in "
         "column 8)."},
        {"an empty pairs file", "T.PRS", "\r\n", pairsBox + ": The file is empty."},
        {"100 results on a board", "T.PRS", pairs('1', "1", rec("100"), board(1, hundred) + board(2, line("3N", "N", "3", "400", "", "1"))),
         pairsBox + ", line 106: More than 99 results on a board.\n"
                    "[         4S      S       4       420             1       1]"},
        {"a board without results", "T.PRS", pairs('1', "1", rec("100"), board(1, "") + board(2, line("3N", "N", "3", "400", "", "1"))),
         pairsBox + ", line 6: The board opened here has no result line.\n[#Board 1]"},
        {"one board for two deals", "T.TRS", teamBoard,
         teamBox + ", line 2: The file ends after board 1: the deal file "
         "T.HND holds 2 deals."},
        {"three boards for two deals", "T.TRS", teamBoards.substr(0, 3 * teamBoard.size()), tooManyTeamBoards},
        {"200,000 boards for two deals", "T.TRS", teamBoards, tooManyTeamBoards},
        {"pairs: one board for two deals", "T.PRS", pairs('1', "1", rec("100"), board(1, line("3N", "N", "3", "400", "", "1"))),
         pairsBox + ", line 7: The file ends after board 1: the deal file "
         "T.HND holds 2 deals."},
        {"a pairs file saved as UTF-16", "T.PRS", quorvel::test::utf16(pairs('1', "1", rec("100"), two)),
         pairsBox + ": " + std::string(state::kNotTextFileReason)},
        {"a team file saved as UTF-16", "T.TRS", quorvel::test::utf16(teamBoard + teamBoard),
         teamBox + ": " + std::string(state::kNotTextFileReason)},
        {"a line that is no result", "T.TRS",
         "       #" + line("4S", "S", "4", "420", "", "1").substr(1) + line("8HX", "S", "4", "420", "", "1") +
             "       #" + line("4S", "S", "4", "420", "", "1").substr(1) + line("4S", "S", "4", "420", "", "1"),
         teamBox + ", line 2: \"8HX\" is no contract.\n"
         "[         8HX     S       4       420             1       1]"},
        {"table B missing", "T.TRS", "       #" + line("4S", "S", "4", "420", "", "1").substr(1),
         teamBox + ", line 1: The file ends after table A's line of board 1: table "
         "B's is missing."},
        {"no board mark", "T.TRS", line("4S", "S", "4", "420", "", "1") + line("4S", "S", "4", "420", "", "1"),
         teamBox + ", line 1: Table A's line of board 1 needs \"#\" in column 8.\n"
         "[         4S      S       4       420             1       1]"},
        {"comments and no board", "T.TRS", rec("Cup", '='), teamBox + ", line 1: The file ends before board 1."},
    };
    for (const RefusedFile& c : cases) expectRefused(c);
    // 99 results are accepted; a missing file is its own error.
    root.write("T.PRS", pairs('1', "1", rec("100"), board(1, hundred.substr(0, hundred.size() / 100 * 99)) +
                                                       board(2, line("3N", "N", "3", "400", "", "1"))));
    EXPECT_TRUE(StartPairsTournament(file("T.PRS")));
    Log.boxes.clear();
    EXPECT_FALSE(StartTeamTournament(file("NONE.TRS")));
    EXPECT_EQ(Log.boxes.at(0).second, "Could not open the Team Match file.\nNONE.TRS: No such file or directory.");
    fs::create_directory(root.path() / "FOLDER.PRS");
    EXPECT_FALSE(StartPairsTournament(file("FOLDER.PRS")));
    EXPECT_EQ(Log.boxes.at(1).second, "Could not open the Pair Match file.\nFOLDER.PRS: Is a directory.");
    EXPECT_EQ(records::HandFileStatus, kTournamentCannotOpen);

    // A deal file saved as UTF-16 is refused whole with the hand-file readers' status, its
    // name and why, not at a line of NUL bytes; the running session stays.
    const std::string deals = root.read("T.HND");
    root.write("T.HND", quorvel::test::utf16(deals));
    root.write("T.TRS", teamBoard + teamBoard);
    const int boards = Glob.BoardCount;
    Log.boxes.clear();
    EXPECT_FALSE(StartTeamTournament(file("T.TRS")));
    EXPECT_EQ(records::HandFileStatus, records::kStatusFormatError);
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].second, "Hand file format error.\n" + file("T.HND") + ":\n" +
                                       std::string(state::kNotTextFileReason));
    EXPECT_EQ(Glob.BoardCount, boards);
    EXPECT_EQ(Glob.ThreeTeamMatch, 0);
}

TEST_F(TournamentsTest, AMalformedLogIsReportedAndKeptWhole) {
    root.write("T.TRS", "       =Cup\r\n        second line\r\n" + std::string("       #") +
                            line("4S", "S", "4", "420", "", "6").substr(1) + line("4S", "S", "-1", "", "50", "-6") +
                            "\r\n" + line("3N", "N", "3", "400", "", "0") + line("3N", "N", "3", "400", "", "0"));
    const std::string log = "       !x\r\n       #1\t4S  \tQ\t4\t420\t\t6\r\n       #2\t****\r\n";
    root.write("T.TLG", log);
    EXPECT_FALSE(StartTeamTournament(file("T.TRS")));
    EXPECT_EQ(Log.boxes.at(0).second, "Log File format error.\nT.TLG, line 2: The declarer in column 25 "
                                      "is not N, S, E or W.\n[#1       4S      Q       4       420             6]");
    EXPECT_EQ(root.read("T.TLG"), log);
    EXPECT_EQ(Glob.BoardCount, 8);

    // Logs cut short or damaged: the box says what is wrong and where.
    const std::string head = "       ![You vs. A] 0-0  [You vs. B] 0-0\r\n";
    const std::string one = "       #1\t4S  \tS\t4\t420\t\t6\r\n";
    const std::string two = "       #2\tP.O.\t\t\t\t\t0\r\n";
    const struct {
        const char* name;
        std::string log;
        std::string box;
    } logs[] = {
        {"empty", "", "T.TLG: The log is empty."},
        {"blank lines only", "\r\n  \r\n", "T.TLG: The log is empty."},
        {"no summary line", one + two,
         "T.TLG, line 1: The summary line is missing: the log begins with this line.\n"
         "[#1       4S      S       4       420             6]"},
        {"NUL bytes", head + one + std::string(40, '\0'), "T.TLG, line 3: The line holds NUL bytes: the file is damaged."},
        {"only the summary line", head, "T.TLG, line 1: The log ends after 0 board lines; the session has 2 boards."},
        {"one board line short", head + one, "T.TLG, line 2: The log ends after 1 board lines; the session has 2 boards."},
        {"cut inside the last line", head + one + "       #2\t4S  \tS\t4\t42",
         "T.TLG, line 3: The result in columns 57-61 is missing.\n[#2       4S      S       4       42]"},
        {"a line too many", head + one + two + two,
         "T.TLG, line 4: The session has 2 boards: this line is one too many.\n"
         "[#2       P.O.                                    0]"},
        {"a board number out of place", head + two + one,
         "T.TLG, line 2: The line of board 1 does not begin with \"#1\" in columns 8-16.\n"
         "[#2       P.O.                                    0]"},
    };
    for (const auto& c : logs) {
        SCOPED_TRACE(c.name);
        root.write("T.TLG", c.log);
        const auto read = readTournamentLogFile(file("T.TLG"), 2, false);
        ASSERT_FALSE(read.ok());
        EXPECT_EQ(read.error().code, kTournamentLogMalformed);
        EXPECT_EQ(read.error().message, "Log File format error.\n" + c.box);
    }

    // A sound log with every board played: the session starts again at the first board.
    root.write("T.TLG", "       ![You vs. A] 0-0  [You vs. B] 0-0\r\n       #1\t4S  \tS\t4\t420\t\t6\r\n"
                        "       #2\tP.O.\t\t\t\t\t0\r\n");
    Log.boxes.clear();
    ASSERT_TRUE(StartTeamTournament(file("T.TRS")));
    EXPECT_TRUE(Log.boxes.empty());
    EXPECT_EQ(Glob.ThreeTeamMatch, 1);
    EXPECT_EQ(Glob.BoardCount, 2);
    EXPECT_EQ(Glob.BoardNumber, 0);
    const state::BoardScores& t = Glob.BoardScoreTable;
    EXPECT_EQ(t.OwnNsScore[0], 420);
    EXPECT_EQ(t.OwnDeclarer[1], 5);
    EXPECT_EQ(t.ClosedRoomStatus[0], 1);
    EXPECT_EQ(t.ThirdNsScore[0], -50);
    EXPECT_EQ(t.OtherContract[1], "3N  ");
    EXPECT_EQ(Glob.CommentLineCount, 3);
    EXPECT_EQ(Glob.CommentLines[1], "Cup");
}

// The last column that the readers take of each record of a shipped tournament, deal or
// session-menu file; `part` is the part of a tournament file that the records have reached
// (the mark that opened it). Comment texts are columns 9-88.
int lastColumn(const std::string& ext, char mark, int record, char& part) {
    if (ext == ".HND") return mark == '*' ? 88 : 80;
    // A session menu: its title, the count of entries, then each entry's file and title.
    if (ext == ".MNU") return record == 1 ? 10 : record % 2 == 0 && record > 1 ? 40 : 80;
    if (mark != ' ') part = mark;
    switch (part) {
        case '=': return 88;                                      // the comment block
        case '!': return mark == '!' ? 27 : 78;                   // the header, the field values
        default: return mark == '#' && ext == ".PRS" ? 88 : 67;  // a board opens, result lines
    }
}

TEST_F(TournamentsTest, TheShippedFilesFitTheirColumnsAndTheirCommentsReachTheSessionWhole) {
    const fs::path folder = quorvel::test::installRoot() / "tourney";
    int tournaments = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        const std::string ext = entry.path().extension().string();
        SCOPED_TRACE(name);
        const Result<std::string> text = platform::readWholeFile(entry.path());
        ASSERT_TRUE(text.ok());
        state::TextFileReader reader = state::TextFileReader::fromText(text.value());
        std::vector<std::string> comments;
        char part = ' ';
        for (int record = 0; !reader.atEnd();) {
            const std::string line = state::ExpandTabs(reader.readLine());
            const char mark = line.size() >= 8 ? line[7] : ' ';
            if (ext == ".MNU" && mark == '*') continue;  // skipped by the reader
            const int width = static_cast<int>(line.find_last_not_of(' ') + 1);
            EXPECT_LE(width, lastColumn(ext, mark, record++, part))
                << "line " << reader.linesRead() << ": " << line;
            if (part == '=') comments.push_back(width > 8 ? line.substr(8, width - 8) : "");
        }
        if (ext != ".PRS" && ext != ".TRS") continue;
        // Save Hands and Print Hands take the session's comment lines: the block whole,
        // after the empty first line.
        ++tournaments;
        for (const char* e : {".HND", ext.c_str()}) {
            fs::copy_file(entry.path().parent_path() / (entry.path().stem().string() + e),
                          root.path() / ("S" + std::string(e)), fs::copy_options::overwrite_existing);
        }
        const std::string copy = (root.path() / ("S" + ext)).string();
        ASSERT_TRUE(ext == ".PRS" ? StartPairsTournament(copy) : StartTeamTournament(copy));
        comments.insert(comments.begin(), "");
        EXPECT_EQ(records::detail::sessionCommentLines(), comments);
        CurrentTournamentFile.clear();
    }
    EXPECT_EQ(tournaments, 4);
}

// The shipped tournaments, their text and their deal file's, for a test to vary.
class ShippedTournamentsTest : public TournamentsTest {
protected:
    void SetUp() override {
        TournamentsTest::SetUp();
        const fs::path folder = quorvel::test::installRoot() / "tourney";
        for (const std::string name : {"CUPTEAMS", "SPRINGMP", "SPRINGIM"}) {
            for (const std::string ext : {".TRS", ".PRS", ".HND"}) {
                if (!fs::exists(folder / (name + ext))) continue;
                const Result<std::string> text = platform::readWholeFile(folder / (name + ext));
                ASSERT_TRUE(text.ok());
                shipped[name + ext] = text.value();
                if (ext == ".HND") root.write(name + ext, text.value());
            }
        }
    }
    // `text` with `from`, which it holds, replaced by `to`.
    static std::string edited(std::string text, const std::string& from, const std::string& to) {
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
    std::map<std::string, std::string> shipped;
};

const std::string kCutShort = ": The file ends inside this line, without a line end: it was cut short.";
// Lines of the shipped team file: table B's of board 3 and of board 8, its last.
const std::string kTeamBoard3B = "\t\t2H  \tN\t3\t140\t\t0\t1\r\n";
const std::string kTeamLastLine = "\t\t3S  \tE\t3\t\t140\t-1\t1\r\n";

// The shipped tournaments cut inside a line, or with a field out of its columns: each is
// refused with the file, the line and the reason, and the running session stays.
TEST_F(ShippedTournamentsTest, AShippedTournamentCutOrShiftedIsRefusedAtItsLine) {
    const std::string& team = shipped["CUPTEAMS.TRS"];
    const std::string& mp = shipped["SPRINGMP.PRS"];
    // Table B of board 3 written as a passed-out or unplayed board's bare contract, and the
    // file cut inside its last score.
    const auto cutAfterBare = [&](const char* bare) {
        const std::string text = edited(team, kTeamBoard3B, std::string("\t\t") + bare + "\r\n");
        return text.substr(0, text.rfind("0\t-1\t1"));
    };
    const RefusedFile cases[] = {
        {"a team file cut inside its last line (-140 read as -14)", "CUPTEAMS.TRS",
         team.substr(0, team.rfind("0\t-1\t1")),
         "Team Match File format error.\nCUPTEAMS.TRS, line 17" + kCutShort +
             "\n[         3S      E       3               14]"},
        // A board passed out or not played holds its contract alone: no measure of what a
        // played contract's line fills.
        {"the same after a bare \"P.O.\" line", "CUPTEAMS.TRS",
         cutAfterBare("P.O."),
         "Team Match File format error.\nCUPTEAMS.TRS, line 17" + kCutShort +
             "\n[         3S      E       3               14]"},
        {"the same after a bare \"****\" line", "CUPTEAMS.TRS",
         cutAfterBare("****"),
         "Team Match File format error.\nCUPTEAMS.TRS, line 17" + kCutShort +
             "\n[         3S      E       3               14]"},
        {"a pairs file cut inside its last line, before its tables", "SPRINGMP.PRS",
         mp.substr(0, mp.size() - 3),
         "Pair Match File format error.\nSPRINGMP.PRS, line 41" + kCutShort +
             "\n[         3S      E       3               140     0.5]"},
        {"a last line of blanks and tabs without a line end", "SPRINGMP.PRS", mp + "\t\t  ",
         "Pair Match File format error.\nSPRINGMP.PRS, line 42" + kCutShort},
        {"a header count running past its columns (1000 read as 100)", "SPRINGMP.PRS",
         edited(mp, "!0                12", "!0                1000"),
         "Pair Match File format error.\nSPRINGMP.PRS, line 3: The count of field values runs past column "
         "27.\n[!0                1000]"},
        {"a field value running into the blank columns", "SPRINGMP.PRS",
         edited(mp, "          23.5      23", "           23.5     23"),
         "Pair Match File format error.\nSPRINGMP.PRS, line 4: The field value in columns 9-14 runs into "
         "columns 15-16, which stay blank.\n"
         "[    23.5     23      22    21.5      21      20      20      19    18.5]"},
    };
    for (const RefusedFile& c : cases) expectRefused(c);

    // A board's field is read from the whole file again, with the same checks: a file cut
    // since the session started is refused at its line.
    root.write("SPRINGMP.PRS", mp);
    ASSERT_TRUE(StartPairsTournament(file("SPRINGMP.PRS")));
    root.write("SPRINGMP.PRS", mp.substr(0, mp.size() - 5));
    Log.boxes.clear();
    Glob.BoardNumber = 2;
    EXPECT_FALSE(TournamentLines());
    EXPECT_EQ(Tournament.TournamentLinesError, 1);
    ASSERT_EQ(Log.boxes.size(), 1u);
    EXPECT_EQ(Log.boxes[0].second, "Pair Match File format error.\nSPRINGMP.PRS, line 41" + kCutShort +
                                       "\n[         3S      E       3               140     0.]");
}

// The shipped tournaments in forms their format allows, as a club's scoring program or an
// editor may write them: each is read, and a board's field figures are those its results
// give, however many tables played it.
TEST_F(ShippedTournamentsTest, EveryFormTheFormatAllowsIsReadWithTheFiguresOfItsResults) {
    const std::string& mp = shipped["SPRINGMP.PRS"];
    const std::string& imps = shipped["SPRINGIM.PRS"];
    const std::string mpHeader = "!0                12";
    const std::string impHeader = "!1                12";
    struct Variant {
        const char* name;
        std::string file, text;
        int values;  // the field values read
        int board;   // the board whose field is checked
        int results, tables, top, bottom;
        double crossImpFactor = 1.0;
        bool dealsEndWithEof = false;  // the deal file ends with the DOS end-of-file byte
    };
    const Variant variants[] = {
        {"match points as shipped", "SPRINGMP.PRS", mp, 12, 1, 3, 6, 50, 0},
        // Four tables of a six-table field played board 3: a top of 3 match points.
        {"a board played at 4 of the field's 6 tables", "SPRINGMP.PRS",
         edited(mp, "\t\t2H  \tN\t3\t140\t\t2.5\t6\r\n",
                "\t\t4H  \tN\t4\t420\t\t3\t1\r\n\t\t2H  \tN\t3\t140\t\t2\t1\r\n"
                "\t\t2H  \tN\t2\t110\t\t1\t1\r\n\t\t3H  \tN\t-1\t\t100\t0\t1\r\n"),
         12, 3, 4, 4, 30, 0},
        {"a file ending inside its last board, at a line end", "SPRINGMP.PRS",
         mp.substr(0, mp.rfind("\t\t2D  \tS\t-2")), 12, 8, 2, 9, 50, 30},
        {"an IMP board at 5 tables", "SPRINGIM.PRS", edited(imps, "\t\t3NX \tN\t-4\t\t1100\t-15\t1\r\n", ""),
         12, 4, 5, 5, 0, 0, (17.0 / 67 + -4.0 / -32) / 2},
        {"a last line without a line end", "SPRINGMP.PRS", mp.substr(0, mp.size() - 2), 12, 8, 4, 6, 50, 0},
        {"the end-of-file byte after the last line end, in both files", "SPRINGMP.PRS", mp + "\x1A", 12, 8, 4,
         6, 50, 0, 1.0, true},
        {"the end-of-file byte after a last line without a line end", "SPRINGMP.PRS",
         mp.substr(0, mp.size() - 2) + "\x1A", 12, 8, 4, 6, 50, 0},
        {"text between the scoring and the count", "SPRINGMP.PRS", edited(mp, mpHeader, "!0 pairs          12"),
         12, 1, 3, 6, 50, 0},
        {"text after the count", "SPRINGMP.PRS", edited(mp, mpHeader, mpHeader + "  pairs, 6 tables"), 12, 1, 3,
         6, 50, 0},
        {"a value beyond the count on its last record", "SPRINGIM.PRS",
         edited(imps, impHeader, "!1                11"), 11, 1, 3, 6, 0, 0, (2.0 / 10 + -3.0 / -15) / 2},
        {"a value record beyond the count", "SPRINGIM.PRS", edited(imps, impHeader, "!1                 9"), 9, 1,
         3, 6, 0, 0, (2.0 / 10 + -3.0 / -15) / 2},
        {"text and a comment line between the values and board 1", "SPRINGMP.PRS",
         edited(mp, "       #Board 1\r\n", "       =Scored by the club\r\n        6 tables\r\n       #Board 1\r\n"),
         12, 1, 3, 6, 50, 0},
        // Five tables made 2H; the sixth did not play and was given 2 match points: its
        // result is the bottom, and its table counts.
        {"a table that did not play given a result (\"****\")", "SPRINGMP.PRS",
         edited(mp, "\t\t2H  \tN\t3\t140\t\t2.5\t6\r\n",
                "\t\t2H  \tN\t3\t140\t\t3\t5\r\n\t\t****\t\t\t\t\t2\t1\r\n"),
         12, 3, 2, 6, 50, 20},
        // The deal file holds the session: the sections after its last deal's are not read,
        // a "#" record with nothing after it among them.
        {"board sections beyond the deals", "SPRINGMP.PRS",
         mp + "       #Board 9\r\n\t\t2H  \tN\t3\t140\t\t2.5\t6\r\n       #\r\n       #", 12, 8, 4, 6, 50, 0},
    };
    for (const Variant& v : variants) {
        SCOPED_TRACE(v.name);
        const std::string deals = v.file.substr(0, v.file.size() - 4) + ".HND";
        root.write(deals, shipped[deals] + (v.dealsEndWithEof ? "\x1A" : ""));
        root.write(v.file, v.text);
        Log.boxes.clear();
        ASSERT_TRUE(StartPairsTournament(file(v.file.c_str())));
        EXPECT_TRUE(Log.boxes.empty());
        EXPECT_EQ(Glob.BoardCount, 8);
        EXPECT_EQ(Glob.FieldTotalCount, v.values);
        Glob.BoardNumber = v.board;
        ASSERT_TRUE(TournamentLines());
        EXPECT_EQ(Glob.TravelResultCount, v.results);
        EXPECT_EQ(Glob.TravelTables, v.tables);
        EXPECT_EQ(Glob.TravelTop, v.top);
        EXPECT_EQ(Glob.TravelBottom, v.bottom);
        EXPECT_DOUBLE_EQ(Glob.CrossImpFactor, v.crossImpFactor);
        CurrentTournamentFile.clear();
        Glob.PairsTournament = 0;
    }
    // The values beyond the count are not read: the last of 11 is the eleventh.
    root.write("SPRINGIM.PRS", edited(imps, impHeader, "!1                11"));
    ASSERT_TRUE(StartPairsTournament(file("SPRINGIM.PRS")));
    EXPECT_EQ(Glob.DatumTable[10], -8);
    EXPECT_EQ(Glob.DatumTable[11], 0);

    // A team file whose last line has no line end, and one ending with the end-of-file byte.
    const std::string& team = shipped["CUPTEAMS.TRS"];
    for (const std::string& text : {team.substr(0, team.size() - 2), team + "\x1A"}) {
        root.write("CUPTEAMS.TRS", text);
        Log.boxes.clear();
        ASSERT_TRUE(StartTeamTournament(file("CUPTEAMS.TRS")));
        EXPECT_TRUE(Log.boxes.empty());
        EXPECT_EQ(Glob.BoardScoreTable.ThirdNsScore[7], -140);
        EXPECT_EQ(Glob.BoardScoreTable.ThirdContract[7], "3S  ");
        CurrentTournamentFile.clear();
    }
    // A team file whose last line, without a line end, is a passed-out or unplayed board's
    // contract alone: the line is whole, and read.
    for (const auto& [bare, declarer] : {std::pair{"P.O.", 5}, std::pair{"****", 4}}) {
        SCOPED_TRACE(bare);
        root.write("CUPTEAMS.TRS", edited(team, kTeamLastLine, std::string("\t\t") + bare));
        Log.boxes.clear();
        ASSERT_TRUE(StartTeamTournament(file("CUPTEAMS.TRS")));
        EXPECT_TRUE(Log.boxes.empty());
        EXPECT_EQ(Glob.BoardScoreTable.ThirdDeclarer[7], declarer);
        EXPECT_EQ(Glob.BoardScoreTable.ThirdContract[7], bare);
        EXPECT_EQ(Glob.BoardScoreTable.ThirdNsScore[7], 0);
        CurrentTournamentFile.clear();
    }
}

// A tournament file as read, one value a line: its comments, and table A's and table B's
// lines or the field values and the field's results of every board.
std::string shownValues(const std::vector<std::string>& comments) {
    std::string shown;
    for (const std::string& comment : comments) shown += "comment " + comment + "\n";
    return shown;
}
std::string shownValues(const ResultLine& r) {
    return "result " + r.contract + " " + std::to_string(r.declarer) + " " + std::to_string(r.tricks) + " " +
           std::to_string(r.nsScore) + " " + std::to_string(r.result) + " " + std::to_string(r.tables) + "\n";
}
std::string shownValues(const TeamTournamentFile& team) {
    std::string shown = shownValues(team.comments);
    for (const auto& [a, b] : team.boards) shown += shownValues(a) + shownValues(b);
    return shown;
}
std::string shownValues(const PairsTournamentFile& pairs) {
    std::string shown = shownValues(pairs.comments) + "scoring " + std::to_string(pairs.method) + ", field values";
    for (const int value : pairs.values) shown += " " + std::to_string(value);
    for (std::size_t b = 0; b < pairs.boards.size(); ++b) {
        shown += "\nboard " + std::to_string(b + 1) + "\n";
        for (const ResultLine& r : pairs.boards[b]) shown += shownValues(r);
    }
    return shown;
}

// Every cut point of each shipped tournament, from the empty text to the whole one. A cut
// inside a line is refused at the line where the cut text ends. A cut at a line end (before
// it, inside it or after it) is refused there too, or is read with the values of the whole
// file's lines up to the cut, unaltered.
TEST_F(TournamentsTest, EveryCutOfAShippedTournamentIsRefusedAtItsLineOrReadUpToTheCut) {
    constexpr int kDeals = 8;  // of each shipped tournament
    struct TournamentText {
        std::string label, name, text;
    };
    std::vector<TournamentText> tournaments;
    for (const std::string name : {"CUPTEAMS.TRS", "SPRINGMP.PRS", "SPRINGIM.PRS", "SPRINGBU.PRS"}) {
        const Result<std::string> shipped =
            platform::readWholeFile(quorvel::test::installRoot() / "tourney" / name);
        ASSERT_TRUE(shipped.ok()) << name;
        tournaments.push_back({name, name, shipped.value()});
    }
    // The team file with table B of board 3 a bare "****", which measures nothing of what
    // a played contract's line fills.
    TournamentText bare = tournaments.front();
    bare.label += " with a bare \"****\" line";
    ASSERT_NE(bare.text.find(kTeamBoard3B), std::string::npos);
    bare.text.replace(bare.text.find(kTeamBoard3B), kTeamBoard3B.size(), "\t\t****\r\n");
    tournaments.push_back(bare);
    for (const auto& [label, name, text] : tournaments) {
        SCOPED_TRACE(label);
        const bool team = name.ends_with(".TRS");
        const auto read = [&](std::string_view part) -> Result<std::string> {
            if (team) {
                const Result<TeamTournamentFile> file = parseTeamTournament(part, name, kDeals);
                if (!file) return file.error();
                return shownValues(file.value());
            }
            const Result<PairsTournamentFile> pairs = parsePairsTournament(part, name, kDeals);
            if (!pairs) return pairs.error();
            return shownValues(pairs.value());
        };
        const Result<std::string> whole = read(text);
        ASSERT_TRUE(whole.ok()) << whole.error().message;
        // The whole file's values up to its `results`-th result line.
        const auto upTo = [&](int results) {
            std::size_t end = 0;
            for (int k = 0; k <= results && end != std::string::npos; ++k) {
                end = whole.value().find("result ", k == 0 ? 0 : end + 1);
            }
            return whole.value().substr(0, end == std::string::npos ? std::string::npos
                                                                     : whole.value().rfind('\n', end) + 1);
        };
        int refused = 0, readUpToCut = 0;
        std::vector<std::string> misread, misplaced;
        for (std::size_t cut = 0; cut <= text.size(); ++cut) {
            const std::string_view part = std::string_view(text).substr(0, cut);
            const bool atLineEnd = cut == 0 || cut == text.size() || std::strchr("\r\n", text[cut - 1]) ||
                                   std::strchr("\r\n", text[cut]);
            state::TextFileReader lines = state::TextFileReader::fromText(part);
            int resultLines = 0;
            while (!lines.atEnd()) {
                const std::string line = lines.readLine();
                // The shipped files' result lines: table A's opens with its "#" mark in
                // column 8, every other one with two tabs.
                if (line.starts_with("\t\t") || (team && line.starts_with("       #"))) ++resultLines;
            }
            const int line = lines.linesRead();
            const Result<std::string> values = read(part);
            if (values.ok()) {
                if (atLineEnd && values.value() == upTo(resultLines)) {
                    ++readUpToCut;
                } else {
                    misread.push_back(std::to_string(cut));
                }
                continue;
            }
            const std::string place = "\n" + name + (line > 0 ? ", line " + std::to_string(line) : "") + ": ";
            const Error& error = values.error();
            if (error.code == kTournamentMalformed && error.line == line &&
                error.message.find(place) != std::string::npos) {
                ++refused;
            } else {
                misplaced.push_back(std::to_string(cut) + ": " + error.message);
            }
        }
        std::printf("%s: %zu cuts, %d refused at the line where the cut ends, %d read up to the cut\n",
                    label.c_str(), text.size() + 1, refused, readUpToCut);
        const auto first = [](const std::vector<std::string>& cuts) {
            std::string shown;
            for (std::size_t i = 0; i < cuts.size() && i < 5; ++i) shown += "\n  at byte " + cuts[i];
            return shown;
        };
        EXPECT_TRUE(misread.empty()) << misread.size()
                                     << " cuts read inside a line or with other values:" << first(misread);
        EXPECT_TRUE(misplaced.empty()) << misplaced.size() << " cuts refused elsewhere:" << first(misplaced);
        EXPECT_GE(readUpToCut, 3) << "the whole file, and the file without its last line end";
    }
}

}  // namespace
}  // namespace quorvel::game::test
