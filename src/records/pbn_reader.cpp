/*
 * Reads a whole PBN file into boards, results and comment lines, then builds a session with its
 * result tables from them. parsePbnFile keeps the leading ";" lines as comments and feeds every
 * later line to a PbnBodyReader. That reader tracks brace commentary across lines and acts only on
 * tag lines. Board opens a slot, and Vulnerable, Dealer, Deal and the result tags fill the current
 * slot or, once a game repeats the board before, that board's second result record. finish checks
 * the last board and cuts the slots to kMaxBoards. pbnSessionOf then scores each result and picks
 * which result tables and information lines the session keeps.
 */
#include "records/pbn_reader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdlib>

#include "records/hand_file.h"
#include "state/contract_score.h"
#include "state/messages.h"
#include "state/qvglob.h"

namespace quorvel::records {

namespace {

using engine::East;
using engine::North;
using engine::South;
using engine::West;

constexpr int kMaxSlots = kMaxBoards + 1;     // the 33rd board is read and checked
constexpr std::size_t kMaxPbnComments = 387;  // 400 less the 13 information lines
// Deal tags list the hands clockwise from their first seat; this order maps a hand's position to
// its seat.
constexpr int kClockwise[4] = {North, East, South, West};

std::optional<int> integerOf(std::string_view text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one integer: "12a", "" and "+5" give nothing, while "-3" gives -3.
    if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

int seatOfLetter(std::string_view value) {
    if (value == "N") return North;
    if (value == "S") return South;
    if (value == "E") return East;
    if (value == "W") return West;
    return -1;
}

int vulnerabilityOfWord(std::string_view value) {
    // Codes 0 to 3 stand for none, North-South, East-West and both vulnerable; -1 marks an unknown
    // word.
    if (value == "None" || value == "Love" || value == "-" || value == "Neither") return 0;
    if (value == "NS") return 1;
    if (value == "EW") return 2;
    if (value == "Both" || value == "All") return 3;
    return -1;
}

bool startsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// "Pass", or a level, a strain and at most "XX", as a Contract value reads once its "T"
// is gone ("3NX").
bool isContractValue(std::string_view value) {
    if (value == "Pass") return true;
    if (value.size() < 2 || value[0] < '1' || value[0] > '7') return false;
    if (std::string_view("CDHSN").find(value[1]) == std::string_view::npos) return false;
    const std::string_view doubling = value.substr(2);
    // Example: "3NX" passes, while "3NXXX" and "3NR" do not.
    return doubling.empty() || doubling == "X" || doubling == "XX";
}

// A result the board table can score: a seat declared a contract. A declarer without a
// contract, or a value that is no contract ("8HX"), is no result.
bool isScorable(const PbnResultRecord& r) {
    // A declarer outside 0-3, such as the pass-out value 5, needs no contract check.
    return r.declarer < 0 || r.declarer > 3 || (r.contractGiven && r.contractValid);
}

class PbnBodyReader {
public:
    explicit PbnBodyReader(PbnParse& parse) : m_parse(parse) {}

    // Handles one body line; false once reading is to stop.
    bool line(const std::string& text, int index);
    // The end of the file: checks the last board and keeps 32 boards.
    void finish();

private:
    bool fail(const std::string& line, RecordMessage reason) {
        return fail(line, state::messageText(reason));
    }
    bool fail(const std::string& line, const std::string& reason) {
        // The error carries the file line counted from one. fail always returns false, so callers
        // can return it to stop reading.
        m_parse.error = Error{
            kStatusFormatError,
            state::messageText(kHandFileFormatError) + "\n" + bracketedLine(line) + "\n" + reason,
            m_lineIndex + 1};
        return false;
    }
    // The slot of the last Board tag kept, or null before the first one.
    PbnBoard* current() { return m_slots.empty() ? nullptr : &m_slots.back(); }
    // The slot before it; "#" values copy from it, and a repeated deal merges into it.
    PbnBoard* previous() { return m_slots.size() < 2 ? nullptr : &m_slots[m_slots.size() - 2]; }
    PbnResultRecord& recordFor(bool PbnResultRecord::*given);
    bool checkCurrentHasDeal();
    void information(std::string_view tag, std::string value);
    bool board(const std::string& line);
    bool vulnerable(const std::string& line);
    bool dealerTag(const std::string& line);
    bool deal(const std::string& line);
    bool parseDeal(const std::string& line, std::string_view text, DealMasks& masks,
                   std::array<int, 4>& counts);
    void becomeSecondResult();
    bool declarer(const std::string& line);
    void contract(std::string value);
    bool result(const std::string& line);
    bool score(const std::string& line);

    PbnParse& m_parse;
    // One slot per Board tag that was not merged as a second result; the last one is the board
    // being read.
    std::vector<PbnBoard> m_slots;
    int m_firstSeatIndex = 0;  // the first seat of the last Deal tag, North at the start
    int m_lineIndex = 0;
    int m_record = 0;  // the result record the game's result tags fill: 1 for a second result
    bool m_gameDealt = false;  // the game being read has given its deal
    // True while a brace commentary is open; the state carries over line ends.
    bool m_inBraces = false;
};

bool PbnBodyReader::line(const std::string& text, int index) {
    m_lineIndex = index;
    // Whether the line is a tag is decided before followCommentary, so a brace opened on this line
    // cannot hide its own tag.
    const bool tagLine = !m_inBraces && !text.empty() && text[0] == '[';
    // Every line, tag or not, updates the brace state, so a brace opened on any line keeps later
    // lines from being read as tags.
    followCommentary(text, m_inBraces);
    if (!tagLine) return true;
    // These tags fill the file's information and are read even before the first Board tag.
    for (const std::string_view tag : {"Event", "Site", "Date", "North", "South", "East", "West"}) {
        if (isPbnTag(text, tag)) {
            information(tag, PBNTagValue(text));
            return true;
        }
    }
    if (isPbnTag(text, "Board")) return board(text);
    if (isPbnTag(text, "ScoreTable")) {
        m_parse.scoreTableSeen = true;
        return true;
    }
    if (current() == nullptr) return true;  // no board for the tag to refer to
    if (isPbnTag(text, "Vulnerable")) return vulnerable(text);
    if (isPbnTag(text, "Dealer")) return dealerTag(text);
    // isPbnTag needs a blank or quote after the name, so "Deal" takes no "Dealer" line and "Event"
    // takes no "EventDate".
    if (isPbnTag(text, "Deal")) return deal(text);
    if (isPbnTag(text, "Declarer")) return declarer(text);
    if (isPbnTag(text, "Contract")) {
        contract(PBNTagValue(text));
        return true;
    }
    if (isPbnTag(text, "Result")) return result(text);
    if (isPbnTag(text, "Score")) return score(text);
    return true;
}

void PbnBodyReader::information(std::string_view tag, std::string value) {
    // A leading "##" is dropped; an empty value, "#" or "?" then sets nothing.
    if (startsWith(value, "##")) value.erase(0, 2);
    if (value.empty() || value == "#" || value == "?") return;
    PbnInformation& info = m_parse.information;
    std::string* target = nullptr;
    if (tag == "Event") target = &info.event;
    if (tag == "Site") target = &info.site;
    if (tag == "Date") target = &info.date;
    // For the seat tags, the first name for a seat goes to player set 0 and a later one to set 1.
    if (target == nullptr) {
        const std::size_t seat = static_cast<std::size_t>(seatOfLetter(tag.substr(0, 1)));
        target = info.players[0][seat].empty() ? &info.players[0][seat] : &info.players[1][seat];
    }
    // A field already filled keeps its first value, so a third name for the same seat is dropped.
    if (target->empty()) *target = std::move(value);
}

// A game that gave no deal (and did not become a second result) is refused: a board
// without cards cannot be played.
bool PbnBodyReader::checkCurrentHasDeal() {
    const PbnBoard* board = current();
    if (board == nullptr || board->dealGiven) return true;
    // The error reports the line of the board's own Board tag, not the tag being read.
    m_lineIndex = board->boardLine;
    return fail(board->boardTag, kNotEnoughCards);
}

bool PbnBodyReader::board(const std::string& line) {
    // Reading stops here without an error. finish then checks the last slot and drops those above
    // kMaxBoards.
    if (static_cast<int>(m_slots.size()) == kMaxSlots) return false;  // the 34th board
    const int index = m_lineIndex;
    if (!checkCurrentHasDeal()) return false;
    // checkCurrentHasDeal may move m_lineIndex to the earlier Board line; putting it back makes
    // errors on this tag name its own line.
    m_lineIndex = index;
    const std::string value = PBNTagValue(line);
    PbnBoard slot;
    slot.boardLine = index;
    slot.boardTag = line;
    // "?" numbers the board by its slot position: the third slot gets 3.
    if (value == "?") {
        slot.number = static_cast<int>(m_slots.size()) + 1;
    } else if (value == "#") {
        // "#" repeats the previous board's number, so it needs a board before it.
        if (current() == nullptr) return fail(line, kBoardNumberError);
        slot.number = current()->number;
    } else {
        const std::optional<int> number = integerOf(value);
        // Only whole numbers from 0 to 99 are accepted.
        if (!number || *number < 0 || *number > 99) return fail(line, kBoardNumberError);
        slot.number = *number;
    }
    m_slots.push_back(slot);
    // A new game starts: its results go to record 0, and it has not given a deal yet.
    m_record = 0;
    m_gameDealt = false;
    // Each Board tag is logged with its line index and its one-based slot number.
    m_parse.boardTags.emplace_back(index, static_cast<int>(m_slots.size()));
    return true;
}

bool PbnBodyReader::vulnerable(const std::string& line) {
    const std::string value = PBNTagValue(line);
    int code = vulnerabilityOfWord(value);
    // "#" copies the previous board's vulnerability; with no previous board the code stays -1 and
    // the tag fails.
    if (value == "#" && previous() != nullptr) code = previous()->vulnerability;
    if (code < 0) return fail(line, kVulnerabilityError);
    current()->vulnerability = code;
    return true;
}

bool PbnBodyReader::dealerTag(const std::string& line) {
    const std::string value = PBNTagValue(line);
    int seat = seatOfLetter(value);
    if (value == "#" && previous() != nullptr) seat = previous()->dealer;
    // A blank or empty value gives 4.
    if (value == " " || value.empty()) seat = 4;  // as written for a board without dealer
    if (seat < 0) return fail(line, kDealerError);
    current()->dealer = seat;
    return true;
}

bool PbnBodyReader::parseDeal(const std::string& line, std::string_view text, DealMasks& masks,
                              std::array<int, 4>& counts) {
    // The seat letter before ":" sets where the clockwise order starts. Without one, the first
    // seat of the last Deal tag stays in force.
    const int first = seatOfLetter(text.substr(0, 1));
    if (first >= 0) {
        for (int i = 0; i < 4; ++i) {
            if (kClockwise[i] == first) m_firstSeatIndex = i;
        }
    }
    // Position 2 skips the seat letter and its ":".
    std::size_t pos = 2;
    for (int hand = 0; hand < 4 && pos < text.size(); ++hand) {
        const std::size_t seat =
            static_cast<std::size_t>(kClockwise[(m_firstSeatIndex + hand) % 4]);
        masks[seat] = {};
        // Suits run from index 3 down to 0, and each "." moves to the next suit. The blank after
        // the fourth suit takes the index below 0 and ends the hand.
        int suit = 3;
        while (suit >= 0 && pos < text.size()) {
            const char c = text[pos++];
            if (c == ' ' || c == '.') {
                --suit;
                if (c == '.' && suit >= 0) masks[seat][static_cast<std::size_t>(suit)] = 0;
                continue;
            }
            // A character that is not a rank fails the Deal tag, and with it the file.
            const int bit = rankBit(c);
            if (bit < 0) return fail(line, kIllegalCharacter);
            RankMask& mask = masks[seat][static_cast<std::size_t>(suit)];
            mask = static_cast<RankMask>(mask | (1u << bit));
            // counts keeps each seat's card total for the thirteen-card check in deal().
            ++counts[seat];
        }
    }
    return true;
}

// The game gives the second result of the board before it: its slot is given back, the
// results it has read so far and those still to come go to that board's second record.
void PbnBodyReader::becomeSecondResult() {
    // The results read so far are copied before their slot is dropped.
    const PbnResultRecord early = current()->results[0];
    m_slots.pop_back();
    // This game's Board tag entry now points at the board it joins.
    m_parse.boardTags.back().second = static_cast<int>(m_slots.size());
    // Later result tags of this game go to the second record.
    m_record = 1;
    PbnResultRecord& second = current()->results[1];
    // Only the fields this game gave overwrite the second record, and the given flags are
    // combined, so fields set earlier stay marked.
    if (early.declarerGiven) {
        second.declarer = early.declarer;
        second.declarerEmpty = early.declarerEmpty;
    }
    if (early.contractGiven) {
        second.contract = early.contract;
        second.contractValid = early.contractValid;
    }
    if (early.resultGiven) second.tricks = early.tricks;
    if (early.scoreGiven) second.score = early.score;
    second.declarerGiven |= early.declarerGiven;
    second.contractGiven |= early.contractGiven;
    second.resultGiven |= early.resultGiven;
    second.scoreGiven |= early.scoreGiven;
}

bool PbnBodyReader::deal(const std::string& line) {
    const std::string value = PBNTagValue(line);
    if (m_gameDealt) {
        // A game gives its deal once: a repeat of it changes nothing, another deal is
        // a fault of the file rather than a reason to drop a board.
        DealMasks masks{};
        std::array<int, 4> counts{};
        // "#" repeats the deal and is accepted as it is.
        if (value == "#") return true;
        if (!parseDeal(line, value, masks, counts)) return false;
        // After a merge current() is the joined board, so a repeat is compared with that board's
        // deal.
        if (masks == current()->deal) return true;
        return fail(line, "The game gives a second, different deal.");
    }
    m_gameDealt = true;
    // A first deal of "#" makes this game the previous board's second result; with no board before
    // it, the game has no cards.
    if (value == "#") {
        if (previous() == nullptr) return fail(line, kNotEnoughCards);
        becomeSecondResult();
        return true;
    }
    DealMasks masks{};
    std::array<int, 4> counts{};
    if (!parseDeal(line, value, masks, counts)) return false;
    PbnBoard& board = *current();
    // The same cards under the same board number as the board before make this game another result
    // of that board.
    if (previous() != nullptr && previous()->deal == masks && previous()->number == board.number) {
        becomeSecondResult();
        return true;
    }
    // The checks run per suit. A card held by two seats fails before a missing card, and the
    // thirteen-card counts come last, so a full deal split 14-12 fails as a distribution error.
    for (std::size_t suit = 0; suit < 4; ++suit) {
        RankMask all = 0;
        for (std::size_t seat = 0; seat < 4; ++seat) {
            if (all & masks[seat][suit]) return fail(line, kDuplicateCards);
            all |= masks[seat][suit];
        }
        if (all != engine::FullSuit) return fail(line, kNotEnoughCards);
    }
    for (const int count : counts) {
        if (count != 13) return fail(line, kIllegalDistribution);
    }
    board.deal = masks;
    board.dealGiven = true;
    return true;
}

PbnResultRecord& PbnBodyReader::recordFor(bool PbnResultRecord::*given) {
    // m_record picks record 0, or 1 once the game became a second result. The member pointer marks
    // which field the file gave.
    PbnResultRecord& r = current()->results[static_cast<std::size_t>(m_record)];
    r.*given = true;
    return r;
}

bool PbnBodyReader::declarer(const std::string& line) {
    std::string value = PBNTagValue(line);
    // "?" leaves the record untouched; a leading "^" is dropped before the seat letter is read.
    if (value == "?") return true;
    if (startsWith(value, "^")) value.erase(0, 1);
    const int seat = seatOfLetter(value);
    if (seat < 0 && !value.empty()) return fail(line, kIllegalCharacter);
    PbnResultRecord& r = recordFor(&PbnResultRecord::declarerGiven);
    // An empty Declarer is stored as 5 with declarerEmpty set. tableResult reads it as a pass-out
    // unless a contract was given.
    r.declarer = seat < 0 ? 5 : seat;
    r.declarerEmpty = value.empty();
    return true;
}

void PbnBodyReader::contract(std::string value) {
    if (value == "?") return;
    // Example: "3nt" becomes "3NT", loses its first "T" to "3N" and is stored as "3N  "; "pass"
    // becomes "Pass".
    value = upperCase(value);
    if (value == "PASS") value = "Pass";
    const std::size_t t = value.find('T');
    if (t != value.npos) value.erase(t, 1);
    PbnResultRecord& r = recordFor(&PbnResultRecord::contractGiven);
    r.contract = padded(value, 4);
    // An invalid contract is still stored, only flagged, so isScorable can ignore the result
    // instead of failing the file.
    r.contractValid = isContractValue(value);
}

bool PbnBodyReader::result(const std::string& line) {
    std::string value = PBNTagValue(line);
    if (value == "?" || value.empty()) return true;
    if (startsWith(value, "^")) value.erase(0, 1);
    const std::optional<int> tricks = integerOf(value);
    // A trick count that is not a whole number from 0 to 13 fails the file.
    if (!tricks || *tricks < 0 || *tricks > 13) return fail(line, kIllegalCharacter);
    recordFor(&PbnResultRecord::resultGiven).tricks = *tricks;
    return true;
}

bool PbnBodyReader::score(const std::string& line) {
    std::string value = PBNTagValue(line);
    if (value == "?" || value.empty()) return true;
    // Example: "NS 420" and "NS 420 extra" both give 420, because the value is cut at its first
    // blank.
    if (startsWith(value, "NS ") || startsWith(value, "EW ")) value.erase(0, 3);
    value = value.substr(0, value.find(' '));
    const std::optional<int> points = integerOf(value);
    if (!points || std::abs(*points) > 99999) return fail(line, kIllegalCharacter);
    recordFor(&PbnResultRecord::scoreGiven).score = *points;
    return true;
}

void PbnBodyReader::finish() {
    // A last game without a deal fails the file here, before the boards are handed over.
    if (!checkCurrentHasDeal()) return;
    if (static_cast<int>(m_slots.size()) > kMaxBoards) {
        m_slots.resize(kMaxBoards);
        m_parse.boardsDropped = true;
        // Board tags of dropped slots are set to 0, so they refer to no board.
        for (auto& tag : m_parse.boardTags) {
            if (tag.second > kMaxBoards) tag.second = 0;
        }
    }
    m_parse.boards = std::move(m_slots);
}

bool isHeadSkip(const std::string& line, bool commentStored) {
    // "% PBN" and "% EXPORT" lines are always skipped in the head. A bare ";" or "%" is skipped
    // only before the first comment; after it, a bare ";" is kept as a comment and a bare "%" ends
    // the head.
    if (startsWith(line, "% PBN") || startsWith(line, "% EXPORT")) return true;
    return !commentStored && (line == ";" || line == "; " || line == "%" || line == "% ");
}

// A result as the board table keeps it: tricks over six or minus the undertricks, and
// the North-South score, computed when the file gives none.
PbnTableResult tableResult(const PbnResultRecord& r, int vulnerability) {
    PbnTableResult t;
    // Contracts are padded to four characters, so a pass contract is stored as exactly "Pass".
    const bool pass = r.contract == "Pass";
    t.declarer = pass ? 5 : r.declarer;
    if (r.declarerEmpty && !pass && r.contractGiven && !r.contract.empty() &&
        r.contract != "    ") {
        t.declarer = 4;  // an empty Declarer does not pass out a board with a contract
    }
    if (t.declarer == 5) {
        t.contract = "P.O.";
        return t;
    }
    t.contract = padded(r.contract, 4);
    // Declarer 4 keeps its contract but gets no tricks or score.
    if (t.declarer == 4) return t;
    const char levelChar = t.contract[0];
    // A contract that does not start with a digit counts as level 0.
    const int level = levelChar >= '0' && levelChar <= '9' ? levelChar - '0' : 0;
    const int taken = r.tricks == -99 ? 6 + level : r.tricks;  // no Result: made exactly
    const int score = r.score == -99
                          ? state::ContractScore(t.contract, t.declarer, vulnerability, taken).total
                          : r.score;
    // Example: 4S with 11 tricks gives 5, one over; with 8 tricks, 8-6-4 is -2, two down.
    t.tricks = taken - 6 - level >= 0 ? taken - 6 : taken - 6 - level;
    // Seats 0 and 1 count as North-South.
    const bool northSouth = t.declarer / 2 == 0;
    t.nsScore = std::abs(score);
    // The file's score sign is not used. The score is positive when North-South make or East-West
    // go down, so East-West one down gives a positive nsScore.
    if ((northSouth && t.tricks < 0) || (!northSouth && t.tricks > 0)) t.nsScore = -t.nsScore;
    return t;
}

std::vector<std::string> informationLines(const PbnInformation& info, bool twoResults) {
    // Thirteen fixed lines: 0-2 event, site and date; 3 and 8 the team headings; 4-7 and 9-12 the
    // first and second player sets in North, South, East, West order.
    std::vector<std::string> lines(13);
    auto put = [&](std::size_t i, const char* prefix, const std::string& value) {
        // An empty value leaves its line empty, to be trimmed later or kept as a gap.
        if (!value.empty()) lines[i] = prefix + value;
    };
    put(0, " Event: ", info.event);
    put(1, " Site:  ", info.site);
    put(2, " Date:  ", info.date);
    constexpr const char* kSeatPrefix[4] = {" North: ", " South: ", " East:  ", " West:  "};
    for (std::size_t set = 0; set < 2; ++set) {
        for (std::size_t seat = 0; seat < 4; ++seat) {
            put(4 + 5 * set + seat, kSeatPrefix[seat], info.players[set][seat]);
        }
    }
    // Team headings are written only when both tables keep results.
    if (twoResults) {
        lines[3] = " [Team A]";
        lines[8] = " [Team B]";
    }
    return lines;
}

// Ends the comment lines with one empty line after the last one with text.
void cutCommentLines(std::vector<std::string>& lines) {
    std::size_t last = lines.size();
    while (last > 0 && lines[last - 1].empty()) --last;
    // Example: "a", "", "", "" become "a", ""; all-empty lines are cleared; a list without a
    // trailing empty line is left as it is.
    if (last == 0) {
        lines.clear();
    } else if (last < lines.size()) {
        lines.resize(last + 1);
    }
}

}  // namespace

std::string withoutCommentary(std::string_view line, bool& inBraces) {
    std::string text;
    // Characters inside braces, the braces included, become blanks, so the text keeps its columns;
    // a ";" outside braces ends the line.
    for (const char c : line) {
        if (inBraces) {
            // The closing "}" is still blanked, and commentary ends after it.
            inBraces = c != '}';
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
    return text;
}

void followCommentary(std::string_view line, bool& inBraces) {
    // A "%" line is an escape line for the program that wrote the file, never commentary:
    // a brace or semicolon in it opens nothing.
    if (!inBraces && !line.empty() && line[0] == '%') return;
    // A brace may open a commentary after a tag's "]".
    if (!inBraces && !line.empty() && line[0] == '[') {
        line = line.substr(std::min(line.find(']'), line.size()));
    }
    // Only the brace state is wanted here; the text is dropped.
    withoutCommentary(line, inBraces);
}

std::string PBNTagValue(std::string_view line) {
    const std::size_t open = line.find('"');
    // The value is the text between the first two quotes; a line without both quotes gives empty.
    if (open == line.npos) return {};
    const std::size_t close = line.find('"', open + 1);
    if (close == line.npos) return {};
    return std::string(line.substr(open + 1, close - open - 1));
}

bool isPbnTag(std::string_view line, std::string_view tag) {
    if (line.empty() || line[0] != '[') return false;
    std::size_t at = line.find_first_not_of(" \t", 1);
    // A character must follow the name and be a blank or quote, so "Deal" matches neither "Dealer"
    // nor "[Deal]".
    if (at == line.npos || line.size() - at <= tag.size()) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        // Tag names compare without regard to case.
        if (std::toupper(static_cast<unsigned char>(line[at + i])) !=
            std::toupper(static_cast<unsigned char>(tag[i]))) {
            return false;
        }
    }
    at += tag.size();
    return line[at] == ' ' || line[at] == '\t' || line[at] == '"';
}

namespace {

// A tag line "[Name "value"]" (blanks allowed before the name and around the value), or
// the export's "% PBN" escape line.
bool speaksPbn(std::string_view line) {
    // Any "%" line that contains "PBN" counts.
    if (startsWith(line, "%") && line.find("PBN") != line.npos) return true;
    const std::size_t open = line.find_first_not_of(" \t");
    if (open == line.npos || line[open] != '[') return false;
    const std::size_t name = line.find_first_not_of(" \t", open + 1);
    if (name == line.npos || !std::isalpha(static_cast<unsigned char>(line[name]))) return false;
    const std::size_t quote = line.find('"', name);
    return quote != line.npos && line.find('"', quote + 1) != line.npos &&
           line.find(']', quote) != line.npos;
}

}  // namespace

PbnParse parsePbnFile(state::TextFileReader& file) {
    PbnParse parse;
    PbnBodyReader body(parse);
    bool inHead = true;
    for (int index = 0; !file.atEnd(); ++index) {
        const std::string line = file.readLine();
        // tagSeen is set by the first line that looks like PBN and then stays true.
        if (!parse.tagSeen) parse.tagSeen = speaksPbn(line);
        if (inHead) {
            if (isHeadSkip(line, !parse.comments.empty())) continue;
            // Once kMaxPbnComments are stored, a further ";" line ends the head. The body ignores
            // it because it is no tag.
            if (startsWith(line, ";") && parse.comments.size() < kMaxPbnComments) {
                // The ";" itself is dropped.
                parse.comments.push_back(line.substr(1));
                continue;
            }
            inHead = false;
        }
        // Reading stops at the first error or at the Board tag past kMaxSlots.
        if (!body.line(line, index)) break;
    }
    // finish runs only without an error and may set one itself; any error leaves no boards.
    if (!parse.error) body.finish();
    if (parse.error) parse.boards.clear();
    return parse;
}

PbnSession pbnSessionOf(const PbnParse& parse) {
    PbnSession session;
    session.pbnCommentCount = static_cast<int>(parse.comments.size());
    // The mode starts at 3 and can only drop.
    session.resultMode = 3;
    // After finish, parse.boards holds at most kMaxBoards entries, which this array's indexing
    // depends on.
    std::array<std::array<PbnTableResult, 2>, kMaxBoards> tables{};
    for (std::size_t b = 0; b < parse.boards.size(); ++b) {
        const PbnBoard& board = parse.boards[b];
        for (std::size_t t = 0; t < 2; ++t) {
            const PbnResultRecord& r = board.results[t];
            if (!isScorable(r)) {
                session.resultsIgnored = true;  // tables[b][t] stays "no result"
            } else {
                tables[b][t] = tableResult(r, board.vulnerability);
            }
        }
        // A second result is seen when any board's table B has a declarer other than 4.
        if (tables[b][1].declarer != 4) session.secondResultSeen = true;
        // A board with no table A result sets mode 1 for the whole session. Otherwise a missing
        // table B result drops mode 3 to 2, so boards with A and B results followed by one with A
        // only give 2.
        if (tables[b][0].declarer == 4) {
            session.resultMode = 1;
        } else if (tables[b][1].declarer == 4 &&
                   session.resultMode == state::record_results::TablesAB) {
            session.resultMode = 2;
        }
    }
    // A file without boards also gets mode 1.
    if (parse.boards.empty()) session.resultMode = 1;

    std::vector<std::string> info =
        informationLines(parse.information, session.resultMode == state::record_results::TablesAB);
    std::size_t kept = session.resultMode == state::record_results::Partial  ? 3
                       : session.resultMode == state::record_results::TableA ? 8
                                                                             : 13;
    if (parse.boards.empty()) kept = 13;
    session.commentLines = parse.comments;
    // The information lines follow the file's own comments.
    session.commentLines.insert(session.commentLines.end(), info.begin(), info.begin() + kept);
    cutCommentLines(session.commentLines);

    for (std::size_t b = 0; b < parse.boards.size(); ++b) {
        // TableA and above fill table A; only TablesAB fills table B.
        if (session.resultMode >= state::record_results::TableA) session.tableA[b] = tables[b][0];
        if (session.resultMode == state::record_results::TablesAB) session.tableB[b] = tables[b][1];
    }
    return session;
}

std::string pbnNoBoardReason(const PbnParse& parse) {
    if (parse.boardTags.empty()) return "No [Board] tag was found in the file.";
    return "No game of the file holds a deal.";
}

Error pbnNoBoardError(const PbnParse& parse) {
    // A file with no PBN-looking line at all is reported as not PBN, before the no-board reasons
    // are considered.
    if (!parse.tagSeen) {
        return Error{kStatusNoBoard,
                     "This is not a PBN file: it holds no PBN tag such as [Board \"1\"].", 0};
    }
    return Error{kStatusNoBoard,
                 state::messageText(kHandFileEmpty) + "\n" + pbnNoBoardReason(parse), 0};
}

std::vector<std::string> pbnCommentLinesAfterError(const PbnParse& parse) {
    std::vector<std::string> lines = parse.comments;
    // After an error all 13 information lines are kept, without team headings and without
    // trimming.
    const std::vector<std::string> info = informationLines(parse.information, false);
    lines.insert(lines.end(), info.begin(), info.end());
    return lines;
}

}  // namespace quorvel::records
