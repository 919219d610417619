/*
 * Builds the fixed-width texts the score sheets share: result cells, number formats and a sheet's
 * line list. standardSheetText marks each body line as saved, printed or both, and savedSheetText
 * then writes the saved ones after the title and the header block.
 */
#include "scoring/sheet_text.h"

#include <cstdlib>

#include "records/sheet_header.h"
#include "records/symbol_language.h"

namespace quorvel::scoring {

namespace {

constexpr const char* kEol = "\r\n";

}  // namespace

SheetGrid emptyGrid(int rows, int columns) {
    // Every cell starts empty, and the sheets test an empty cell to skip unfilled rows.
    return SheetGrid(static_cast<std::size_t>(rows),
                     std::vector<std::string>(static_cast<std::size_t>(columns)));
}

SheetText standardSheetText(std::string title, const std::vector<std::string>& headLines,
                            const std::vector<std::string>& rows, int ruleWidth,
                            const std::vector<std::string>& totals) {
    SheetText sheet;
    sheet.title = std::move(title);
    std::vector<SheetLine>& body = sheet.body;
    body.push_back({"", 80, false, true});
    body.push_back({""});
    for (const std::string& line : headLines) body.push_back({line});
    body.push_back({"", ruleWidth});
    for (const std::string& line : rows) body.push_back({line});
    body.push_back({"", ruleWidth});
    for (const std::string& line : totals) body.push_back({line});
    body.push_back({"", 0, true, false});
    body.push_back({"", 0, true, false});
    return sheet;
}

std::string savedSheetText(const SheetText& sheet) {
    std::string out = "<" + sheet.title + ">" + kEol;
    records::WriteSheetHeader(out, "");
    for (const SheetLine& line : sheet.body) {
        // Printed-only lines such as the leading 80 rule are left out, and the other rule lines
        // are written as their empty text.
        if (line.saved) out += line.text + kEol;
    }
    return out;
}

std::string rightAligned(int value, std::size_t width) {
    std::string text = std::to_string(value);
    // Wider text is kept whole: 12345 at width 3 stays "12345".
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string FormatTwoDecimals(int kind, double x) {
    // The nudge stops a value stored just under a hundredth, such as 0.29, from being cut to 0.28.
    // With kind 7, 12.345 gives 1234 hundredths and "  12.34", and -0.5 gives "  -0.50", with the
    // sign written by hand because the whole part is 0.
    x += x < 0 ? -1e-10 : 1e-10;
    const long long hundredths = static_cast<long long>(x * 100.0);
    const long long cents = std::llabs(hundredths) % 100;
    std::string whole = (hundredths < 0 ? "-" : "") + std::to_string(std::llabs(hundredths) / 100);
    const std::size_t width = kind == 7 ? 4 : 3;
    if (whole.size() < width) whole.insert(0, width - whole.size(), ' ');
    return whole + "." + (cents < 10 ? "0" : "") + std::to_string(cents);
}

std::string tenthsText(int tenths) {
    std::string text = std::to_string(tenths / 10);
    // Integer division loses the sign of -1 to -9 tenths, so it is put back: -5 gives "-0.5", and
    // -25 gives "-2.5".
    if (tenths < 0 && tenths > -10) text = "-0";
    if (tenths % 10 != 0) text += "." + std::to_string(std::abs(tenths % 10));
    return text;
}

std::string contractCell(std::string_view contract, int outputLanguage) {
    std::string text = records::FormatContractText(contract, outputLanguage);
    // A display text "4S" becomes "4S   " and then " 4S  ". A text of five or more is cut to five
    // and, with a non-blank fifth character, stays as it is.
    text.resize(5, ' ');
    if (text[4] == ' ') text = " " + text.substr(0, 4);
    return text;
}

TableCells tableCells(int declarer, std::string_view contract, int tricks, int nsScore,
                      bool userEastWest, int outputLanguage) {
    if (declarer == 4) return {"     ", " ", "  ", "  ", "     "};
    TableCells cells;
    cells.contract = contractCell(contract, outputLanguage);
    if (declarer == 5) {
        cells.declarer = " ";
        cells.made = cells.down = "  ";
        cells.score = "    0";
        return cells;
    }
    const records::SymbolWords& words = records::SymbolLanguage(outputLanguage);
    cells.declarer = std::string(1, words.seatLetters[static_cast<std::size_t>(declarer & 3)]);
    // Positive tricks go in the made column, and zero or less go as undertricks in the down
    // column. The score is negated for an East-West user.
    cells.made = tricks >= 1 ? rightAligned(tricks, 2) : "  ";
    cells.down = tricks >= 1 ? "  " : rightAligned(-tricks, 2);
    cells.score = rightAligned(userEastWest ? -nsScore : nsScore, 5);
    return cells;
}

std::string sideLabel(bool userEastWest, int outputLanguage) {
    const records::SymbolWords& words = records::SymbolLanguage(outputLanguage);
    const std::string& side = userEastWest ? words.eastWestWord : words.northSouthWord;
    return "  " + side.substr(0, 1) + "-" + side.substr(1, 1);
}

std::string vulnerabilityCell(int vulnerability, int outputLanguage) {
    return records::SymbolLanguage(outputLanguage)
        .shortVulnerabilityNames[static_cast<std::size_t>(vulnerability & 3)];
}

}  // namespace quorvel::scoring
