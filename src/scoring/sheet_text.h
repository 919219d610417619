// What the score sheets share: the fixed-width cell texts of a table's result, the side
// label, the number formats, and the text a sheet saves to a list file or prints. Cell and
// line texts are Windows-1252, one byte a column, as the saved files hold them; the
// sheet windows decode them for the screen.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quorvel::scoring {

// A sheet's grid: [row][column] cell texts.
using SheetGrid = std::vector<std::vector<std::string>>;
SheetGrid emptyGrid(int rows, int columns);

// One line of a sheet's text after the header block.
struct SheetLine {
    std::string text;     // without the print indent
    int rule = 0;         // printed: that many struck-out blanks after the text
    bool saved = true;    // a line of the saved list file (a rule line saves as its text)
    bool printed = true;  // a line of the printed sheet
};

struct SheetText {
    std::string title;  // "Private Score": the printed heading and the saved "<Private Score>"
    std::vector<SheetLine> body;
};

// The common skeleton: the printed 80-blank rule and an empty line after the header, the
// head lines, the rows between two rules of `ruleWidth` (empty lines when saved), the
// total lines, and two empty lines that only the saved file gets.
SheetText standardSheetText(std::string title, const std::vector<std::string>& headLines,
                            const std::vector<std::string>& rows, int ruleWidth,
                            const std::vector<std::string>& totals);

// The list file's text: "<title>", the session's header block, the saved lines; CR LF.
std::string savedSheetText(const SheetText& sheet);

// Number formats. Right-aligned: the decimal text with "-" when negative, blanks before it
// up to `width`.
std::string rightAligned(int value, std::size_t width);
// x moved 1e-10 away from zero and cut (not rounded) at the hundredths, "-" before a
// negative whole part, the whole part (with its sign) padded to 3 (kind 6) or 4 (kind 7).
std::string FormatTwoDecimals(int kind, double x);
// Tenths of a match point: the whole points, then "." and the tenth when it is not 0.
std::string tenthsText(int tenths);

// The five cells of one table's result on the user's sheet: contract display text (a
// short one moved one place right), declarer letter, tricks made, undertricks and score
// from the user's side. Declarer 5 is passed out; 4 (no result) gives blanks.
struct TableCells {
    std::string contract, declarer, made, down, score;
};
TableCells tableCells(int declarer, std::string_view contract, int tricks, int nsScore,
                      bool userEastWest, int outputLanguage);

// "P.O. " as " P.O.", "4S   " as " 4S  ": a display text of 5 whose last is blank moves right.
std::string contractCell(std::string_view contract, int outputLanguage);

// Two blanks and the first and second letters of the user's side word joined by "-".
std::string sideLabel(bool userEastWest, int outputLanguage);

// The short vulnerability name of the output language, 5 characters.
std::string vulnerabilityCell(int vulnerability, int outputLanguage);

}  // namespace quorvel::scoring
