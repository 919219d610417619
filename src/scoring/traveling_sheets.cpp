/*
 * Builds the two pairs traveling sheets of a board from the session globals, and turns a sheet
 * grid into printable text. Both builders first run the pairs running totals. They share
 * fillLabels for the heading texts and fillRow/fillFieldRow to write each 8-column row from a
 * Result, turning North-South values to the user's side when the user sits East-West.
 * buildTravelingScore merges the own result into the field's stored results at its score position,
 * while buildOriginalScorePairs lists the field alone; both reverse the row order for an East-West
 * user. travelingText reads the current board's deal, puts the grid's first 13 rows beside a
 * 13-line diagram and lists the rest below it.
 */
#include "scoring/traveling_sheets.h"

#include <algorithm>

#include "records/hand_record_writer.h"
#include "records/symbol_language.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"

namespace quorvel::scoring {

namespace {

// Column 5 is never written here, so it keeps whatever emptyGrid put there; travelingText leaves
// it out too.
constexpr int kColumns = 8;
// Seat indices into DealtHands and seatNames; userEastWest relies on East and West being 2 and 3,
// so seats 0 and 1 give false and 2 and 3 give true.
constexpr int kNorth = 0, kSouth = 1, kEast = 2, kWest = 3;

bool userEastWest() {
    return Glob.YourSeat / 2 != 0;
}

int language() {
    return state::Config.OutputLanguage;
}

const records::SymbolWords& words() {
    return records::SymbolLanguage(language());
}

std::size_t currentSlot() {
    // Board numbers are 1-based and clamped first, so board 0 reads slot 0 and anything past
    // kMaxBoards reads the last slot.
    return static_cast<std::size_t>(std::clamp(Glob.BoardNumber, 1, state::kMaxBoards) - 1);
}

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

// One result of the board, the own or a field result.
struct Result {
    std::string contract;
    // 4 marks a field result that was not played; fillRow then shows only its stored contract.
    int declarer = 4;
    int tricks = 0;
    int nsScore = 0;
    int points = 0;  // North-South match points in tenths, or IMPs
};

// Column 6: the result's match points or IMPs from the user's side.
std::string pointsCell(int v) {
    const int tables = Glob.TravelTables;
    if (Glob.PairsMethod == state::pairs_method::MatchPoints) {
        // East-West match points are the complement of North-South's out of tables-1 tops: with 5
        // tables and v = 23 (2.3), EW gets 40 - 23 = 17. That shows as the integer part in 4
        // places, then ".7"; a whole number gets two spaces instead, so the column stays aligned.
        const int w = userEastWest() ? 10 * (tables - 1) - v : v;
        return rightAligned(w / 10, 4) + (w % 10 != 0 ? "." + std::to_string(w % 10) : "  ");
    }
    const int w = userEastWest() ? -v : v;
    // With IMP scoring and PairsScoring 1, the IMP total is averaged over the tables-1
    // comparisons: w = 12 at 5 tables gives 3.00, and the tables > 1 test keeps the division off
    // zero. Other methods and settings print the integer in 6 places.
    if (Glob.PairsMethod == state::pairs_method::Imps && state::Config.PairsScoring == 1 &&
        tables > 1) {
        return FormatTwoDecimals(6, static_cast<double>(w) / (tables - 1));
    }
    return rightAligned(w, 6);
}

void fillRow(std::vector<std::string>& row, const Result& r, const std::string& tables) {
    if (r.declarer == 4) {
        // A field result "not played": its stored contract, nothing else to show.
        row[0] = " " + records::padded(r.contract.substr(0, 4), 4);
        row[1] = " ";
        row[2] = row[3] = "  ";
        row[4] = blanks(5);
    } else {
        const TableCells cells =
            tableCells(r.declarer, r.contract, r.tricks, r.nsScore, userEastWest(), language());
        row[0] = cells.contract;
        row[1] = cells.declarer;
        row[2] = cells.made;
        row[3] = cells.down;
        row[4] = cells.score;
    }
    // Points and the last column are written for played and unplayed results alike.
    row[6] = pointsCell(r.points);
    row[7] = tables;
}

Result fieldResult(int record) {
    const state::pscoretype& p = Glob.TravelingResults[static_cast<std::size_t>(record - 1)];
    // Records are 1-based. The brace list follows Result's member order: rcnt, rdecls, rmd, rpts
    // and rmpts become contract, declarer, tricks, nsScore and points.
    return {p.rcnt, p.rdecls, p.rmd, p.rpts, p.rmpts};
}

void fillFieldRow(SheetGrid& grid, int row, int record) {
    const int tie = Glob.TravelingResults[static_cast<std::size_t>(record - 1)].rtie;
    // The last column carries the record's rtie count, right-aligned in 4.
    fillRow(grid[static_cast<std::size_t>(row - 1)], fieldResult(record), rightAligned(tie, 4));
}

int fieldCount() {
    // At most kTravelingRows - 1 field rows, which leaves one grid row for the own result in
    // buildTravelingScore.
    return std::clamp(Glob.TravelResultCount, 0, kTravelingRows - 1);
}

std::string pairText() {
    return userEastWest() ? words().eastWestWord : words().northSouthWord;
}

int userDatum() {
    const int datum = Glob.DatumTable[currentSlot()];
    // The datum is stored from North-South and negated for an East-West user.
    return userEastWest() ? -datum : datum;
}

// Labels shared by both sheets.
void fillLabels(TravelingSheet& s) {
    const std::size_t b = currentSlot();
    const state::BoardScores& t = Glob.BoardScoreTable;
    s.boardLine = "Board No. " + rightAligned(t.BoardNumbers[b], 2) + blanks(4) +
                  words().vulnerabilityWords[static_cast<std::size_t>(t.BoardVulnerability[b] & 3)];
    s.side = sideLabel(userEastWest(), language());
    s.showImps = Glob.PairsMethod != state::pairs_method::MatchPoints;
    const int kinds[] = {state::kPairsMatchPointKind, state::kPairsImpKind,
                         state::kPairsButlerKind};
    s.mode = std::string(state::SessionKindLongNames[static_cast<std::size_t>(
        kinds[std::clamp(Glob.PairsMethod, 0, 2)])]);
    if (Glob.PairsMethod == state::pairs_method::Butler) {
        s.datum = "Datum   " + pairText() + ":" + rightAligned(userDatum(), 6);
    }
}

}  // namespace

TravelingSheet buildTravelingScore() {
    // The pairs totals are brought up to date before any result is read.
    state::PairsRunningTotals();
    TravelingSheet s;
    s.grid = emptyGrid(kTravelingRows, kColumns);
    fillLabels(s);
    const std::string pairs = std::to_string(Glob.FieldTotalCount + 1);
    // Counts the user's pair: FieldTotalCount 8 gives " 9 pairs", a single digit getting a leading
    // space.
    s.pairs = (pairs.size() < 2 ? " " : "") + pairs + " pairs";

    // The own row among the field in North-South order: above the first lower score,
    // below an equal score with the same contract.
    const std::size_t b = currentSlot();
    const state::BoardScores& t = Glob.BoardScoreTable;
    const Result own{t.OwnContract[b], t.OwnDeclarer[b], t.OwnTricks[b], t.OwnNsScore[b],
                     t.BoardResultValue[b]};
    const int n = fieldCount();
    // Default position: after every field result.
    int p = n + 1;
    // With field 420, 170, -50 and an own 170 in record 2's contract, record 2 ends the loop with
    // p = 3; an own 100 stops at -50, also p = 3. An equal score in another contract does not stop
    // the loop.
    for (int i = 1; i <= n; ++i) {
        const Result r = fieldResult(i);
        if (r.nsScore < own.nsScore) {
            p = i;
            break;
        }
        if (r.nsScore == own.nsScore && r.contract == own.contract) {
            p = i + 1;
            break;
        }
    }
    const bool eastWest = userEastWest();
    // For East-West the whole list is shown reversed, so the own position is mirrored: n = 3, p =
    // 3 becomes 3 - 3 + 2 = 2.
    if (eastWest) p = n - p + 2;
    for (int r = 1; r <= n + 1; ++r) {
        if (r == p) {
            fillRow(s.grid[static_cast<std::size_t>(r - 1)], own, " You");
        } else {
            // Rows after the own row read one record back; for East-West, k is mirrored to n - k +
            // 1, so with n = 3 and p = 2, rows 1, 3 and 4 show records 3, 2 and 1.
            const int k = r < p ? r : r - 1;
            fillFieldRow(s.grid, r, eastWest ? n - k + 1 : k);
        }
    }
    s.ownRow = p;
    // The own row is in view from row 1 as long as it is within the first 14; beyond that it
    // becomes the tenth visible row, e.g. p = 20 starts at row 11.
    s.firstVisibleRow = p <= 14 ? 1 : p - 9;
    return s;
}

TravelingSheet buildOriginalScorePairs() {
    state::PairsRunningTotals();
    TravelingSheet s;
    s.grid = emptyGrid(kTravelingRows, kColumns);
    fillLabels(s);
    // Unlike the Traveling Score, the count has no +1 and no padding, and ownRow stays 0.
    s.pairs = std::to_string(Glob.FieldTotalCount) + " pairs";
    const int n = fieldCount();
    // The same East-West reversal as buildTravelingScore, with no own row to insert.
    for (int r = 1; r <= n; ++r) fillFieldRow(s.grid, r, userEastWest() ? n + 1 - r : r);
    return s;
}

SheetText travelingText(const SheetGrid& grid, const std::string& side, std::string title) {
    const std::size_t b = currentSlot();
    const records::SymbolWords& w = words();
    auto seatName = [&](int seat) { return w.seatNames[static_cast<std::size_t>(seat)]; };
    auto suit = [&](int s) { return std::string(w.strainTexts[static_cast<std::size_t>(s)]); };
    auto hand = [&](int seat, int s) {
        const std::string text =
            Glob.DealtHands[static_cast<std::size_t>(seat)][static_cast<std::size_t>(s)].str();
        // Holdings are converted to the output language and padded to 14 so the East column and
        // the score rows line up.
        return records::padded(records::holdingInLanguage(text, w), 14);
    };
    auto scoreLine = [&](int row) -> std::string {
        // Rows past the grid or never filled (empty contract cell) give an empty string, leaving
        // nothing beside that diagram line.
        if (row > static_cast<int>(grid.size())) return {};
        const std::vector<std::string>& c = grid[static_cast<std::size_t>(row - 1)];
        if (c[0].empty()) return {};
        // Column 5 is skipped, and made and down are joined without a gap.
        return c[0] + "  " + c[1] + "  " + c[2] + c[3] + "  " + c[4] + "  " + c[6] + "  " + c[7];
    };
    const bool matchPoints = Glob.PairsMethod == state::pairs_method::MatchPoints;

    std::vector<std::string> diagram;  // the 13 lines beside rows 1 to 13
    // North's strain 3 is not among these; it goes on the heading line pushed before the diagram
    // lines.
    for (int s : {2, 1, 0}) diagram.push_back(blanks(16) + suit(s) + hand(kNorth, s) + blanks(11));
    diagram.push_back(blanks(7) + seatName(kWest) + blanks(17) + seatName(kEast) + blanks(9));
    for (int s : {3, 2, 1, 0}) {
        diagram.push_back(blanks(5) + suit(s) + hand(kWest, s) + blanks(6) + suit(s) +
                          hand(kEast, s));
    }
    diagram.push_back(blanks(18) + seatName(kSouth) + blanks(20));
    // 3 + 1 + 4 + 1 + 4 = 13 lines in all.
    for (int s : {3, 2, 1, 0})
        diagram.push_back(blanks(16) + suit(s) + hand(kSouth, s) + blanks(11));

    SheetText text;
    text.title = std::move(title);
    std::vector<SheetLine>& body = text.body;
    body.push_back({"", 80, false, true});
    body.push_back({"", 0, true, false});
    // The vulnerability is not on this line; it goes on the one after the dealer.
    std::string boardLine = " Board No." + rightAligned(Glob.BoardScoreTable.BoardNumbers[b], 2);
    if (Glob.PairsMethod == state::pairs_method::Butler) {
        boardLine += "      Datum   " + pairText() + ":" + rightAligned(userDatum(), 6);
    }
    body.push_back({boardLine});
    // "Con-"/"tract" and the Score and Points headings are split across this line and the next.
    body.push_back({" Dealer " + seatName(Glob.Dealer & 3) + blanks(30) + " Con-           Score" +
                    (matchPoints ? "  Match " : "")});
    body.push_back({" " +
                    w.vulnerabilityWords[static_cast<std::size_t>(
                        Glob.BoardScoreTable.BoardVulnerability[b] & 3)] +
                    "  " + seatName(kNorth) + blanks(20) + " tract By  M D  " + side +
                    (matchPoints ? "  Points   Tie" : "    IMPs   Tie")});
    body.push_back({blanks(16) + suit(3) + hand(kNorth, 3) + blanks(11), 36});
    for (int row = 1; row <= static_cast<int>(diagram.size()); ++row) {
        body.push_back({diagram[static_cast<std::size_t>(row - 1)] + scoreLine(row)});
    }
    // Rows from 14 on go below the diagram, indented by 43 to sit under the score column; empty
    // rows are dropped.
    for (int row = 14; row <= static_cast<int>(grid.size()); ++row) {
        const std::string line = scoreLine(row);
        if (!line.empty()) body.push_back({blanks(43) + line});
    }
    body.push_back({blanks(43), 36, false, true});
    body.push_back({"", 0, true, false});
    body.push_back({"", 0, true, false});
    return text;
}

}  // namespace quorvel::scoring
