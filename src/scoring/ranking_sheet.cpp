/*
 * Builds the Ranking Sheet grid and its labels from the pairs running totals and the field totals
 * in DatumTable, and turns a built sheet into text. buildRankingSheet refreshes PairsRunning,
 * fills the field's places five to a row with the user's pair inserted by projected total, then
 * lets fillLabels write rank, total, estimate and mode from the same totals. rankingText reads
 * only the finished sheet, and it takes the total text from the caller because keepTotal leaves
 * LabelTotal's earlier text on screen.
 */
#include "scoring/ranking_sheet.h"

#include <algorithm>

#include "records/deal_set.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "state/seat_routines.h"
#include "state/text_routines.h"

namespace quorvel::scoring {

namespace {

constexpr int kPlacesPerRow = 5;

// At most 799 field pairs, which is 160 rows of 5 less the one cell kept for the user's pair; a
// negative count gives 0.
int fieldPairs() {
    return std::clamp(Glob.FieldTotalCount, 0, kRankingRows * kPlacesPerRow - 1);
}

int fieldTotal(int place) {
    return Glob.DatumTable[static_cast<std::size_t>(place - 1)];
}

// Percent of twice the average, so the average itself reads 50%: value 60 with average 50 gives
// 60.0. A zero average gives 0 instead of dividing.
double percentOf(int value, int average) {
    return average != 0 ? value * 100.0 / (2.0 * average) : 0.0;
}

// A match-point total in tenths: whole points right-aligned in 5, ".d" when not whole.
std::string matchPointCell(int tenths) {
    return rightAligned(tenths / 10, 5) +
           (tenths % 10 != 0 ? "." + std::to_string(tenths % 10) : "");
}

// An IMP total: the integer, or per comparison (kind 7) with PairsScoring 1.
std::string impValue(int value) {
    const int tables = Glob.TravelTables;
    // Per comparison the total is divided by tables - 1. For example 25 over 6 tables gives "5.00"
    // once the blanks of the 4-wide whole part are stripped. With one table or fewer the plain
    // integer is used.
    if (state::Config.PairsScoring == 1 && tables > 1) {
        std::string text = FormatTwoDecimals(7, static_cast<double>(value) / (tables - 1));
        return text.erase(0, text.find_first_not_of(' '));
    }
    return std::to_string(value);
}

std::string fieldCell(int v) {
    const state::PairsTotals& p = state::PairsRunning;
    const bool perCent = state::Config.PairsScoring == 1;
    // Match points show as a percent of PairsFullAverage when PairsScoring is 1, else in tenths.
    // Per-comparison IMPs keep their padding so the grid lines up. Every other case is the integer
    // right-aligned in 7.
    if (Glob.PairsMethod == state::pairs_method::MatchPoints) {
        return perCent ? FormatTwoDecimals(7, percentOf(v, p.PairsFullAverage)) : matchPointCell(v);
    }
    if (Glob.PairsMethod == state::pairs_method::Imps && perCent && Glob.TravelTables > 1) {
        return FormatTwoDecimals(7, static_cast<double>(v) / (Glob.TravelTables - 1));
    }
    return rightAligned(v, 7);
}

std::string userCellText() {
    const state::PairsTotals& p = state::PairsRunning;
    // With match-point percentages the user's cell shows the percent earned so far (PairsTotal
    // over PairsAverage), not the projected total that decided its place.
    if (Glob.PairsMethod == state::pairs_method::MatchPoints && state::Config.PairsScoring == 1) {
        return FormatTwoDecimals(7, percentOf(p.PairsTotal, p.PairsAverage));
    }
    return fieldCell(p.PairsProjectedTotal);
}

void fillLabels(RankingSheet& s, bool played, bool final) {
    const state::PairsTotals& p = state::PairsRunning;
    const int method = Glob.PairsMethod;
    const bool perCent = state::Config.PairsScoring == 1;
    if (method == state::pairs_method::MatchPoints)
        s.mode = std::string(state::SessionKindLongNames[state::kPairsMatchPointKind]);
    if (method == state::pairs_method::Imps)
        s.mode = std::string(state::SessionKindLongNames[state::kPairsImpKind]);
    // Before any board is played, total and estimate stay nullopt, which hides them.
    if (!played) {
        s.rank = "Original Ranking";
        return;
    }
    s.rank = std::string(final ? "Final Ranking    " : "Current Ranking    ") +
             std::to_string(p.PairsRank) + " / " +
             state::CountedNoun(fieldPairs() + 1, "pair", "pairs");
    const std::string boards =
        "  (" + state::CountedNoun(p.PairsPlayedCount, "board", "boards") + ")";
    // The total is tenths of MPs, a percent of PairsAverage, or IMPs with "+" before a positive
    // value. Any other method sets keepTotal instead.
    if (method == state::pairs_method::MatchPoints && !perCent) {
        s.total = std::string(final ? "Your Final Total :  " : "Your Current Total :     ") +
                  tenthsText(p.PairsTotal) + " MPs" + boards;
    } else if (method == state::pairs_method::MatchPoints) {
        s.total = std::string(final ? "Your Final Score :  " : "Your Current Score :     ") +
                  FormatTwoDecimals(6, percentOf(p.PairsTotal, p.PairsAverage)) + "%" + boards;
    } else if (method == state::pairs_method::Imps) {
        s.total = std::string(final ? "Your Final Total :  " : "Your Current Total :  ") +
                  (p.PairsTotal >= 1 ? "+" : "") + impValue(p.PairsTotal) + " IMPs" + boards;
    } else {
        s.keepTotal = true;
    }
    // A final sheet's estimate names only the average. Before that it projects the final total,
    // except with percentages, where it shows only the 50% average.
    if (final) {
        s.estimate =
            "Average :  " + (method == state::pairs_method::MatchPoints
                                 ? (perCent ? std::string("50%") : tenthsText(p.PairsFullAverage))
                                 : std::string("0"));
    } else if (method == state::pairs_method::MatchPoints && perCent) {
        s.estimate = "Average :  50%";
    } else if (method == state::pairs_method::MatchPoints) {
        s.estimate = "Estimated Final Total :  " + tenthsText(p.PairsProjectedTotal) +
                     " MPs  (Avg. " + tenthsText(p.PairsFullAverage) + ")";
    } else {
        s.estimate =
            "Estimated Final Total :  " + std::string(p.PairsProjectedTotal >= 1 ? "+" : "") +
            impValue(p.PairsProjectedTotal) + " IMPs  (Avg. 0)";
    }
}

}  // namespace

std::string rankingRowCaption(int row) {
    // Row r starts at place 5r + 1: row 19 gives " 96-", and row 20 gives "101-" without the
    // padding blank.
    const int place = kPlacesPerRow * row + 1;
    return (place < 100 ? " " : "") + std::to_string(place) + "-";
}

RankingSheet buildRankingSheet() {
    state::PairsRunningTotals();
    RankingSheet s;
    s.grid = emptyGrid(kRankingRows, kPlacesPerRow + 1);
    for (int r = 0; r < kRankingRows; ++r)
        s.grid[static_cast<std::size_t>(r)][0] = rankingRowCaption(r);

    const int field = fieldPairs();
    const bool played = state::PairsRunning.PairsPlayedCount > 0;
    int user = field + 1;
    if (played && field > 0) {
        // The first field place with a strictly lower total becomes the user's, so a tie ranks the
        // field pair first. Example: field totals 120, 100, 80 and a projected 100 give user = 3.
        for (int k = 1; k <= field; ++k) {
            if (fieldTotal(k) < state::PairsRunning.PairsProjectedTotal) {
                user = k;
                break;
            }
        }
    }
    for (int i = 1; i <= field + 1; ++i) {
        if (!played && i > field) break;
        const std::size_t r = static_cast<std::size_t>((i - 1) / kPlacesPerRow);
        const std::size_t c = static_cast<std::size_t>((i - 1) % kPlacesPerRow + 1);
        if (played && i == user) {
            s.grid[r][c] = userCellText();
            s.userCell = {{static_cast<int>(r), static_cast<int>(c)}};
        } else {
            // Places after the user's shift back one field entry: in the example, place 4 shows
            // fieldTotal(3), which is 80.
            s.grid[r][c] = fieldCell(fieldTotal(i < user ? i : i - 1));
        }
    }
    if (s.userCell) {
        s.selectedRow = s.userCell->first;
        s.selectedColumn = s.userCell->second;
        // Keeps the user's row in view: rows under 14 leave the top at 0, and row 30 puts the top
        // at row 20.
        s.topRow = s.selectedRow < 14 ? 0 : s.selectedRow - 10;
    }
    fillLabels(s, played, state::PairsRunning.PairsPlayedCount >= Glob.BoardCount);
    return s;
}

SheetText rankingText(const RankingSheet& sheet, const std::optional<std::string>& total) {
    std::vector<std::string> rows;
    for (std::size_t r = 0; r < sheet.grid.size(); ++r) {
        const std::vector<std::string>& cells = sheet.grid[r];
        // Places fill in order, so once a row's first place is empty, it and all later rows hold
        // none.
        if (cells[1].empty()) continue;
        std::string line;
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const bool user = sheet.userCell && sheet.userCell->first == static_cast<int>(r) &&
                              sheet.userCell->second == static_cast<int>(c);
            // Every cell, caption included, is cut or padded to 7 and framed by two characters,
            // "<" and ">" around the user's cell. Six cells give the 54-character rule width.
            line +=
                (user ? "<" : " ") + records::padded(cells[c].substr(0, 7), 7) + (user ? ">" : " ");
        }
        rows.push_back(line);
    }
    std::vector<std::string> totals;
    if (total) totals.push_back(" " + *total);
    if (sheet.estimate) totals.push_back(" " + *sheet.estimate);
    return standardSheetText("Ranking Sheet", {" " + sheet.rank}, rows, 54, totals);
}

}  // namespace quorvel::scoring
