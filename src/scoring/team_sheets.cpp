// The team-match sheets: Private Score A and B, the 3-team Private Score, and the team
// Original Score.
#include "scoring/private_sheets.h"
#include "scoring/sheet_rows.h"
#include "state/code_tables.h"
#include "state/imp_scale.h"
#include "state/qvglob.h"

namespace quorvel::scoring {

namespace {

using detail::outputLanguage;
using detail::putTableCells;
using detail::userEastWest;

// One other table of the board table.
struct OtherTable {
    // Each member refers into Glob.BoardScoreTable and is indexed by board slot from 0. For table
    // A the declarer entries come from ClosedRoomStatus, where 4 marks a board with no result.
    const state::PerBoard<int>& declarer;
    const state::PerBoard<std::string>& contract;
    const state::PerBoard<int>& tricks;
    const state::PerBoard<int>& nsScore;
};

OtherTable tableA() {
    const state::BoardScores& t = Glob.BoardScoreTable;
    return {t.ClosedRoomStatus, t.OtherContract, t.OtherTricks, t.OtherNsScore};
}

OtherTable tableB() {
    const state::BoardScores& t = Glob.BoardScoreTable;
    return {t.ThirdDeclarer, t.ThirdContract, t.ThirdTricks, t.ThirdNsScore};
}

TableCells cellsOf(const OtherTable& table, std::size_t b) {
    return tableCells(table.declarer[b], table.contract[b], table.tricks[b], table.nsScore[b],
                      userEastWest(), outputLanguage());
}

// Points of the user's team and of the other team over the boards compared.
struct Counters {
    int own = 0;
    int other = 0;
};

// IMPs of North-South score a against b, counted for the side that gained them and shown
// from the user's side, right-aligned in 3.
std::string impCell(int a, int b, Counters& counters) {
    // A positive sign credits the IMPs to the own table's North-South side. The user's counter
    // gains when that is the user's side, and the cell is negated for an East-West user so it
    // reads from the user's side.
    const state::ImpComparison cmp = state::ImpsFromDifference(a, b);
    const bool userGains = (cmp.sign > 0) != userEastWest();
    (userGains ? counters.own : counters.other) += cmp.imps;
    return rightAligned(userEastWest() ? -cmp.signedImps() : cmp.signedImps(), 3);
}

// Board-a-Match in half points: 2 to the winner, 1 to each side for a tie.
std::string boardAMatchCell(int a, int b, int method, Counters& counters) {
    // Both scores are turned to the user's side before comparing. BoardAMatch1 writes 1, 1/2 and
    // 0, and any other method writes 2, 1 and 0, while the counters always hold halves.
    const int userA = userEastWest() ? -a : a;
    const int userB = userEastWest() ? -b : b;
    if (userA > userB) {
        counters.own += 2;
        return method == state::team_method::BoardAMatch1 ? "1  " : "2  ";
    }
    if (userA < userB) {
        counters.other += 2;
        return "0  ";
    }
    ++counters.own;
    ++counters.other;
    return method == state::team_method::BoardAMatch1 ? "1/2" : "1  ";
}

// The own table's columns against one other table from column `first`, and the result in
// column `result`; a table without a result (declarer 4) gives blanks and counts nothing.
void compareRow(std::vector<std::string>& row, std::size_t b, const OtherTable& table,
                std::size_t first, std::size_t result, int boardAMatch, Counters& counters) {
    // The other table's cells are written first even when it has no result, so those columns take
    // tableCells' blanks.
    putTableCells(row, first, cellsOf(table, b));
    if (table.declarer[b] == 4) {
        row[result] = "   ";
        return;
    }
    // The own table's North-South score is the first operand, so each comparison is own table
    // against other.
    const int a = Glob.BoardScoreTable.OwnNsScore[b];
    row[result] = boardAMatch != 0 ? boardAMatchCell(a, table.nsScore[b], boardAMatch, counters)
                                   : impCell(a, table.nsScore[b], counters);
}

bool closedRoomSession() {
    // A 2-team match, or a session recording results as table A, has a closed room; anything else
    // gets the team-A captions.
    return Glob.TwoTeamMatch != 0 || Glob.RecordResultsMode == state::record_results::TableA;
}

std::string oneDigitPadded(int value) {
    // A blank goes only before a single digit 0-9, so negative and two-digit counts are not
    // padded.
    return (value >= 0 && value < 10 ? " " : "") + std::to_string(value);
}

// A Board-a-Match counter of half points scored 1, 1/2, 0: whole points and " 1/2".
std::string halvesText(int halves) {
    // Example: 7 halves give " 3 1/2" and 4 give " 2", while a lone half gives "1/2" with no
    // leading 0.
    if (halves == 1) return "1/2";
    return oneDigitPadded(halves / 2) + (halves % 2 != 0 ? " 1/2" : "");
}

std::string totalsText(const Counters& c, int boardAMatch) {
    // boardAMatch 1 shows the counters in halves and 2 shows them as they are; any other value
    // gives IMPs right-aligned in 3.
    if (boardAMatch == 1) return "  " + halvesText(c.own) + " - " + halvesText(c.other);
    if (boardAMatch == 2) return "  " + oneDigitPadded(c.own) + " - " + oneDigitPadded(c.other);
    return rightAligned(c.own, 3) + " - " + rightAligned(c.other, 3);
}

// The row line of the 16-column sheets: own (or first) table, other table, result.
std::string wideRowLine(const std::vector<std::string>& c) {
    // Spacer columns 2, 8 and 14 are left out of the text.
    return " " + c[0] + " " + c[1] + "  " + c[3] + "  " + c[4] + "  " + c[5] + c[6] + "  " + c[7] +
           "    " + c[9] + "  " + c[10] + "  " + c[11] + c[12] + "  " + c[13] + "     " + c[15];
}

std::vector<std::string> rowLines(const SheetGrid& grid,
                                  std::string (*line)(const std::vector<std::string>&)) {
    std::vector<std::string> rows;
    for (const std::vector<std::string>& c : grid) {
        // A row with an empty vulnerability cell was never filled, because its board had no result
        // at the table that fills it, so it is skipped.
        if (!c[0].empty()) rows.push_back(line(c));
    }
    return rows;
}

const char* kHead1 = "       Bd.  Con-           Score     Con-           Score";

std::string head2(const TeamSheet& s, const std::string& result) {
    return " Vul.  No.  tract By  M D  " + s.side1 + "     tract By  M D  " + s.side2 + "    " +
           result;
}

// The rows of a 16-column sheet of the own table against `table`.
SheetGrid againstOneTable(const OtherTable& table, int boardAMatch, Counters& counters) {
    // Grid row b is board slot b + 1. A slot the own table has not played stays empty and adds
    // nothing to the counters.
    SheetGrid grid = emptyGrid(kBoardRows, 16);
    for (std::size_t b = 0; b < kBoardRows; ++b) {
        if (!detail::ownRowCells(static_cast<int>(b) + 1, grid[b])) continue;
        // The other table goes in columns 9-13 and the result in column 15.
        compareRow(grid[b], b, table, 9, 15, boardAMatch, counters);
    }
    return grid;
}

std::string modeName(int kind) {
    return std::string(state::SessionKindLongNames[static_cast<std::size_t>(kind)]);
}

}  // namespace

TeamSheet buildPrivateScoreA() {
    TeamSheet s;
    const bool closedRoom = closedRoomSession();
    // Board-a-Match applies only to closed-room sessions whose TeamMethod is one of the two
    // Board-a-Match methods; the team-A sheet always compares in IMPs.
    const int boardAMatch = closedRoom && (Glob.TeamMethod == state::team_method::BoardAMatch1 ||
                                           Glob.TeamMethod == state::team_method::BoardAMatch2)
                                ? Glob.TeamMethod
                                : state::team_method::Imps;
    Counters counters;
    s.grid = againstOneTable(tableA(), boardAMatch, counters);

    const std::string suffix = boardAMatch != 0 ? "(Board-a-Match)" : "(IMPs)";
    std::string tableLine;
    // A 2-team match without hand records has a computer-played closed room. Other closed-room
    // sessions compare with hand records, and the rest take the team-A captions.
    if (Glob.TwoTeamMatch != 0 && Glob.PlayHandRecords == 0) {
        s.caption = "Private Score";
        s.mode = modeName(state::kTwoTeamMatchKind) + suffix;
        s.labelYou = "  Open Room";
        s.labelOther = "  Closed Room (All Computers)";
        tableLine = "           <Open Room>              <Closed Room: All Computers>";
    } else if (closedRoom) {
        s.caption = "Private Score";
        // In the hand-record case the mode names hand records when TwoTeamMatch is set, and the
        // 2-team match otherwise.
        s.mode = modeName(Glob.TwoTeamMatch != 0 ? state::kPlayHandRecordsKind
                                                 : state::kTwoTeamMatchKind) +
                 suffix;
        s.labelYou = "  Open Room";
        s.labelOther = "  Closed Room (Hand Records)";
        tableLine = "           <Open Room>              <Closed Room: Hand Records>";
    } else {
        s.caption = "Private Score A";
        s.mode = modeName(state::kThreeTeamMatchKind);
        s.labelYou = "  Your home table";
        s.labelOther = "  Home table of team A";
        tableLine = "           <Your Home Table>        <Home Table of Team A>";
    }
    // Both tables are shown from the user's side, so both carry the user's side label.
    s.side1 = s.side2 = sideLabel(userEastWest(), outputLanguage());
    if (!closedRoom) {
        s.resultCaption = "IMPs";
        s.totalCaption = "Total IMPs :     Your Team  vs.  Team A";
    } else if (boardAMatch != 0) {
        s.resultCaption = "Points";
        s.totalCaption = "Match Totals :     Your Team  vs.  Opponents";
    } else {
        s.resultCaption = "IMPs";
        s.totalCaption = "Total IMPs :     Your Team  vs.  Opponents";
    }
    s.totalValue = totalsText(counters, boardAMatch);
    // Three head lines: the table captions, then kHead1 and head2 as the two halves of the column
    // heading.
    s.text = standardSheetText(s.caption, {tableLine, kHead1, head2(s, s.resultCaption)},
                               rowLines(s.grid, wideRowLine), 66,
                               {" " + s.totalCaption + "  " + s.totalValue});
    return s;
}

TeamSheet buildPrivateScoreB() {
    TeamSheet s;
    Counters counters;
    // Passing 0 makes every result an IMP comparison.
    s.grid = againstOneTable(tableB(), 0, counters);
    s.caption = "Private Score B";
    s.mode = "3-Team Match";
    s.labelYou = "  Your home table";
    s.labelOther = "  Home table of team B";
    // The label's caption has a leading blank, while the printed heading gets plain "IMPs".
    s.resultCaption = " IMPs";
    s.totalCaption = "Total IMPs :   Your team  vs.  Team B";
    s.side1 = s.side2 = sideLabel(userEastWest(), outputLanguage());
    s.totalValue = totalsText(counters, 0);
    s.text = standardSheetText(
        s.caption,
        {"           <Your Home Table>        <Home Table of Team B>", kHead1, head2(s, "IMPs")},
        rowLines(s.grid, wideRowLine), 66, {" " + s.totalCaption + "  " + s.totalValue});
    return s;
}

TeamSheet buildPrivateScore3() {
    TeamSheet s;
    Counters againstA, againstB;
    // 24 columns: the own table in 0-7, table A in 9-13 with IMPs in 15, and table B in 17-21 with
    // IMPs in 23. Each comparison keeps its own counters.
    s.grid = emptyGrid(kBoardRows, 24);
    for (std::size_t b = 0; b < kBoardRows; ++b) {
        if (!detail::ownRowCells(static_cast<int>(b) + 1, s.grid[b])) continue;
        compareRow(s.grid[b], b, tableA(), 9, 15, 0, againstA);
        compareRow(s.grid[b], b, tableB(), 17, 23, 0, againstB);
    }
    s.caption = "Private Score";
    s.mode = "3-Team Match";
    s.labelYou = "  Your home table";
    s.labelOther = "  Home table of team A";
    s.resultCaption = " IMPs";
    s.totalCaption = "Total IMPs :  Your Team vs. Team A";
    s.totalCaptionB = "Your Team vs. Team B";
    s.side1 = s.side2 = s.side3 = sideLabel(userEastWest(), outputLanguage());
    // These totals use " -" with no blank after it, narrower than on the two-table sheets.
    s.totalValue = rightAligned(againstA.own, 3) + " -" + rightAligned(againstA.other, 3);
    s.totalValueB = rightAligned(againstB.own, 3) + " -" + rightAligned(againstB.other, 3);

    const std::string head2 = " Vul.  No. tract By M D " + s.side1 + "   tract By M D " + s.side2 +
                              " IMPs" + "  tract By M D " + s.side3 + " IMPs";
    // The 24-column line uses single blanks between most cells so three tables fit the 80-wide
    // rule.
    auto line = [](const std::vector<std::string>& c) {
        return " " + c[0] + " " + c[1] + " " + c[3] + "  " + c[4] + " " + c[5] + c[6] + " " + c[7] +
               "  " + c[9] + "  " + c[10] + " " + c[11] + c[12] + " " + c[13] + " " + c[15] + "  " +
               c[17] + "  " + c[18] + " " + c[19] + c[20] + " " + c[21] + " " + c[23];
    };
    s.text = standardSheetText(
        s.caption,
        {"           <Your Home Table>    <Home Table of Team A>   <Home Table of Team B>",
         "       Bd. Con-         Score   Con-         Score       Con-         Score", head2},
        rowLines(s.grid, line), 80,
        {" " + s.totalCaption + "  " + s.totalValue + "    " + s.totalCaptionB + "  " +
         s.totalValueB});
    return s;
}

TeamSheet buildOriginalScoreTeams() {
    TeamSheet s;
    const state::BoardScores& t = Glob.BoardScoreTable;
    s.grid = emptyGrid(kBoardRows, 16);
    int teamA = 0, teamB = 0;
    for (std::size_t b = 0; b < kBoardRows; ++b) {
        // Only boards with a result at table A get a row. The own table is not read, so
        // vulnerability and board number are set here directly.
        if (t.ClosedRoomStatus[b] == 4) continue;
        std::vector<std::string>& row = s.grid[b];
        row[0] = vulnerabilityCell(t.BoardVulnerability[b], outputLanguage());
        row[1] = rightAligned(t.BoardNumbers[b], 2);
        putTableCells(row, 3, cellsOf(tableA(), b));
        putTableCells(row, 9, cellsOf(tableB(), b));
        if (t.ThirdDeclarer[b] == 4) {
            row[15] = "   ";  // no result at table B: nothing to compare
            continue;
        }
        const state::ImpComparison cmp =
            state::ImpsFromDifference(t.OtherNsScore[b], t.ThirdNsScore[b]);
        (cmp.sign > 0 ? teamA : teamB) += cmp.imps;
        // Only the cell is negated for an East-West user, as on the other sheets; the team totals
        // are not.
        row[15] = rightAligned(userEastWest() ? -cmp.signedImps() : cmp.signedImps(), 3);
    }
    s.caption = "Original Score";
    s.mode = "3-Team Match";
    s.labelYou = "  Home table of team A";
    s.labelOther = "  Home table of team B";
    s.resultCaption = "IMPs";
    s.totalCaption = "Total IMPs :   Team A  vs.  Team B";
    s.side1 = s.side2 = sideLabel(userEastWest(), outputLanguage());
    s.totalValue = rightAligned(teamA, 3) + " - " + rightAligned(teamB, 3);
    s.text = standardSheetText(
        s.caption,
        {"           <Home table of team A>   <Home table of team B>", kHead1, head2(s, "IMPs")},
        rowLines(s.grid, wideRowLine), 66, {" " + s.totalCaption + "  " + s.totalValue});
    return s;
}

}  // namespace quorvel::scoring
