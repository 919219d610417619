// The field of a generated tournament: each table's result on a board turned into the
// traveling result lines of a pairs tournament file (grouped by score, best North-South
// score first, with their match points, cross-IMPs or Butler IMPs) and the field pairs'
// session totals; and the text of those lines in the results-log columns.
#pragma once

#include <string>
#include <vector>

namespace quorvel::tools {

struct TableResult {
    std::string contract;  // ContractText, "P.O." passed out
    int declarer = 5;      // 0-3, 5 passed out
    int tricks = 0;        // over six when made, minus the undertricks
    int nsScore = 0;
};

struct FieldLine {
    TableResult result;
    int tables = 1;  // tables with this score
    int points = 0;  // North-South: match points in tenths, or IMPs
};

// Scoring: 0 match points, 1 cross-IMPs, 2 Butler IMPs against `datum`.
std::vector<FieldLine> travelLines(const std::vector<TableResult>& tables, int scoring, int datum);

// The Butler datum: the mean North-South score without the best and the worst (with five
// tables or more), to the nearest ten.
int butlerDatum(const std::vector<TableResult>& tables);

// The points of each table (in table order) on one board, from North-South's side.
std::vector<int> tablePoints(const std::vector<TableResult>& tables, int scoring, int datum);

// A result line: column 8 blank or `mark`, the fields in the log's tab columns.
std::string resultLineText(const TableResult& r, const std::string& result, int tables,
                           const std::string& mark = "");

// Match points in tenths as a decimal: "12.5", "7".
std::string tenthsText(int tenths);

}  // namespace quorvel::tools
