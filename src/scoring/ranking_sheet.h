// The Ranking Sheet of a pairs tournament: the field pairs' final totals, best first, five
// places to a row, with the user's pair placed where its projected total would finish.
#pragma once

#include <optional>
#include <string>

#include "scoring/sheet_text.h"

namespace quorvel::scoring {

inline constexpr int kRankingRows = 160;

// TFormScR1: 6 columns, column 0 the fixed row captions (" 1-", " 6-" ... "796-").
struct RankingSheet {
    SheetGrid grid;
    std::optional<std::pair<int, int>> userCell;  // row, column (from 0) once a board is played
    int selectedRow = 0, selectedColumn = 1;
    int topRow = 0;
    std::string rank;                     // LabelRank
    std::optional<std::string> total;     // LabelTotal: nullopt hides it
    bool keepTotal = false;               // Butler: LabelTotal keeps its previous text
    std::optional<std::string> estimate;  // LabelEstimate
    std::optional<std::string> mode;      // ModeLabel; nullopt leaves it
};

// The fixed caption of row r (0-159): the first place of its five and "-".
std::string rankingRowCaption(int row);

// Updates the pairs running totals first.
RankingSheet buildRankingSheet();

// Printed and saved text; `total` is the text LabelTotal shows.
SheetText rankingText(const RankingSheet& sheet, const std::optional<std::string>& total);

}  // namespace quorvel::scoring
