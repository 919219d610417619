/*
 * Reads and writes the fixed-column hand file: a header line with the board number in columns
 * 9-10, vulnerability in 17-20 and dealer in 25, then four suit lines from spades down with each
 * seat's holding at its own column, and "*" in column 8 marking comment lines. parseHandFile skips
 * blank lines, keeps comments before the first board, and for each board calls readHeader and then
 * readDeal, which reads the suit lines through readSuitLine; the first error ends the parse with
 * its message. formatHandFile writes the same layout with CRLF line ends, so its output reads back
 * with the same columns.
 */
#include "records/hand_file.h"

#include <iomanip>
#include <sstream>

#include "state/messages.h"

namespace quorvel::records {

namespace {

using engine::East;
using engine::North;
using engine::South;
using engine::West;

// Indexed by vulnerability code 0 none, 1 NS, 2 EW, 3 both, each four characters wide to fill
// columns 17-20; the dealer letters are indexed by seat, with a blank as code 4 for no dealer
// given.
constexpr std::string_view kVulnerabilityWords[4] = {"NONE", "NS  ", "EW  ", "BOTH"};
constexpr char kDealerLetters[5] = {'N', 'S', 'E', 'W', ' '};

// The start column of each seat's holding, by seat North, South, East, West.
constexpr int kHoldingColumn[4] = {41, 9, 57, 25};

bool isBlank(std::string_view text) {
    return text.find_first_not_of(' ') == text.npos;
}

Error formatError(const std::string& detail, int line) {
    return Error{kStatusFormatError, state::messageText(kHandFileFormatError) + "\n" + detail,
                 line};
}

// The line as read (left out when it is blank), then `place` and the reason.
Error lineError(std::string_view line, RecordMessage reason, int lineNumber,
                const std::string& place = {}) {
    const std::string shown = isBlank(line) ? std::string() : bracketedLine(line) + "\n";
    return formatError(shown + place + state::messageText(reason), lineNumber);
}

constexpr const char* kSuitWords[4] = {"clubs", "diamonds", "hearts", "spades"};

struct Header {
    int number = 0;
    int vulnerability = 0;
    int dealer = 4;
};

// Reads a board header; `ordinal` (from 0) picks the cycle's vulnerability for blanks.
Result<Header> readHeader(std::string line80, int ordinal, bool rightAligned, int lineNumber) {
    Header h;
    // The number is columns 9-10: " 7" becomes "07" in either mode, while "7 " becomes "07" only
    // when numbers are not right-aligned. Two blanks give board 0 unaligned, but fail as a number
    // error when right-aligned.
    if (line80[8] == ' ') line80[8] = '0';
    if (line80[9] == ' ' && !rightAligned) {
        line80[9] = line80[8];
        line80[8] = '0';
    }
    const char tens = line80[8], units = line80[9];
    if (tens < '0' || tens > '9' || units < '0' || units > '9') {
        return lineError(line80, kBoardNumberError, lineNumber);
    }
    h.number = (tens - '0') * 10 + (units - '0');

    const std::string vulnerability = upperCase(line80.substr(16, 4));
    // A blank vulnerability follows the 16-board cycle by the board's position in the file, not by
    // its number; letters are upper-cased first, so "ns  " is accepted.
    if (vulnerability == "    ") {
        h.vulnerability = engine::VulnerabilityCycle[static_cast<std::size_t>(ordinal % 16)];
    } else {
        h.vulnerability = -1;
        for (int code = 0; code < 4; ++code) {
            if (vulnerability == kVulnerabilityWords[code]) h.vulnerability = code;
        }
        if (h.vulnerability < 0) return lineError(line80, kVulnerabilityError, lineNumber);
    }

    // A blank dealer is accepted and stored as 4.
    const char dealer = upperCase(line80.substr(24, 1))[0];
    h.dealer = -1;
    for (int code = 0; code < 5; ++code) {
        if (dealer == kDealerLetters[code]) h.dealer = code;
    }
    if (h.dealer < 0) return lineError(line80, kDealerError, lineNumber);
    return h;
}

// Reads the four holdings of one suit line into `deal`. `place` says where ("Board 3,
// hearts: "); `lastLine` tells that the file ends in this line, without a line end, so
// that a short suit there is a file cut short.
Status readSuitLine(const std::string& line, int suit, DealMasks& deal, int lineNumber,
                    const std::string& place, bool lastLine) {
    const std::string upper = upperCase(line);
    RankMask all = 0;
    for (const int seat : {North, South, East, West}) {
        // parseHolding reads until a blank, so each seat's holding must be one run of characters
        // from its column; a line too short for a column gives a void there.
        const std::size_t start = static_cast<std::size_t>(kHoldingColumn[seat] - 1);
        RankMask mask = 0;
        const std::string_view rest =
            start < upper.size() ? std::string_view(upper).substr(start) : std::string_view();
        const HoldingError error = parseHolding(rest, mask);
        if (error != HoldingError::None) {
            return lineError(upper, holdingErrorMessage(error), lineNumber, place);
        }
        // A card found in two seats of the same suit line is a duplicate even though each holding
        // read cleanly.
        if (all & mask) return lineError(upper, kDuplicateCards, lineNumber, place);
        all |= mask;
        deal[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)] = mask;
    }
    if (all != engine::FullSuit) {
        // A short suit on the final line of a file without a line end is reported as the file
        // ending early rather than as missing cards.
        return lineError(upper, lastLine ? kUnexpectedEnd : kNotEnoughCards, lineNumber, place);
    }
    return success();
}

// Reads the four suit lines of board `board` after its header, skipping comment lines.
Status readDeal(state::TextFileReader& file, DealMasks& deal, int& lineNumber, int board) {
    const std::string boardPlace = "Board " + std::to_string(board);
    std::string line;
    for (int suit = 3; suit >= 0; --suit) {  // spades first
        const std::string place =
            boardPlace + ", " + kSuitWords[static_cast<std::size_t>(suit)] + ": ";
        do {
            if (file.atEnd()) {
                return formatError(place + state::messageText(kUnexpectedEnd), lineNumber);
            }
            line = state::ExpandTabs(file.readLine());
            ++lineNumber;
        } while (line.size() >= 8 && line[7] == '*');
        Status read =
            readSuitLine(line, suit, deal, lineNumber, place, file.atEnd() && file.cutShort());
        if (!read) return read;
    }
    for (const auto& hand : deal) {
        int cards = 0;
        for (const RankMask mask : hand) cards += engine::cardCount(mask);
        // Each suit can be complete while seats still differ, such as North with 14 cards and
        // South with 12; this is reported against the last suit line read.
        if (cards != 13) {
            return lineError(upperCase(line), kIllegalDistribution, lineNumber, boardPlace + ": ");
        }
    }
    return success();
}

}  // namespace

HandFileParse parseHandFile(state::TextFileReader& file, bool readComments,
                            bool rightAlignedNumbers) {
    HandFileParse parse;
    // A file saved as UTF-16 would be refused at its first line, shown with its NUL bytes:
    // it is refused whole instead, as no text of this format.
    if (file.holdsNulBytes()) {
        parse.boards = formatError(std::string(state::kNotTextFileReason), 0);
        return parse;
    }
    HandFileBoards boards;
    int count = 0;
    int lineNumber = 0;
    while (!file.atEnd()) {
        const std::string line = state::ExpandTabs(file.readLine());
        ++lineNumber;
        // Padding to 80 characters lets the fixed columns below be indexed on short lines.
        const std::string line80 = padded(line, 80);
        if (isBlank(line80)) continue;
        if (line80[7] == '*') {
            // Comments are kept only before the first board, at most kMaxCommentLines of them,
            // taken from column 9 for up to 80 characters.
            if (readComments && count == 0 &&
                parse.comments.size() < static_cast<std::size_t>(kMaxCommentLines)) {
                parse.comments.push_back(line.size() > 8 ? line.substr(8, 80) : std::string());
            }
            continue;
        }
        if (count == kMaxBoards) {  // a 33rd board: the first 32 are loaded
            parse.boardsDropped = true;
            break;
        }
        // The count so far is the board's position, which readHeader uses for a blank
        // vulnerability.
        Result<Header> header = readHeader(line80, count, rightAlignedNumbers, lineNumber);
        if (!header) {
            parse.boards = header.error();
            return parse;
        }
        const std::size_t b = static_cast<std::size_t>(count++);
        Status deal = readDeal(file, boards.deals.deals[b], lineNumber, header.value().number);
        if (!deal) {
            parse.boards = deal.error();
            return parse;
        }
        boards.numbers[b] = header.value().number;
        boards.deals.vulnerability[b] = static_cast<std::uint8_t>(header.value().vulnerability);
        boards.deals.dealer[b] = static_cast<std::uint8_t>(header.value().dealer);
    }
    // A file of only blanks and comments is reported as having no board.
    if (count == 0) {
        parse.boards = Error{kStatusNoBoard, state::messageText(kHandFileEmpty), 0};
        return parse;
    }
    boards.deals.count = count;
    parse.boards = std::move(boards);
    return parse;
}

std::string formatHandFile(std::span<const std::string> comments,
                           std::span<const HandFileBoard> boards, int tenForm) {
    std::ostringstream out;
    // Each comment gets "*" in column 8, the column the reader tests, so comments read back as
    // comments.
    for (const std::string& comment : comments) out << "       *" << comment << "\r\n";
    // A separator line goes before the first board only when the last comment is not already
    // empty, and always between boards.
    const bool separatorFirst = !comments.empty() && !comments.back().empty();
    bool first = true;
    for (const HandFileBoard& board : boards) {
        if (!first || separatorFirst) out << "       *\r\n";
        first = false;
        const int vulnerability = board.vulnerability & 3;
        // Vulnerability is masked to 0-3, and a dealer outside 0-3 is written as a blank.
        const int dealer = board.dealer >= 0 && board.dealer <= 3 ? board.dealer : 4;
        // Eight blanks, a width-2 number, six blanks, the four-letter vulnerability and four
        // blanks put the number in columns 9-10, the vulnerability in 17-20 and the dealer in 25,
        // as readHeader expects; a number above 99 would widen and shift these.
        out << std::string(8, ' ') << std::setw(2) << board.number << std::string(6, ' ')
            << kVulnerabilityWords[vulnerability] << std::string(4, ' ') << kDealerLetters[dealer]
            << "\r\n";
        out << "       *\r\n";
        out << "       *South           West            North           East\r\n";
        const HoldingTexts texts = FormatHoldings(board.deal, tenForm);
        for (int suit = 3; suit >= 0; --suit) {
            out << std::string(8, ' ');
            // Each holding is 14 characters plus two blanks, placing South, West, North and East
            // at columns 9, 25, 41 and 57 to match kHoldingColumn.
            for (const int seat : {South, West, North, East}) {
                out << texts[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)]
                    << "  ";
            }
            out << "\r\n";
        }
    }
    return out.str();
}

}  // namespace quorvel::records
