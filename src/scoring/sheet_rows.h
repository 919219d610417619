// Internal to the private and team sheets: the user's side, the output language, and the
// columns of the user's own table (vulnerability, board number, contract ... score).
#pragma once

#include <string>
#include <vector>

#include "scoring/sheet_text.h"

namespace quorvel::scoring::detail {

bool userEastWest();
int outputLanguage();

// Fills columns 0 and 1 (for a slot of the session) and 3 to 7 of board slot `slot`
// (1-32) from the own table; false when the own table has not played the board.
bool ownRowCells(int slot, std::vector<std::string>& row);

// A table's five cells into columns first .. first + 4.
void putTableCells(std::vector<std::string>& row, std::size_t first, const TableCells& cells);

}  // namespace quorvel::scoring::detail
