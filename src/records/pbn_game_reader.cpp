/*
 * Finds one recorded game of a board in a PBN file and returns its calls and tricks. readPbnGame
 * first turns the whole file into lines with brace and semicolon commentary blanked out. It then
 * counts Board tags to reach the wanted game and hands the lines after that game's Auction tag to
 * readAuction and those after its Play tag to readPlay. Both read each line as uppercased,
 * blank-separated tokens and skip any token that is neither a call nor a card, so annotations and
 * note references fall away.
 */
#include "records/pbn_game_reader.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "records/deal_set.h"
#include "records/pbn_reader.h"

namespace quorvel::records {

namespace {

// The lines of the file, each without its commentary; tag lines are kept whole, though a
// brace may still open a commentary after their "]". A "%" escape line is no text.
std::vector<std::string> linesWithoutCommentary(state::TextFileReader& file) {
    std::vector<std::string> lines;
    bool inBraces = false;
    while (!file.atEnd()) {
        const std::string line = file.readLine();
        // A "%" line outside braces becomes an empty entry and never reaches withoutCommentary, so
        // a brace in it opens nothing. Every file line still yields exactly one entry.
        if (!inBraces && !line.empty() && line[0] == '%') {
            lines.emplace_back();
            continue;
        }
        const bool tag = !inBraces && !line.empty() && line[0] == '[';
        // On a tag line only the text from "]" on is scanned for commentary. Without a "]" the
        // start is the line's end, so the whole line is kept unscanned.
        const std::size_t start = tag ? std::min(line.find(']'), line.size()) : 0;
        lines.push_back(line.substr(0, start) +
                        withoutCommentary(std::string_view(line).substr(start), inBraces));
    }
    return lines;
}

std::vector<std::string> tokensOf(const std::string& line) {
    // Uppercasing lets "pass", "1nt" and "h10" read like their uppercase forms.
    std::istringstream words(upperCase(line));
    std::vector<std::string> tokens;
    for (std::string token; words >> token;) tokens.push_back(token);
    return tokens;
}

// A call token as a CallCode ("1NT", "1N" and "1N!" give "1N "), or empty.
std::string callOf(const std::string& token) {
    if (token == "PASS") return "P  ";
    if (token == "X") return "X  ";
    if (token == "XX") return "XX ";
    // A bid needs only a level 1-7 followed by a strain letter; anything after those two
    // characters is dropped.
    if (token.size() >= 2 && token[0] >= '1' && token[0] <= '7' &&
        std::string_view("CDHSN").find(token[1]) != std::string_view::npos) {
        return token.substr(0, 2) + " ";
    }
    return {};
}

// A card token ("SA", "HT", "H10") as a CardCode with the ten "T", or empty.
std::string cardOf(const std::string& token) {
    if (token.size() < 2 || std::string_view("CDHS").find(token[0]) == std::string_view::npos) {
        return {};
    }
    // A rank character that rankBit refuses (negative bit) gives empty, so the token is skipped.
    if (token.size() == 2 && rankBit(token[1]) >= 0) return token + " ";
    // Only a suit letter followed by exactly "10" takes the "T" form: "H10" gives "HT ".
    if (token == token.substr(0, 1) + "10") return token.substr(0, 1) + "T ";
    return {};
}

// Reads calls from line `i` on; false when a tag line or the end comes first.
bool readAuction(const std::vector<std::string>& lines, std::size_t& i, PbnGameRecord& record) {
    // opened turns true at the first call that is not a pass, and passes counts the passes in a
    // row since the last other call.
    bool opened = false;
    int passes = 0;
    for (; i < lines.size(); ++i) {
        if (!lines[i].empty() && lines[i][0] == '[') return false;
        for (const std::string& token : tokensOf(lines[i])) {
            if (token == "AP") {
                // AP adds the passes still needed. After "1S P AP" one pass is counted, so two
                // more are added to reach three. Without an opening the total is four.
                for (const int needed = opened ? 3 : 4; passes < needed; ++passes) {
                    record.calls.push_back("P  ");
                }
                return true;
            }
            const std::string call = callOf(token);
            if (call.empty()) continue;
            record.calls.push_back(call);
            passes = call == "P  " ? passes + 1 : 0;
            opened = opened || call != "P  ";
            // Three passes in a row end an opened auction and four end a passed-out one. i stays
            // on this line, where the caller starts its search for the Play tag.
            if (passes == (opened ? 3 : 4)) return true;
        }
    }
    return false;
}

void readPlay(const std::vector<std::string>& lines, std::size_t i, PbnGameRecord& record) {
    // At most 13 tricks are read, and a "*" line or the next tag line ends the play.
    for (; i < lines.size() && record.tricks.size() < 13; ++i) {
        const std::string& line = lines[i];
        if (!line.empty() && (line[0] == '*' || line[0] == '[')) break;
        // Every place starts as " - ", so a short line leaves its later places empty.
        std::array<std::string, 4> trick{" - ", " - ", " - ", " - "};
        std::size_t place = 0;
        for (const std::string& token : tokensOf(line)) {
            // Only four places exist, so further tokens on the line are ignored.
            if (place == 4) break;
            // A "-" token keeps a place open without a card.
            if (token == "-") {
                ++place;
            } else if (const std::string card = cardOf(token); !card.empty()) {
                trick[place++] = card;
            }
        }
        if (place > 0) record.tricks.push_back(trick);  // a line without cards is no trick
    }
    // Fewer than 13 tricks, none included, marks the play as claimed.
    record.claimed = record.tricks.size() < 13;
}

}  // namespace

bool readPbnGame(state::TextFileReader& file, int boardNumber, int table, PbnGameRecord& record) {
    record = PbnGameRecord{};
    const std::vector<std::string> lines = linesWithoutCommentary(file);
    std::size_t i = 0;
    int number = 0;
    int found = 0;
    // The loop stops right after the table-th matching Board tag, so i is the line after it.
    // Example: tags "5", "#", "?" give numbers 5, 5 and 6, and for board 5, table 2 the loop stops
    // after the second tag.
    for (; i < lines.size() && found < table; ++i) {
        if (!isPbnTag(lines[i], "Board")) continue;
        const std::string value = PBNTagValue(lines[i]);
        if (value == "?") {
            ++number;
        } else if (value != "#") {
            // A value that does not start with a digit leaves -1, which matches no board.
            number = -1;
            std::from_chars(value.data(), value.data() + value.size(), number);
        }
        if (number == boardNumber) ++found;
    }
    if (found < table) return false;
    // The Auction tag must come before the next Board tag; otherwise the game has no auction.
    for (; i < lines.size() && !isPbnTag(lines[i], "Auction"); ++i) {
        if (isPbnTag(lines[i], "Board")) return false;
    }
    // ++i starts the calls on the line after the Auction tag.
    if (i == lines.size() || !readAuction(lines, ++i, record)) return false;
    // The Play tag is searched from the auction's last line up to the next Board tag.
    for (; i < lines.size() && !isPbnTag(lines[i], "Board"); ++i) {
        if (isPbnTag(lines[i], "Play")) {
            readPlay(lines, i + 1, record);
            return true;
        }
    }
    record.claimed = true;  // no play section
    return true;
}

}  // namespace quorvel::records
