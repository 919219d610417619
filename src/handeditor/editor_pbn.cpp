// The editor's reading of PBN files: the leading comment lines, the event, site and date
// of the first board that has them, and each board's number, vulnerability, dealer and
// deal. Repeated deals of one board (several results of it) fold into one board; every
// other tag is passed over.
#include <charconv>
#include <optional>

#include "engine/encodings.h"
#include "handeditor/board_store.h"
#include "platform/text_codec.h"
#include "records/pbn_reader.h"

namespace quorvel::handeditor {

namespace {

// The reader keeps at most 397 head comment lines, so that with the three Event, Site and Date
// lines reserved after them the list holds no more than 400; lines past that are dropped but still
// count as head.
constexpr std::size_t kMaxComments = 400;

bool startsWith(std::string_view line, std::string_view prefix) {
    return line.substr(0, prefix.size()) == prefix;
}

// The whole value must be a decimal number from 0 to 99: "7" gives 7, while "", "7a", "-3" and
// "120" give no number, which boardTag reports as a board-number error.
std::optional<int> boardNumber(const std::string& v) {
    int n = 0;
    const auto [end, err] = std::from_chars(v.data(), v.data() + v.size(), n);
    if (v.empty() || err != std::errc() || end != v.data() + v.size() || n < 0 || n > 99) {
        return std::nullopt;
    }
    return n;
}

// Codes are 0 none, 1 NS, 2 EW and 3 both; the spellings must match exactly, case included, and
// anything else gives -1, a vulnerability error.
int vulnerabilityOf(const std::string& v) {
    if (v == "None" || v == "Love" || v == "-" || v == "Neither") return 0;
    if (v == "NS") return 1;
    if (v == "EW") return 2;
    if (v == "Both" || v == "All") return 3;
    return -1;
}

// Seats as numbered here are N 0, S 1, E 2 and W 3; lower case, empty and longer values give -1.
int dealerOf(const std::string& v) {
    if (v.size() != 1) return -1;
    switch (v[0]) {
        case 'N': return 0;
        case 'S': return 1;
        case 'E': return 2;
        case 'W': return 3;
        default: return -1;
    }
}

// The four hands of a Deal value; the EditorText of the first fault, or 0.
int parseDeal(const std::string& v, records::DealMasks& deal) {
    deal = {};
    // Clockwise from the named seat: North, East, South, West.
    constexpr int kClockwise[4] = {engine::North, engine::East, engine::South, engine::West};
    // The first character names the seat of the first hand, and anything but N, E or S, an empty
    // value included, counts as West. Parsing starts at index 2, passing over that letter and the
    // character after it.
    int start = 3;
    if (!v.empty() && v[0] == 'N') start = 0;
    if (!v.empty() && v[0] == 'E') start = 1;
    if (!v.empty() && v[0] == 'S') start = 2;
    int hand = 0, suit = 3;  // spades first
    // Each space moves to the next hand clockwise and restarts at spades, and each dot moves down
    // one suit; a fifth hand or a fifth suit is an illegal character. With start 1 the hands go
    // East, South, West, North.
    for (std::size_t i = 2; i < v.size(); ++i) {
        const char c = v[i];
        if (c == ' ') {
            if (++hand > 3) return kIllegalCharacter;
            suit = 3;
            continue;
        }
        if (c == '.') {
            if (--suit < 0) return kIllegalCharacter;
            continue;
        }
        const int bit = records::rankBit(c);
        // Any character that rankBit rejects is illegal, and so is '1' even where rankBit gives it
        // a bit.
        if (bit < 0 || c == '1') return kIllegalCharacter;
        const int seat = kClockwise[(start + hand) % 4];
        records::RankMask& mask = deal[static_cast<std::size_t>(seat)][static_cast<std::size_t>(suit)];
        const records::RankMask card = static_cast<records::RankMask>(1u << bit);
        // Only a card repeated within one hand's suit is caught here; a card given to two hands is
        // left to checkDeal.
        if (mask & card) return kDuplicateCards;
        mask |= card;
    }
    return 0;
}

// A complete deal: every card once, 13 to each hand.
int checkDeal(const records::DealMasks& deal) {
    // Suits are checked spades first: overlapping masks mean a card is in two hands, and a union
    // short of FullSuit means a card is missing. Hand sizes are counted only once all 52 cards are
    // present, so 14 cards in one hand and 12 in another give an illegal distribution.
    for (int suit = 3; suit >= 0; --suit) {
        records::RankMask all = 0;
        for (const auto& hand : deal) {
            const records::RankMask m = hand[static_cast<std::size_t>(suit)];
            if (all & m) return kDuplicateCards;
            all |= m;
        }
        if (all != engine::FullSuit) return kNotEnoughCards;
    }
    for (const auto& hand : deal) {
        int cards = 0;
        for (const records::RankMask m : hand) cards += engine::cardCount(m);
        if (cards != 13) return kIllegalDistribution;
    }
    return 0;
}

class EditorPbnReader {
public:
    EditorPbnReader(BoardStore& store, const EditorLanguage& texts) : m_store(store), m_texts(texts) {}

    // Lines are split on LF with a trailing CR dropped. The first line that is not head goes on to
    // tagLine in the same pass. A format error returns at once with the outcome fail built, while
    // a full store only stops reading.
    FileOutcome read(const std::string& text) {
        std::size_t at = 0;
        while (at < text.size()) {
            std::size_t end = text.find('\n', at);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(at, end - at);
            at = end + 1;
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (m_leading && leadingLine(line)) continue;
            if (!tagLine(line)) return m_outcome;
            if (m_stopped) break;
        }
        // A file that ends after a Board tag with no Deal gets the same error a following Board
        // tag would give.
        if (m_board > 0 && !m_dealGiven) fail(m_boardTag, kNotEnoughCards);
        trimComments();
        return m_outcome;
    }

private:
    // True when the line belongs to the file's head.
    bool leadingLine(const std::string& line) {
        if (startsWith(line, "% PBN") || startsWith(line, "% EXPORT")) return true;
        // Before the first comment line, bare "%" and ";" lines are passed over. After it, ";"
        // lines become empty comment lines, while a bare "%" ends the head.
        if (!m_commentTaken && (line == "%" || line == "% " || line == ";" || line == "; ")) {
            return true;
        }
        if (startsWith(line, ";")) {
            if (m_store.comments.size() + 3 < kMaxComments) m_store.comments.push_back(line.substr(1));
            m_commentTaken = true;
            return true;
        }
        // The first line that is not head reserves three empty comment lines, starting at
        // m_infoLine, for Event, Site and Date.
        m_leading = false;
        m_infoLine = m_store.comments.size();
        m_store.comments.resize(m_infoLine + 3);
        return false;
    }

    // False after a format error.
    bool tagLine(const std::string& line) {
        const std::string v = records::PBNTagValue(line);
        if (startsWith(line, "[Event ")) information(0, " Event: ", v);
        if (startsWith(line, "[Site ")) information(1, " Site:  ", v);
        if (startsWith(line, "[Date ")) information(2, " Date:  ", v);
        // A Board tag of "#" starts no new board: it falls through, and the tags after it keep
        // filling the current board.
        if (startsWith(line, "[Board ") && v != "#") return boardTag(line, v);
        if (m_board == 0) return true;  // no board yet to give the value to
        StoredBoard& b = m_store.slot(m_board);
        if (startsWith(line, "[Vulnerable ")) {
            const int code = v == "#" ? previous().vulnerability : vulnerabilityOf(v);
            if (code < 0) return fail(line, kVulnerabilityError);
            b.vulnerability = code;
        }
        if (startsWith(line, "[Dealer ")) {
            const int code = v == "#" ? previous().dealer : dealerOf(v);
            if (code < 0) return fail(line, kDealerError);
            b.dealer = code;
        }
        if (startsWith(line, "[Deal ")) return dealTag(line, v);
        return true;
    }

    void information(std::size_t which, const char* label, std::string v) {
        if (m_leading || m_infoLine + which >= m_store.comments.size()) return;
        // A leading "##" is stripped, so "##Pairs" gives " Event: Pairs". Only an empty line is
        // filled, so the first board that gives a value wins.
        if (startsWith(v, "##")) v.erase(0, 2);
        std::string& target = m_store.comments[m_infoLine + which];
        if (!v.empty() && v != "#" && v != "?" && target.empty()) target = label + v;
    }

    bool boardTag(const std::string& line, const std::string& v) {
        // A board must have its Deal before the next Board tag; the error quotes the earlier
        // board's tag line, kept in m_boardTag.
        if (m_board > 0 && !m_dealGiven) return fail(m_boardTag, kNotEnoughCards);
        // With every slot used, reading stops and the rest of the file is dropped, and the outcome
        // reports this instead of an error.
        if (m_board == kSlots) {
            m_outcome.boardsDropped = true;
            m_stopped = true;
            return true;
        }
        ++m_board;
        const std::optional<int> number = v == "?" ? std::optional<int>(m_board) : boardNumber(v);
        if (!number) return fail(line, kBoardNumberError);
        StoredBoard& b = m_store.slot(m_board);
        b = {};
        b.number = *number;
        // Values the file does not give are the board number's defaults.
        if (*number > 0) {
            b.dealer = defaultDealer(*number);
            b.vulnerability = defaultVulnerability(*number);
        }
        m_dealGiven = false;
        m_boardTag = line;
        return true;
    }

    bool dealTag(const std::string& line, const std::string& v) {
        StoredBoard& b = m_store.slot(m_board);
        if (v == "#") {
            dropBoard();
            return true;
        }
        // The deal is parsed into the slot before it is compared with the board before. A repeat
        // with the same number is dropped before checkDeal, because the kept board was already
        // checked.
        if (const int fault = parseDeal(v, b.deal)) return fail(line, fault);
        m_dealGiven = true;
        if (m_board > 1 && b.deal == previous().deal && b.number == previous().number) {
            dropBoard();  // a further result of the same board
            return true;
        }
        if (const int fault = checkDeal(b.deal)) return fail(line, fault);
        return true;
    }

    // Number 0 marks the slot unused, and stepping back makes the next Board tag reuse it.
    void dropBoard() {
        m_store.slot(m_board).number = 0;
        --m_board;
        m_dealGiven = true;  // the board before it stays whole
    }

    const StoredBoard& previous() const {
        return m_board > 1 ? m_store.slot(m_board - 1) : m_store.slot(m_board);
    }

    // The message is the error head, then the offending line in brackets decoded from Windows-1252
    // to match the UTF-8 texts, then the fault's text. Returning false makes read return this
    // outcome at once.
    bool fail(const std::string& line, int text) {
        m_outcome = {records::kStatusFormatError,
                     m_texts.text(kFormatErrorHead) + "\n[" +
                         platform::decodeText(line, platform::Codepage::Windows1252) + "]\n" +
                         m_texts.text(text),
                     false};
        trimComments();
        return false;
    }

    // Trailing empty comment lines go, except one; none when all are empty.
    void trimComments() {
        std::vector<std::string>& c = m_store.comments;
        std::size_t last = c.size();
        while (last > 0 && c[last - 1].empty()) --last;
        // For example, comments "a", "", "", "" keep "a" and one empty line.
        if (last == 0) {
            c.clear();
        } else if (last < c.size()) {
            c.resize(last + 1);
        }
    }

    BoardStore& m_store;
    const EditorLanguage& m_texts;
    FileOutcome m_outcome;
    bool m_leading = true;
    bool m_commentTaken = false;
    bool m_stopped = false;
    bool m_dealGiven = false;
    std::size_t m_infoLine = 0;
    int m_board = 0;  // boards counted so far: the slot of the current board
    std::string m_boardTag;
};

}  // namespace

FileOutcome parseEditorPbn(const std::string& text, BoardStore& store, const EditorLanguage& texts) {
    store.comments.clear();
    store.clearNumbers();
    return EditorPbnReader(store, texts).read(text);
}

}  // namespace quorvel::handeditor
