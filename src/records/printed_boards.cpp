/*
 * Lays out deals as printable text rows. boardCell builds the 17 rows of one deal: the header, the
 * vulnerability, North above, West and East on shared lines, and South below, with each suit line
 * led by the language's strain text. printedBoardLines joins up to three cells row by row. It pads
 * the first and second cells to 34 columns and closes each with "|", and trims trailing blanks
 * from the third.
 */
#include "records/printed_boards.h"

#include <array>

#include "records/hand_record_writer.h"
#include "records/symbol_language.h"

namespace quorvel::records {

namespace {

constexpr int kCellWidth = 34;
constexpr int kCellRows = 17;
constexpr std::array<int, 4> kSuitsDown = {3, 2, 1, 0};  // spades first
// These seat indices select both the holdings and the seat names.
constexpr int kNorth = 0, kSouth = 1, kEast = 2, kWest = 3;

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

std::string seatName(const SymbolWords& words, int seat) {
    // A seat outside 0-3, such as dealer 4, prints as five blanks.
    if (seat < 0 || seat > 3) return blanks(5);
    return words.seatNames[static_cast<std::size_t>(seat)];
}

// The 17 rows of one board's cell, not padded.
std::array<std::string, kCellRows> boardCell(const PrintedBoard& board, const SymbolWords& words,
                                             int tenForm) {
    // Holdings are formatted with `tenForm` first, then each text is put into the output
    // language's words.
    HoldingTexts hands = FormatHoldings(board.deal, tenForm);
    for (auto& hand : hands) {
        for (std::string& text : hand) text = holdingInLanguage(text, words);
    }
    auto suit = [&](int s) { return std::string(words.strainTexts[static_cast<std::size_t>(s)]); };
    auto holding = [&](int seat, int s) {
        return hands[static_cast<std::size_t>(seat)][static_cast<std::size_t>(s)];
    };
    std::string number = std::to_string(board.number);
    // A one-digit number gets a leading blank, so board 7 reads "Board No. 7".
    if (number.size() < 2) number.insert(0, 1, ' ');

    std::array<std::string, kCellRows> rows;
    rows[0] = "Board No." + number + "       Dealer " + seatName(words, board.dealer);
    rows[1] =
        blanks(18) + words.vulnerabilityWords[static_cast<std::size_t>(board.vulnerability & 3)];
    rows[2] = blanks(11) + seatName(words, kNorth);
    // Names sit at column 11 for North and South and at column 2 for West. On the West-East lines,
    // East's holding starts two blanks after West's text ends, so its column varies with West's
    // length.
    rows[7] = blanks(2) + seatName(words, kWest) + blanks(13) + seatName(words, kEast);
    rows[12] = blanks(11) + seatName(words, kSouth);
    for (std::size_t i = 0; i < 4; ++i) {
        const int s = kSuitsDown[i];
        rows[3 + i] = blanks(9) + suit(s) + holding(kNorth, s);
        rows[8 + i] = suit(s) + holding(kWest, s) + blanks(2) + suit(s) + holding(kEast, s);
        rows[13 + i] = blanks(9) + suit(s) + holding(kSouth, s);
    }
    return rows;
}

}  // namespace

std::vector<std::string> printedBoardLines(const PrintedBoard& first,
                                           const std::optional<PrintedBoard>& second,
                                           const std::optional<PrintedBoard>& third,
                                           int outputLanguage, int tenForm) {
    const SymbolWords& words = SymbolLanguage(outputLanguage);
    std::vector<std::array<std::string, kCellRows>> cells = {boardCell(first, words, tenForm)};
    if (second) cells.push_back(boardCell(*second, words, tenForm));
    if (third) cells.push_back(boardCell(*third, words, tenForm));

    std::vector<std::string> lines(kCellRows);
    for (std::size_t r = 0; r < kCellRows; ++r) {
        for (std::size_t c = 0; c < cells.size(); ++c) {
            std::string text = cells[c][r];
            // The first two cells are always padded and closed with "|", so even a lone board ends
            // with "|".
            if (c < 2) {
                text = padded(text, kCellWidth) + "|";
            } else {
                // An all-blank or empty row becomes empty, because npos + 1 wraps to 0.
                text.erase(text.find_last_not_of(' ') + 1);
            }
            lines[r] += text;
        }
    }
    return lines;
}

}  // namespace quorvel::records
