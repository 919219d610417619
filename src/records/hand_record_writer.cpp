/*
 * Writes one board as a hand-record block in the output language: three header lines, the deal
 * diagram with the auction and play table to its right, up to two more auction rows and a blank
 * line. Alert notes follow and, with automatic recording on, a bidding-information block. Each
 * line begins with the caller's indent and ends in CR LF. WriteHandRecord lays out the diagram and
 * has FormatAuctionAndPlay finish each diagram line with one auction round and one trick; the
 * *InLanguage helpers swap English letters for the language's through SymbolWords.
 */
#include "records/hand_record_writer.h"

#include <algorithm>

#include "engine/encodings.h"

namespace quorvel::records {

namespace {

constexpr const char* kEol = "\r\n";
constexpr char kEnglishRanks[5] = {'A', 'K', 'Q', 'J', 'T'};

// Numbers wider than `width` are not cut: 123 at width 2 stays "123" and pushes every later column
// right.
std::string rightAligned(int value, std::size_t width) {
    std::string text = std::to_string(value);
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

std::string blanks(std::size_t n) {
    return std::string(n, ' ');
}

std::string_view seatName(const SymbolWords& words, int seat) {
    // Seats outside 0-3, such as dealer 4 or declarer 5, print as five blanks; the reader turns a
    // blank dealer name back into 4.
    if (seat < 0 || seat > 3) return "     ";
    return words.seatNames[static_cast<std::size_t>(seat)];
}

// The ten in the form of the T-10 option: "ST " for 1, "S10" for 2, as stored for 0.
std::string withTenForm(std::string_view card, int tenForm) {
    std::string text = padded(card, 3);
    if (tenForm == 2 && text[1] == 'T') text = text.substr(0, 1) + "10";
    if (tenForm == 1 && text.substr(1, 2) == "10") text = text.substr(0, 1) + "T ";
    return text;
}

bool isPlayed(const BoardRecord& board) {
    // Passed-out (declarer 5) and unplayed boards count as not played, so they get no result,
    // declarer, score or play columns.
    return board.declarer >= 0 && board.declarer <= 3;
}

void appendBiddingInfo(std::string& out, std::string_view indent, const BiddingInfoSnapshot& info) {
    auto line = [&](const std::string& text) { out.append(indent).append(text).append(kEol); };
    // Ranges print six characters wide, min in three and max in two: 5 and 11 give "  5-11".
    auto range = [](BiddingInfoSnapshot::Range r) {
        return rightAligned(r.min, 3) + "-" + rightAligned(r.max, 2);
    };
    line("*    Call A/F     HCP    DP      TP     Club     Diamond  Heart    Spade    Ace");
    std::size_t rows = 0;
    for (const auto& c : info.rows) {
        // At most 40 bidding rows are written, and the first row with an empty first cell ends
        // them.
        if (rows++ == 40 || c[0].empty()) break;
        std::string text =
            "* " + c[0] + "  " + c[1] + " " + c[2] + " " + c[3] + "  " + c[4] + " " + c[5] + "  ";
        for (std::size_t i = 6; i < 11; ++i) text += " " + c[i];
        line(text);
    }
    line("*");
    line("* Play Stage:   Certain Conditions         Probable Conditions");
    line("*               North South East  West     North South East  West");
    std::string hcp = "* HCP min-max ";
    for (const auto& s : info.seats) hcp += range(s.certainHcp);
    hcp += "   ";
    for (const auto& s : info.seats) hcp += range(s.probableHcp);
    line(hcp);
    // This line has only probable totals: its 13-character label plus 28 blanks make 41, the same
    // as the 14-character HCP label plus four 6-character ranges and three blanks, so its figures
    // sit under the probable HCP ones.
    std::string total = "*  TP min-max" + blanks(28);
    for (const auto& s : info.seats) total += range(s.probableTotal);
    line(total);
    constexpr const char* kSuitLines[4] = {"*   S min-max ", "*   H min-max ", "*   D min-max ",
                                           "*   C min-max "};
    for (int i = 0; i < 4; ++i) {
        // Suit lines run spades to clubs, so the first line reads suit index 3.
        const std::size_t suit = static_cast<std::size_t>(3 - i);
        std::string text = kSuitLines[i];
        for (const auto& s : info.seats) text += range(s.certainLength[suit]);
        text += "   ";
        for (const auto& s : info.seats) text += range(s.probableLength[suit]);
        line(text);
    }
    std::string aces = "*         Ace ";
    for (const auto& s : info.seats) aces += rightAligned(s.aces, 6);
    line(aces);
    std::string keyCards = "*    Key Card  ";
    for (std::size_t seat = 0; seat < 4; ++seat) {
        const auto& s = info.seats[seat];
        if (seat > 0) keyCards += " ";
        // Only the last digit of the second key-card value is printed.
        keyCards += rightAligned(s.keyCards, 3) + "," + std::to_string(s.keyCardsSecond % 10);
    }
    line(keyCards);
    line("");
}

}  // namespace

std::string callInLanguage(std::string_view call, const SymbolWords& words) {
    std::string text = padded(call, 3);
    const int strain = engine::strainOfLetter(text[1]);
    // A pass, a double or anything without a level 1-7 and a known strain letter comes back padded
    // to three characters, otherwise unchanged.
    if (text[0] < '1' || text[0] > '7' || strain < 0) return text;
    return text.substr(0, 1) + std::string(words.strainTexts[static_cast<std::size_t>(strain)]);
}

std::string cardInLanguage(std::string_view card, const SymbolWords& words, int tenForm) {
    // The ten's form is set before the rank swap; a "10" leaves no 'T' to translate.
    std::string text = withTenForm(card, tenForm);
    const int suit = engine::strainOfLetter(text[0]);
    if (suit >= 0 && suit <= 3) text[0] = words.strainTexts[static_cast<std::size_t>(suit)][0];
    for (std::size_t i = 0; i < 5; ++i) {
        if (text[1] == kEnglishRanks[i]) {
            text[1] = words.rankLetters[i];
            break;
        }
    }
    return text;
}

std::string holdingInLanguage(std::string_view holding, const SymbolWords& words) {
    std::string text(holding);
    for (char& c : text) {
        for (std::size_t i = 0; i < 5; ++i) {
            if (c == kEnglishRanks[i]) {
                c = words.rankLetters[i];
                break;
            }
        }
    }
    return text;
}

void FormatAuctionAndPlay(std::string& out, std::string_view indent, const BoardRecord& board,
                          int row, const RecordOptions& options) {
    const SymbolWords& words = SymbolLanguage(options.outputLanguage);
    const auto& calls = board.auction[static_cast<std::size_t>(row)];
    if (row >= 13) {
        // Round 14 is written blank when round 15 holds calls: the reader takes the rows
        // after the diagram in order, so a missing row would move round 15 up.
        auto blankRound = [&board](int r) {
            for (const std::string& call : board.auction[static_cast<std::size_t>(r)]) {
                if (padded(call, 3) != "   ") return false;
            }
            return true;
        };
        // Round 15 is left out whenever it is blank, round 14 only when both are blank. A written
        // round opens its own line with the indent and 43 blanks, while rows 0-12 end a line the
        // caller began.
        if (blankRound(row) && (row == 14 || blankRound(14))) return;
        out.append(indent).append(blanks(43));
    }
    for (const std::string& call : calls) out += callInLanguage(call, words) + " ";
    if (row < 13 && isPlayed(board)) {
        const auto& trick = board.play[static_cast<std::size_t>(row)];
        const bool claim = isClaimRow(trick);
        const std::string winner = padded(trick[4], 2);
        // The winner cell is a blank and an English seat letter; its index in "NSEW" picks the
        // table column that gets the '*'. A claim row or any other winner text gives no star and "
        // -" as the winner.
        const std::size_t winnerSeat = std::string_view("NSEW").find(winner[1]);
        const bool won = winner[0] == ' ' && winnerSeat < 4 && !claim;
        const int winnerColumn = won ? recordColumnOfSeat(static_cast<int>(winnerSeat)) : -1;
        out += "  ";
        for (int column = 0; column < 4; ++column) {
            const std::string& card = trick[static_cast<std::size_t>(column)];
            out += column == winnerColumn ? '*' : ' ';
            // Claim rows are copied padded but untranslated, and the reader leaves them as
            // written.
            out += claim ? padded(card, 3) : cardInLanguage(card, words, options.tenForm);
        }
        out += ' ';
        out += winnerColumn >= 0 ? " " + std::string(1, words.seatLetters[winnerSeat])
                                 : std::string(" -");
    }
    out += kEol;
}

void WriteHandRecord(std::string& out, std::string_view indent, const BoardRecord& board,
                     const RecordOptions& options) {
    const SymbolWords& words = SymbolLanguage(options.outputLanguage);
    auto startLine = [&] { out.append(indent); };
    const bool played = isPlayed(board);

    // Lines 1 to 3: board, contract and result; dealer, declarer and score; vulnerability.
    startLine();
    // The contract is padded to five characters. For a played board the count is the absolute
    // trick number: tricks -2 prints "Down" and " 2", and +4 prints "Made" and " 4".
    out += " Board No." + rightAligned(board.number, 2) + blanks(30) + " Contract  " +
           padded(FormatContractText(board.contract, options.outputLanguage), 5);
    if (played) {
        out += board.tricks > 0 ? "    Made   " : "    Down   ";
        out += rightAligned(board.tricks > 0 ? board.tricks : -board.tricks, 2);
    }
    out += kEol;
    startLine();
    out += " Dealer " + std::string(seatName(words, board.dealer)) + blanks(30);
    if (played) {
        out += "Declarer  " + std::string(seatName(words, board.declarer)) + blanks(4) +
               std::string(words.northSouthWord) + blanks(2) + rightAligned(board.nsScore, 5);
    }
    out += kEol;
    startLine();
    out +=
        " " +
        std::string(words.vulnerabilityWords[static_cast<std::size_t>(board.vulnerability & 3)]) +
        blanks(2) + std::string(words.seatNames[0]) + blanks(20) +
        "--- Auction ---    ------ Play ------" + kEol;

    // Lines 4 to 17: the diagram beside the table; line 4 carries the table heading.
    HoldingTexts holdings = FormatHoldings(board.deal, options.tenForm);
    for (auto& hand : holdings) {
        for (std::string& text : hand) text = holdingInLanguage(text, words);
    }
    auto suitText = [&](int suit) {
        return std::string(words.strainTexts[static_cast<std::size_t>(suit)]);
    };
    auto holding = [&](int seat, int suit) {
        return holdings[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)];
    };
    // The table heading lists seatLetters 1, 3, 0 and 2, once over the auction and once over the
    // play.
    const std::string letters = std::string(1, words.seatLetters[1]) + "   " +
                                words.seatLetters[3] + "   " + words.seatLetters[0] + "   " +
                                words.seatLetters[2];
    // Rows 0-12 run across the diagram: three after North's heading line, the West-East name line,
    // four West-East lines, the South name line and four South lines.
    int row = 0;
    for (int suit = 3; suit >= 0; --suit) {  // North
        startLine();
        out += blanks(16) + suitText(suit) + holding(engine::North, suit) + blanks(11);
        if (suit == 3) {
            out += letters + blanks(6) + letters + "  Win" + kEol;
        } else {
            FormatAuctionAndPlay(out, indent, board, row++, options);
        }
    }
    startLine();
    out += blanks(7) + std::string(words.seatNames[3]) + blanks(17) +
           std::string(words.seatNames[2]) + blanks(9);
    FormatAuctionAndPlay(out, indent, board, row++, options);
    for (int suit = 3; suit >= 0; --suit) {  // West and East
        startLine();
        out += blanks(5) + suitText(suit) + holding(engine::West, suit) + blanks(6) +
               suitText(suit) + holding(engine::East, suit);
        FormatAuctionAndPlay(out, indent, board, row++, options);
    }
    startLine();
    out += blanks(18) + std::string(words.seatNames[1]) + blanks(20);
    FormatAuctionAndPlay(out, indent, board, row++, options);
    for (int suit = 3; suit >= 0; --suit) {  // South
        startLine();
        out += blanks(16) + suitText(suit) + holding(engine::South, suit) + blanks(11);
        FormatAuctionAndPlay(out, indent, board, row++, options);
    }
    // Rounds 14 and 15 go on lines of their own; the blank line after them is what ends the
    // reader's search for extra rounds.
    FormatAuctionAndPlay(out, indent, board, 13, options);
    FormatAuctionAndPlay(out, indent, board, 14, options);
    out.append(indent).append(kEol);

    // The alert explanations and the bidding-information block.
    const std::size_t alerts = std::min<std::size_t>(board.alerts.size(), 16);
    for (std::size_t i = 0; i < alerts; ++i) {
        const AlertNote& note = board.alerts[i];
        out.append(indent).append("* " + note.first).append(kEol);
        if (!note.second.empty()) out.append(indent).append("* " + note.second).append(kEol);
    }
    if (!board.alerts.empty()) out.append(indent).append(kEol);
    // The bidding block needs both the automatic-recording option and a stored snapshot.
    if (options.automaticRecording && board.biddingInfo) {
        appendBiddingInfo(out, indent, *board.biddingInfo);
    }
}

}  // namespace quorvel::records
