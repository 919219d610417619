/*
 * Builds PBN text as lines ended by CR LF. The text is a head of "%" lines and ";" comment lines,
 * then games made of tag lines. Deal games and played boards share the tags from Event to Deal,
 * with "?" for event, site, date and players. Played boards add declarer, contract, result, an
 * Auction section with alert notes, and a Play section. carriedPbnText keeps an existing file's
 * games line by line after its head, rewriting only Board values; formatPbnHandsFile writes the
 * head, then those games, then the new deal games.
 */
#include "records/pbn_writer.h"

#include "records/pbn_reader.h"

namespace quorvel::records {

namespace {

constexpr const char* kEol = "\r\n";
constexpr const char* kVulnerabilityWords[4] = {"None", "NS", "EW", "All"};
// Index 4, a blank, is used for any dealer outside 0-3.
constexpr const char* kDealerWords[5] = {"N", "S", "E", "W", " "};
constexpr char kSeatLetters[4] = {'N', 'S', 'E', 'W'};

void tag(std::string& out, std::string_view name, std::string_view value) {
    // For example, tag(out, "Board", "7") appends [Board "7"] and CR LF.
    out.append("[").append(name).append(" \"").append(value).append("\"]").append(kEol);
}

// Event to Deal, as both writers give them.
void dealTags(std::string& out, int number, int vulnerability, int dealer, const DealMasks& deal) {
    tag(out, "Event", "?");
    tag(out, "Site", "?");
    tag(out, "Date", "?");
    tag(out, "Board", std::to_string(number));
    tag(out, "West", "?");
    tag(out, "North", "?");
    tag(out, "East", "?");
    tag(out, "South", "?");
    tag(out, "Dealer", kDealerWords[dealer >= 0 && dealer <= 3 ? dealer : 4]);
    // Masking with 3 keeps the index within the four words, whatever vulnerability holds.
    tag(out, "Vulnerable", kVulnerabilityWords[vulnerability & 3]);
    tag(out, "Deal", pbnDealText(deal));
}

// "1NT", "Pass", "XX" from a CallCode.
std::string pbnCall(std::string_view callCode) {
    // Only the text before the first blank counts. "P" becomes "Pass", and a two-character code
    // ending in N gains a T, so "1N" becomes "1NT"; "X" and "2S" pass unchanged.
    const std::string_view code = callCode.substr(0, callCode.find(' '));
    if (code == "P") return "Pass";
    std::string call(code);
    if (call.size() == 2 && call[1] == 'N') call.push_back('T');
    return call;
}

// "SA ", "HT " (the ten always "T"), "- " for a card not played.
std::string pbnCard(std::string_view card) {
    // The card is padded to three columns. "S10" becomes "ST ", " - " or an all-blank card becomes
    // "- ", and any other card keeps its first two characters and gets a blank, so "HA" becomes
    // "HA ".
    std::string text = padded(card, 3);
    if (text.substr(1, 2) == "10") text = text.substr(0, 1) + "T ";
    if (text == " - " || text == "   ") return "- ";
    return text.substr(0, 2) + " ";
}

void auctionSection(std::string& out, const BoardRecord& board) {
    tag(out, "Auction", kDealerWords[board.dealer >= 0 && board.dealer <= 3 ? board.dealer : 4]);
    // `written` counts only non-blank calls, and a line break follows every fourth call. For
    // example, six calls give a line of four and a line of two, the last line ended at 310.
    int written = 0;
    for (const auto& round : board.auction) {
        for (const std::string& cell : round) {
            if (padded(cell, 3) == "   ") continue;
            out += pbnCall(cell) + " ";
            if (++written % 4 == 0) out += kEol;
        }
    }
    if (written % 4 != 0) out += kEol;
    for (const AlertNote& note : board.alerts) {
        out.append("; ").append(note.first).append(kEol);
        if (!note.second.empty()) out.append("; ").append(note.second).append(kEol);
    }
}

void playSection(std::string& out, const BoardRecord& board) {
    // The opening leader is the seat after declarer, and each trick line lists cards in PlayOrder
    // from that leader. This relies on a declarer of 0-3, which the caller checks at 389.
    const int leader = engine::NextSeat[static_cast<std::size_t>(board.declarer)];
    out += std::string("[Play \"") + kSeatLetters[leader] + "\"]" + kEol;
    for (const auto& trick : board.play) {
        if (isClaimRow(trick)) {
            out += std::string("*") + kEol;
            break;
        }
        for (const int seat : engine::PlayOrder[static_cast<std::size_t>(leader)]) {
            out += pbnCard(trick[static_cast<std::size_t>(recordColumnOfSeat(seat))]);
        }
        out += kEol;
    }
}

}  // namespace

std::string pbnDealText(const DealMasks& deal) {
    std::string text = "N:";
    for (const int seat : {engine::North, engine::East, engine::South, engine::West}) {
        if (seat != engine::North) text += ' ';
        for (int suit = 3; suit >= 0; --suit) {
            text += holdingText(
                deal[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)], false);
            if (suit > 0) text += '.';
        }
    }
    return text;
}

std::string pbnFileHead(std::span<const std::string> comments, bool handsStyle) {
    std::string out = std::string("% PBN 1.0") + kEol + "% EXPORT" + kEol + "%" + kEol;
    // For example, in hands style the comments {"a", ""} give ";a" and ";" and no closing line,
    // because the last line is empty. The other style always closes a non-empty block with ";".
    const bool loneEmpty = comments.size() == 1 && comments.front().empty();
    if (handsStyle && loneEmpty) return out;
    for (const std::string& line : comments) out.append(";").append(line).append(kEol);
    const bool closing =
        handsStyle ? !comments.empty() && !comments.back().empty() : !comments.empty();
    if (closing) out.append(";").append(kEol);
    return out;
}

void appendPbnDealGame(std::string& out, const HandFileBoard& board) {
    dealTags(out, board.number, board.vulnerability, board.dealer, board.deal);
    tag(out, "Declarer", "?");
    tag(out, "Contract", "?");
    tag(out, "Result", "?");
    out += kEol;
}

void WritePBNHandRecord(std::string& out, const BoardRecord& board) {
    dealTags(out, board.number, board.vulnerability, board.dealer, board.deal);
    // For a passed-out board, Declarer and Result are written empty, Contract is "Pass", and no
    // play section follows.
    const bool passedOut = board.contract.substr(0, 4) == "P.O.";
    if (passedOut) {
        tag(out, "Declarer", "");
        tag(out, "Contract", "Pass");
        tag(out, "Result", "");
    } else {
        const bool known = board.declarer >= 0 && board.declarer <= 3;
        tag(out, "Declarer", known ? std::string(1, kSeatLetters[board.declarer]) : " ");
        // Blanks are dropped and an N in second place gains a T, so "3 N" becomes "3NT" while
        // "4SX" is unchanged.
        std::string contract;
        for (const char c : board.contract) {
            if (c == ' ') continue;
            contract += c;
            if (c == 'N' && contract.size() == 2) contract += 'T';
        }
        tag(out, "Contract", contract);
        const char levelChar = board.contract.empty() ? ' ' : board.contract[0];
        const int level = levelChar >= '1' && levelChar <= '7' ? levelChar - '0' : 0;
        // A positive tricks value t gives t + 6. Otherwise the value is added to level + 6: a "4S"
        // board with -2 gives 8, and 0 gives 10, the contract just made.
        const int taken = board.tricks > 0 ? board.tricks + 6 : board.tricks + level + 6;
        tag(out, "Result", std::to_string(taken));
    }
    auctionSection(out, board);
    if (!passedOut && board.declarer >= 0 && board.declarer <= 3) playSection(out, board);
    out += kEol;
}

std::string carriedPbnText(const PbnCarriedFile& carried, bool renumber) {
    std::string text;
    // Each line maps to the board number of its Board tag, and 0 marks a line without one. Entries
    // whose line lies outside the file are ignored.
    std::vector<int> boardOfLine(carried.lines.size(), 0);
    for (const auto& [line, board] : carried.boardTags) {
        if (line >= 0 && static_cast<std::size_t>(line) < boardOfLine.size()) {
            boardOfLine[static_cast<std::size_t>(line)] = board;
        }
    }
    bool started = false;
    bool inBraces = false;
    for (std::size_t i = 0; i < carried.lines.size(); ++i) {
        std::string line = carried.lines[i];
        // `started` turns true at the first non-empty line not opening with "%" or ";" and stays
        // true, so only the old head before it is dropped.
        started = started || (!line.empty() && line[0] != '%' && line[0] != ';');
        if (!started) continue;  // the head: the new file has its own
        // Braces are followed on the line as read, before any Board value is rewritten.
        followCommentary(line, inBraces);
        if (renumber && boardOfLine[i] > 0) {
            // Only the value changes: a commentary opened after the tag stays open.
            const std::size_t open = line.find('"');
            const std::size_t close = line.find('"', open + 1);
            // The value is replaced only when a closing quote follows. For example, [Board "12"]
            // carried as board 3 becomes [Board "3"].
            if (close != std::string::npos) {
                line.replace(open + 1, close - open - 1, std::to_string(boardOfLine[i]));
            }
        }
        text.append(line).append(kEol);
    }
    // A brace still open at the end is closed on its own line. A blank line is then added unless
    // the file already ended with one, so the new games start apart from the carried ones.
    if (inBraces) text.append("}").append(kEol);
    if (!carried.lines.empty() && (inBraces || !carried.lines.back().empty())) text += kEol;
    return text;
}

std::string formatPbnHandsFile(std::span<const std::string> comments, const PbnCarriedFile* carried,
                               bool renumber, std::span<const HandFileBoard> boards) {
    std::string out = pbnFileHead(comments, true);
    int count = 0;
    if (carried != nullptr) {
        // Counting starts at the highest carried board, so with carried boards 1-4 renumbered new
        // deals become 5, 6 and so on. Without `renumber` they keep their own numbers.
        for (const auto& tagLine : carried->boardTags) count = std::max(count, tagLine.second);
        out += carriedPbnText(*carried, renumber);
    }
    for (const HandFileBoard& board : boards) {
        HandFileBoard numbered = board;
        if (renumber) numbered.number = ++count;
        appendPbnDealGame(out, numbered);
    }
    return out;
}

}  // namespace quorvel::records
