// The Print Hands layout: up to three deals side by side, each in a cell of 34 columns
// (board number and dealer, vulnerability, and the four hands around the table), the
// cells of the first and second board closed by "|" in column 35. The main program's
// Print Hands and the hand editor print their boards with it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "records/deal_set.h"

namespace quorvel::records {

struct PrintedBoard {
    int number = 0;
    int dealer = 0;  // 0-3; 4 when the file gave none (printed as blanks)
    int vulnerability = 0;
    DealMasks deal{};
};

// The 17 lines of one row of boards (without indent), in the output language's words,
// the ten written as `tenForm` says (2 "10", else "T"). A missing second or third board
// leaves its cell out.
std::vector<std::string> printedBoardLines(const PrintedBoard& first,
                                           const std::optional<PrintedBoard>& second,
                                           const std::optional<PrintedBoard>& third,
                                           int outputLanguage, int tenForm);

}  // namespace quorvel::records
