#include "records/pbn_game_reader.h"

#include <charconv>
#include <sstream>

#include "records/deal_set.h"
#include "records/pbn_reader.h"

namespace quorvel::records {

namespace {

// The line's tokens in capitals, without braced commentary (which may run over lines)
// and without the rest of the line after ";".
std::vector<std::string> tokensOf(const std::string& line, bool& inBraces) {
    std::string text;
    for (const char c : line) {
        if (inBraces) {
            if (c == '}') inBraces = false;
            text += ' ';
        } else if (c == '{') {
            inBraces = true;
            text += ' ';
        } else if (c == ';') {
            break;
        } else {
            text += c;
        }
    }
    std::istringstream words(upperCase(text));
    std::vector<std::string> tokens;
    for (std::string token; words >> token;) tokens.push_back(token);
    return tokens;
}

// A call token as a CallCode, or empty for a token that is none.
std::string callOf(const std::string& token) {
    if (token == "PASS") return "P  ";
    if (token == "X") return "X  ";
    if (token == "XX") return "XX ";
    if (token.size() >= 2 && token[0] >= '1' && token[0] <= '7' &&
        std::string_view("CDHSN").find(token[1]) != std::string_view::npos) {
        return token.substr(0, 2) + " ";
    }
    return {};
}

// A card token ("SA", "HT", "H10") as a CardCode, or empty.
std::string cardOf(const std::string& token) {
    if (token.size() < 2 || std::string_view("CDHS").find(token[0]) == std::string_view::npos) {
        return {};
    }
    if (token.size() == 2 && rankBit(token[1]) >= 0) return token + " ";
    if (token.size() == 3 && token.substr(1) == "10") return token.substr(0, 1) + "T ";
    return {};
}

bool readAuction(game::TextFileReader& file, PbnGameRecord& record) {
    bool inBraces = false;
    bool opened = false;
    int passes = 0;
    while (!file.atEnd()) {
        const std::string line = file.readLine();
        if (!line.empty() && line[0] == '[' && !inBraces) return false;
        for (const std::string& token : tokensOf(line, inBraces)) {
            if (token == "AP") {
                const int needed = opened ? 3 : 4;
                for (; passes < needed; ++passes) record.calls.push_back("P  ");
                return true;
            }
            const std::string call = callOf(token);
            if (call.empty()) continue;
            record.calls.push_back(call);
            passes = call == "P  " ? passes + 1 : 0;
            opened = opened || call != "P  ";
            if (passes == (opened ? 3 : 4)) return true;
        }
    }
    return false;
}

void readPlay(game::TextFileReader& file, PbnGameRecord& record) {
    bool inBraces = false;
    while (!file.atEnd() && record.tricks.size() < 13) {
        const std::string line = file.readLine();
        if (!inBraces && !line.empty() && (line[0] == '*' || line[0] == '[')) break;
        std::array<std::string, 4> trick{" - ", " - ", " - ", " - "};
        std::size_t place = 0;
        for (const std::string& token : tokensOf(line, inBraces)) {
            if (place == 4) break;
            if (token == "-") {
                ++place;
                continue;
            }
            const std::string card = cardOf(token);
            if (!card.empty()) trick[place++] = card;
        }
        if (place > 0) record.tricks.push_back(trick);  // a line without cards is no trick
    }
    record.claimed = record.tricks.size() < 13;
}

}  // namespace

bool readPbnGame(game::TextFileReader& file, int boardNumber, int table, PbnGameRecord& record) {
    record = PbnGameRecord{};
    int number = 0;
    int found = 0;
    while (!file.atEnd()) {
        const std::string line = file.readLine();
        if (!isPbnTag(line, "Board")) continue;
        const std::string value = PBNTagValue(line);
        if (value == "?") {
            ++number;
        } else if (value != "#") {
            int parsed = -1;
            std::from_chars(value.data(), value.data() + value.size(), parsed);
            number = parsed;
        }
        if (number == boardNumber && ++found == table) break;
    }
    if (found != table) return false;
    while (!file.atEnd()) {
        const std::string line = file.readLine();
        if (isPbnTag(line, "Board")) return false;
        if (line.compare(0, 8, "[Auction") == 0) break;
    }
    if (!readAuction(file, record)) return false;
    while (!file.atEnd()) {
        const std::string line = file.readLine();
        if (isPbnTag(line, "Board")) break;
        if (line.compare(0, 5, "[Play") == 0) {
            readPlay(file, record);
            return true;
        }
    }
    record.claimed = true;  // no play section
    return true;
}

}  // namespace quorvel::records
