// The Private Score sheet and the own-table columns that every private sheet shares.
#include <algorithm>

#include "records/sheet_header.h"
#include "scoring/private_sheets.h"
#include "scoring/sheet_rows.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"

namespace quorvel::scoring {

namespace detail {

bool userEastWest() {
    return Glob.YourSeat / 2 != 0;
}

int outputLanguage() {
    return state::Config.OutputLanguage;
}

// Fills the own-table cells of one slot. Vulnerability and board number are set only for slots
// within BoardCount. The function returns false when the own declarer is 4, leaving columns 3-7
// empty.
bool ownRowCells(int slot, std::vector<std::string>& row) {
    const state::BoardScores& t = Glob.BoardScoreTable;
    const std::size_t b = static_cast<std::size_t>(slot - 1);
    if (slot <= Glob.BoardCount) {
        row[0] = vulnerabilityCell(t.BoardVulnerability[b], outputLanguage());
        row[1] = rightAligned(t.BoardNumbers[b], 2);
    }
    if (t.OwnDeclarer[b] == 4) return false;
    const TableCells own = tableCells(t.OwnDeclarer[b], t.OwnContract[b], t.OwnTricks[b],
                                      t.OwnNsScore[b], userEastWest(), outputLanguage());
    row[3] = own.contract;
    row[4] = own.declarer;
    row[5] = own.made;
    row[6] = own.down;
    row[7] = own.score;
    return true;
}

// Writes a table's five cells from column first, in the layout that columns 3-7 use for the own
// table.
void putTableCells(std::vector<std::string>& row, std::size_t first, const TableCells& cells) {
    row[first] = cells.contract;
    row[first + 1] = cells.declarer;
    row[first + 2] = cells.made;
    row[first + 3] = cells.down;
    row[first + 4] = cells.score;
}

}  // namespace detail

namespace {

using detail::outputLanguage;
using detail::userEastWest;

bool pairsSession() {
    return Glob.PairsTournament != 0;
}

bool recordedSession() {
    return Glob.ReviewHandRecords != 0 || Glob.FollowHandRecords != 0;
}

std::string modeName(int kind) {
    return std::string(state::SessionKindLongNames[static_cast<std::size_t>(kind)]);
}

// Column 9: the board's match points or IMPs from the user's side.
std::string pairsResultCell(int r) {
    const int tables = Glob.TravelTables;
    if (Glob.PairsMethod == state::pairs_method::MatchPoints) {
        // Match points are stored North-South in tenths, and East-West gets the rest of 10 per
        // other table. With 9 tables and a stored 45, East-West gets 35, shown as "   3.5". A
        // whole 30 shows "   3" with two spaces in place of the decimal.
        const int v = userEastWest() ? (tables - 1) * 10 - r : r;
        return rightAligned(v / 10, 4) + (v % 10 != 0 ? "." + std::to_string(v % 10) : "  ");
    }
    const int s = userEastWest() ? -r : r;
    // Per comparison applies only to pairs IMPs with PairsScoring 1 and more than one table.
    // Butler and the summed form print the whole number.
    if (Glob.PairsMethod == state::pairs_method::Imps && state::Config.PairsScoring == 1 &&
        tables > 1) {
        return FormatTwoDecimals(6, static_cast<double>(s) / (tables - 1));
    }
    return rightAligned(s, 6);
}

// An IMP value of the totals: the integer, or per comparison with PairsScoring 1.
std::string impValue(int value) {
    const int tables = Glob.TravelTables;
    std::string text = std::to_string(value);
    if (state::Config.PairsScoring == 1 && tables > 1) {
        text = FormatTwoDecimals(7, static_cast<double>(value) / (tables - 1));
        // The two-decimal text is trimmed so the plus sign sits next to the number.
        text.erase(0, text.find_first_not_of(' '));
    }
    return (value > 0 ? "+" : "") + text;
}

double percentOf(int value, int average) {
    // average is half a top, so 2*average is the top: 60 against an average of 40 gives 75%. A
    // zero average gives 0 instead of dividing.
    return average != 0 ? value * 100.0 / (2.0 * average) : 0.0;
}

// LabelTotal and LabelRank, shown in pairs sessions from the second played board on.
void fillTotals(PrivateScoreSheet& sheet) {
    const state::PairsTotals& p = state::PairsRunning;
    // Totals appear only in pairs sessions, from the second played board on.
    if (!pairsSession() || p.PairsPlayedCount < 2) return;
    switch (Glob.PairsMethod) {
        case 0:
            if (state::Config.PairsScoring == 1) {
                sheet.total =
                    "Total " + FormatTwoDecimals(6, percentOf(p.PairsTotal, p.PairsAverage)) +
                    "%  (Avg. 50%  Top" +
                    FormatTwoDecimals(6, percentOf(Glob.DatumTable[0], p.PairsFullAverage)) + "%)";
            } else {
                sheet.total = "Total  " + tenthsText(p.PairsTotal) + " MPs  (Avg. " +
                              tenthsText(p.PairsAverage) + "  Top " +
                              tenthsText(p.PairsLeaderPace) + ")";
            }
            break;
        case 1:
            sheet.total = "Total  " + impValue(p.PairsTotal) + " IMPs  (Avg. 0  Top " +
                          impValue(p.PairsLeaderPace) + ")";
            break;
        default:
            // Butler prints the plain IMP total, with no average or top.
            sheet.total = "Total  " + std::string(p.PairsTotal > 0 ? "+" : "") +
                          std::to_string(p.PairsTotal) + " IMPs";
            break;
    }
    // There is no ranking for Butler or for an empty field. The pair count adds one for the user's
    // pair to FieldTotalCount.
    if (Glob.PairsMethod == state::pairs_method::Butler || Glob.FieldTotalCount <= 0) return;
    // The ranking says Current until the number of played boards reaches BoardCount.
    sheet.rank = std::string(p.PairsPlayedCount < Glob.BoardCount ? "Current Ranking  "
                                                                  : "Final Ranking  ") +
                 std::to_string(p.PairsRank) + " / " + std::to_string(Glob.FieldTotalCount + 1) +
                 " pairs";
}

void fillModeLabels(PrivateScoreSheet& sheet) {
    if (Glob.ReviewHandRecords != 0) {
        sheet.mode = modeName(state::kReviewHandRecordsKind);
    } else if (Glob.FollowHandRecords != 0) {
        sheet.mode = modeName(state::kFollowHandRecordsKind);
    } else if (pairsSession()) {
        const int kinds[] = {state::kPairsMatchPointKind, state::kPairsImpKind,
                             state::kPairsButlerKind};
        // PairsMethod is clamped so any value picks one of the three pairs kinds.
        sheet.mode = modeName(kinds[std::clamp(Glob.PairsMethod, 0, 2)]);
        sheet.showMatchPoints = Glob.PairsMethod == state::pairs_method::MatchPoints;
        sheet.showImps = Glob.PairsMethod != state::pairs_method::MatchPoints;
    } else {
        sheet.mode = modeName(state::kPracticeKind);
    }
}

SheetText privateScoreText(const PrivateScoreSheet& sheet) {
    const bool pairs = pairsSession();
    const bool matchPoints = pairs && Glob.PairsMethod == state::pairs_method::MatchPoints;
    std::string head1 = "       Bd.  Con-           Score";
    std::string head2 = " Vul.  No.  tract By  M D  " + sheet.side;
    if (matchPoints) {
        head1 += "  Match ";
        head2 += "  Points";
    } else if (pairs) {
        head2 += "    IMPs";
    }
    std::vector<std::string> rows;
    for (const std::vector<std::string>& c : sheet.grid) {
        // Slots beyond BoardCount have an empty vulnerability cell and are left out. Columns 2 and
        // 8 are never printed.
        if (c[0].empty()) continue;
        std::string line =
            " " + c[0] + " " + c[1] + "  " + c[3] + "  " + c[4] + "  " + c[5] + c[6] + "  " + c[7];
        // Column 9 is added only in pairs sessions, which widens the sheet from 34 to 41.
        if (pairs) line += "  " + c[9];
        rows.push_back(line);
    }
    std::vector<std::string> totals;
    if (sheet.total) totals.push_back(" " + *sheet.total);
    if (sheet.rank) totals.push_back(" " + *sheet.rank);
    return standardSheetText(sheet.caption, {head1, head2}, rows, pairs ? 41 : 34, totals);
}

}  // namespace

PrivateScoreSheet buildPrivateScore() {
    // PairsRunning is recomputed first, because fillTotals reads it.
    state::PairsRunningTotals();
    PrivateScoreSheet sheet;
    sheet.grid = emptyGrid(kBoardRows, 10);
    for (int slot = 1; slot <= kBoardRows; ++slot) {
        std::vector<std::string>& row = sheet.grid[static_cast<std::size_t>(slot - 1)];
        // Column 9 is filled only for played boards in pairs sessions, from the slot's stored
        // North-South value.
        if (!detail::ownRowCells(slot, row) || !pairsSession()) continue;
        row[9] = pairsResultCell(
            Glob.BoardScoreTable.BoardResultValue[static_cast<std::size_t>(slot - 1)]);
    }
    fillTotals(sheet);
    sheet.side = sideLabel(userEastWest(), outputLanguage());
    sheet.caption = recordedSession() ? "Recorded Score" : "Private Score";
    sheet.title = recordedSession() ? "RECORDED SCORE" : "PRIVATE SCORE";
    fillModeLabels(sheet);
    sheet.text = privateScoreText(sheet);
    return sheet;
}

}  // namespace quorvel::scoring
