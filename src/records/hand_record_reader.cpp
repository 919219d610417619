/*
 * Reads hand-record text back into BoardRecord values, turning the record's language into English
 * letters. parseHandRecordFile finds each "<Hand Record>" header and takes a language digit from
 * any "Symbol:" line before " Board No.". It then calls readResultLines for the board and dealer
 * lines, and readBoardBlock for the vulnerability line, the fourteen diagram lines carrying
 * auction rounds 1-13 and tricks 1-13, and up to two more auction rows. A language once read stays
 * in force for later records until another Symbol field changes it. The first bad field ends the
 * parse with a format error quoting the line.
 */
#include "records/hand_record_reader.h"

#include <charconv>

#include "records/symbol_language.h"
#include "state/code_tables.h"
#include "state/messages.h"

namespace quorvel::records {

namespace {

// Each table shares its index with the matching SymbolWords array, so a language text found at
// index i becomes the English letter at i.
constexpr char kEnglishStrains[5] = {'C', 'D', 'H', 'S', 'N'};
constexpr char kEnglishRanks[5] = {'A', 'K', 'Q', 'J', 'T'};
constexpr char kEnglishSeats[4] = {'N', 'S', 'E', 'W'};

Error formatError(const std::string& detail, int line) {
    return Error{kStatusFormatError, state::messageText(kHandRecordFormatError) + "\n" + detail,
                 line};
}

// The message shows the offending text bracketed, then the reason, under the general hand-record
// error text.
Error lineError(std::string_view text, RecordMessage reason, int line) {
    return formatError(bracketedLine(text) + "\n" + state::messageText(reason), line);
}

// A decimal integer with nothing else around it but blanks.
std::optional<int> integerOf(std::string_view text) {
    // Blanks are trimmed from both ends, so " 12 " gives 12. An all-blank text gives nothing, and
    // so does "1 2", because from_chars stops at the inner blank before the text's end.
    const std::size_t first = text.find_first_not_of(' ');
    if (first == text.npos) return std::nullopt;
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Reading the file line by line with the line count kept for the messages.
struct LineSource {
    state::TextFileReader& file;
    int number = 0;

    bool atEnd() const { return file.atEnd(); }
    std::string next() {
        // The count rises before the read, so `number` is the 1-based number of the line just
        // returned; tabs are expanded so fixed columns line up.
        ++number;
        return state::ExpandTabs(file.readLine());
    }
};

// Words of the record's language back into English.
std::string callToEnglish(std::string call, const SymbolWords& words) {
    // Padding to three characters keeps substr(1, 2) in range. A pass, a double or any call whose
    // last two characters match no strain text comes back padded but otherwise as read.
    call = padded(call, 3);
    for (std::size_t strain = 0; strain < 5; ++strain) {
        if (call.substr(1, 2) == words.strainTexts[strain]) {
            return call.substr(0, 1) + kEnglishStrains[strain] + " ";
        }
    }
    return call;
}

// Only the suit letter and the honour letter are swapped; a spot digit in the rank place passes
// through.
std::string cardToEnglish(std::string card, const SymbolWords& words) {
    for (std::size_t suit = 0; suit < 4; ++suit) {
        if (card[0] == words.strainTexts[suit][0]) {
            card[0] = kEnglishStrains[suit];
            break;
        }
    }
    for (std::size_t rank = 0; rank < 5; ++rank) {
        if (card[1] == words.rankLetters[rank]) {
            card[1] = kEnglishRanks[rank];
            break;
        }
    }
    return card;
}

std::string holdingToEnglish(std::string holding, const SymbolWords& words) {
    for (char& c : holding) {
        for (std::size_t rank = 0; rank < 5; ++rank) {
            if (c == words.rankLetters[rank]) {
                c = kEnglishRanks[rank];
                break;
            }
        }
    }
    return holding;
}

// The name must equal the language's padded seat name in full; -1 means no seat matched, which
// callers turn into an error.
int seatOfName(std::string_view name, const SymbolWords& words) {
    for (std::size_t seat = 0; seat < 4; ++seat) {
        if (name == words.seatNames[seat]) return static_cast<int>(seat);
    }
    return -1;
}

// The four calls of an auction row; a cell that is neither blank nor a call refuses the
// record, since a replay would stop on it.
Status readCalls(const std::string& line, std::array<std::string, 4>& round,
                 const SymbolWords& words, int lineNumber) {
    for (int column = 0; column < 4; ++column) {
        std::string& call = round[static_cast<std::size_t>(column)];
        call = callToEnglish(columns(line, 44 + 4 * column, 3), words);
        // An all-blank cell is accepted; any other cell must be a known call once translated.
        if (call != "   " && state::callCodeIndex(call) < 0) {
            return lineError(line, kIllegalCharacter, lineNumber);
        }
    }
    return success();
}

void readTrick(const std::string& line, std::array<std::string, 5>& trick,
               const SymbolWords& words) {
    for (int column = 0; column < 4; ++column) {
        trick[static_cast<std::size_t>(column)] = columns(line, 63 + 4 * column, 3);
    }
    // Claim rows keep their cells as written. The winner cell is translated only in the form of a
    // blank and a seat letter, so " -" stays as it is.
    if (!isClaimRow(trick)) {
        for (int column = 0; column < 4; ++column) {
            auto& card = trick[static_cast<std::size_t>(column)];
            card = cardToEnglish(card, words);
        }
    }
    trick[4] = columns(line, 79, 2);
    for (std::size_t seat = 0; seat < 4; ++seat) {
        if (trick[4][0] == ' ' && trick[4][1] == words.seatLetters[seat]) {
            trick[4][1] = kEnglishSeats[seat];
            break;
        }
    }
}

// The board line and the dealer line.
Status readResultLines(LineSource& in, const std::string& boardLine, BoardRecord& record,
                       int language) {
    const SymbolWords& words = SymbolLanguage(language);
    std::string number = columns(boardLine, 11, 2);
    // A blank tens digit becomes '0', so " 7" reads as 7, while a blank units digit is refused
    // even though integerOf would accept "7 ".
    if (number[0] == ' ') number[0] = '0';
    const std::optional<int> value = integerOf(number);
    if (!value || number[1] == ' ' || *value < 0 || *value > 99) {
        return lineError(boardLine, kBoardNumberError, in.number);
    }
    record.number = *value;
    // The result: none for a board not played (its contract may be known), "P.O." for one
    // passed out, else a contract with the tricks it made or went down by.
    const std::string contractField = columns(boardLine, 54, 5);
    const std::optional<std::string> contract = ParseContractText(contractField, language);
    if (contract) record.contract = *contract;
    // A blank field means no contract; any other text that ParseContractText refuses stops the
    // read.
    if (!contract && contractField != "     ") {
        return lineError(boardLine, kIllegalCharacter, in.number);
    }
    const bool passedOut = contract && *contract == "P.O.";
    const std::string outcome = columns(boardLine, 63, 4);
    if (passedOut) {
        // Declarer 5 marks a passed-out board, which has no trick count, declarer or score to
        // read.
        record.declarer = 5;
    } else if (outcome != "    ") {
        std::string count = columns(boardLine, 70, 2);
        if (count[0] == ' ') count[0] = '0';
        const std::optional<int> tricks = integerOf(count);
        const int level = contract ? (*contract)[0] - '0' : 0;
        const bool made = outcome == "Made";
        // Made counts odd tricks and Down counts undertricks: for 4S, Made 4 to 7 and Down 1 to 10
        // pass, stored as +4 for Made 4 or -2 for Down 2. A result with no contract is refused.
        const bool sound = contract && tricks && (made || outcome == "Down") &&
                           (made ? *tricks >= level && *tricks <= 7
                                 : *tricks >= 1 && *tricks <= level + 6);
        if (!sound) return lineError(boardLine, kIllegalCharacter, in.number);
        record.tricks = made ? *tricks : -*tricks;
    }

    if (in.atEnd()) return formatError(state::messageText(kUnexpectedEnd), in.number);
    const std::string dealerLine = in.next();
    const std::string field = columns(dealerLine, 2, 15);
    // The field opens with the label, so the name is the first word after its first blank. A field
    // with nothing after the label gives an empty name and dealer 4.
    const std::size_t wordStart = field.find_first_not_of(' ', field.find(' '));
    const std::string dealerWord =
        wordStart == field.npos ? std::string()
                                : field.substr(wordStart, field.find(' ', wordStart) - wordStart);
    // A record of a board without dealer leaves the name blank.
    record.dealer = dealerWord.empty() ? 4 : seatOfName(padded(dealerWord, 5), words);
    if (record.dealer < 0) return lineError(dealerLine, kDealerError, in.number);
    // A record must go on past the dealer line; ending there is refused before the declarer is
    // read.
    if (in.atEnd()) return formatError(state::messageText(kUnexpectedEnd), in.number);
    if (!passedOut && outcome != "    ") {
        // Declarer and score are read from the dealer line only when a result was read; the score
        // may carry a minus sign.
        const int declarer = seatOfName(columns(dealerLine, 54, 5), words);
        const std::optional<int> score = integerOf(columns(dealerLine, 67, 5));
        if (declarer < 0 || !score) return lineError(dealerLine, kIllegalCharacter, in.number);
        record.declarer = declarer;
        record.nsScore = *score;
    }
    return success();
}

// The vulnerability line, the diagram with the auction and play table, and rounds 14-15.
Status readBoardBlock(LineSource& in, BoardRecord& record, int language) {
    const SymbolWords& words = SymbolLanguage(language);
    if (in.atEnd()) return formatError(state::messageText(kUnexpectedEnd), in.number);
    const std::string vulnerabilityLine = in.next();
    record.vulnerability = -1;
    // All four words are tried, so if two matched the later index would win.
    for (std::size_t code = 0; code < 4; ++code) {
        if (columns(vulnerabilityLine, 2, 15) == words.vulnerabilityWords[code]) {
            record.vulnerability = static_cast<int>(code);
        }
    }
    if (record.vulnerability < 0) {
        return lineError(vulnerabilityLine, kVulnerabilityError, in.number);
    }

    std::array<std::string, 14> lines;
    for (int k = 0; k < 14; ++k) {
        if (in.atEnd()) return formatError(state::messageText(kUnexpectedEnd), in.number);
        lines[static_cast<std::size_t>(k)] = in.next();
        if (k >= 1) {
            const Status calls = readCalls(lines[static_cast<std::size_t>(k)],
                                           record.auction[static_cast<std::size_t>(k - 1)], words,
                                           in.number);
            if (!calls) return calls;
            readTrick(lines[static_cast<std::size_t>(k)],
                      record.play[static_cast<std::size_t>(k - 1)], words);
        }
    }
    // A written round 14 or 15 begins with 43 blanks and four call cells, which takes it past 57
    // characters. A shorter or missing line ends these rounds and is used up, which takes the
    // blank line that closes a written block.
    for (std::size_t round = 13; round < 15; ++round) {
        const std::string line = in.atEnd() ? std::string() : in.next();
        if (line.size() <= 57) break;
        const Status calls = readCalls(line, record.auction[round], words, in.number);
        if (!calls) return calls;
    }

    // The holdings: North in lines 1-4, West and East in lines 6-9, South in lines 11-14.
    struct Place {
        int seat, firstLine, column;
    };
    constexpr Place kPlaces[4] = {{engine::North, 0, 19},
                                  {engine::South, 10, 19},
                                  {engine::East, 5, 30},
                                  {engine::West, 5, 8}};
    const int firstDiagramLine = in.number - 14;
    for (int suitLine = 0; suitLine < 4; ++suitLine) {
        const std::size_t suit = static_cast<std::size_t>(3 - suitLine);
        RankMask all = 0;
        std::string text;
        for (const Place& place : kPlaces) {
            const int lineIndex = place.firstLine + suitLine;
            text = columns(lines[static_cast<std::size_t>(lineIndex)], place.column, 14);
            RankMask mask = 0;
            const HoldingError error = parseHolding(holdingToEnglish(text, words), mask);
            const int lineNumber = firstDiagramLine + lineIndex;
            if (error != HoldingError::None) {
                return lineError(text, holdingErrorMessage(error), lineNumber);
            }
            // A card shown by two seats in one suit is refused at the second seat that shows it.
            if (all & mask) return lineError(text, kDuplicateCards, lineNumber);
            all |= mask;
            record.deal[static_cast<std::size_t>(place.seat)][suit] = mask;
        }
        // The four seats together must hold all thirteen ranks of the suit; the message quotes
        // West's text, the last one parsed.
        if (all != engine::FullSuit) {
            return lineError(text, kNotEnoughCards, firstDiagramLine + 5 + suitLine);
        }
    }
    // With every suit complete there are 52 cards, so this catches a hand of more or fewer than 13
    // while another hand makes up the difference.
    for (const auto& hand : record.deal) {
        int cards = 0;
        for (const RankMask mask : hand) cards += engine::cardCount(mask);
        if (cards != 13) {
            return lineError(columns(lines[13], 19, 14), kIllegalDistribution,
                             firstDiagramLine + 13);
        }
    }
    return success();
}

}  // namespace

std::optional<std::string> ParseContractText(std::string_view text, int outputLanguage) {
    const SymbolWords& words = SymbolLanguage(outputLanguage);
    const std::string t = padded(text, 5);
    if (t == "P.O. " || t == "P    " || t == words.passedOutText) return std::string("P.O.");
    if (t[0] < '1' || t[0] > '7') return std::nullopt;
    // Two-character strain texts first: "SA" is notrump where "S" is spades.
    for (const bool oneLetter : {false, true}) {
        for (std::size_t strain = 0; strain < 5; ++strain) {
            const std::string_view s = words.strainTexts[strain];
            if ((s[1] == ' ') != oneLetter) continue;
            if (oneLetter ? t[1] == s[0] : t.substr(1, 2) == s) {
                // A one-letter match takes the doubling marks from characters 3-4, a two-letter
                // match from 4-5, so the result is always four characters: level, English strain
                // and two mark characters.
                return t.substr(0, 1) + kEnglishStrains[strain] + t.substr(oneLetter ? 2 : 3, 2);
            }
        }
    }
    return std::nullopt;
}

HandRecordParse parseHandRecordFile(state::TextFileReader& file) {
    HandRecordParse parse;
    std::vector<BoardRecord> records;
    LineSource in{file};
    int language = 0;
    while (!in.atEnd()) {
        const std::string line = in.next();
        // Comment lines count only before the first record and only up to 400; later "*" lines,
        // such as alert notes, are skipped like any line outside a header.
        if (!line.empty() && line[0] == '*') {
            if (records.empty() && parse.comments.size() < 400) {
                parse.comments.push_back(line.substr(1, 80));
            }
            continue;
        }
        if (line.compare(0, 13, "<Hand Record>") != 0) continue;
        // At the header of a board beyond kMaxBoards, reading stops without error and keeps the
        // boards read so far.
        if (records.size() == static_cast<std::size_t>(kMaxBoards)) break;

        std::string boardLine;
        while (true) {
            if (in.atEnd()) {
                parse.records = formatError(state::messageText(kUnexpectedEnd), in.number);
                return parse;
            }
            boardLine = in.next();
            if (boardLine.compare(0, 10, " Board No.") == 0) break;
            // The Symbol field is looked for only between the header and the board line; its digit
            // is the 80th character.
            if (columns(boardLine, 72, 7) == "Symbol:" && boardLine.size() >= 80 &&
                boardLine[79] >= '0' && boardLine[79] <= '9') {
                language = boardLine[79] - '0';
            }
        }
        BoardRecord record;
        Status read = readResultLines(in, boardLine, record, language);
        if (read) read = readBoardBlock(in, record, language);
        if (!read) {
            parse.records = read.error();
            return parse;
        }
        records.push_back(std::move(record));
    }
    if (records.empty()) {
        // A file with no header at all gives kStatusNoBoard rather than a format error.
        parse.records = Error{kStatusNoBoard, state::messageText(kHandRecordFileEmpty), 0};
    } else {
        parse.records = std::move(records);
    }
    return parse;
}

}  // namespace quorvel::records
