// The Traveling Score of the current board of a pairs session (the field's results with
// the user's own among them) and the pairs Original Score (the field's results alone),
// and their common text: the board's deal diagram at the left, the result rows beside it.
#pragma once

#include <optional>
#include <string>

#include "scoring/sheet_text.h"

namespace quorvel::scoring {

inline constexpr int kTravelingRows = 100;  // TravelingRowLimit

// TFormScT1 and TFormScO2: 8 columns (contract, declarer, made, down, score, spacer,
// match points or IMPs, tables or " You").
struct TravelingSheet {
    SheetGrid grid;
    int ownRow = 0;  // 1-based row of the own result (OwnTravelingRow); 0 on TFormScO2
    int firstVisibleRow = 1;
    std::string boardLine;             // Label3
    std::string pairs;                 // LabelTotal
    std::string side;                  // SideLabel
    bool showImps = false;             // LabelIMP, else LabelMP1 and LabelMP2
    std::string mode;                  // ModeLabel
    std::optional<std::string> datum;  // DatumLabel, with Butler scoring
};

// The current board's field results and the own result (updates the pairs totals first).
TravelingSheet buildTravelingScore();
// The current board's field results only.
TravelingSheet buildOriginalScorePairs();

// The printed and saved text of a traveling grid: rows and side label as given, the board,
// its dealer, vulnerability and deal as the session holds them now.
SheetText travelingText(const SheetGrid& grid, const std::string& side, std::string title);

}  // namespace quorvel::scoring
