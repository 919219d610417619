/*
 * Loads one board as another table played it into a ReplayBoard, then steps through its play.
 * replayBoardFromRecord uses the shared hand-record reader for the deal, contract, auction and
 * play, then cuts the window's label texts from fixed columns of the board's header lines.
 * ReadClosedRoomBoard feeds it the text that closedRoomRecordText picks, while
 * ReadPBNBoardForReplay builds the record from the session's deals, score table and PBN game
 * instead. ClosedRoomReplay keeps a position (trick, cards shown, seat to play, leader) with
 * working hands and trick counts; next moves one card forward, and previous replays from the
 * opening lead to one card earlier rather than undoing.
 */
#include "records/closed_room_replay.h"

#include <algorithm>

#include "engine/encodings.h"
#include "engine/engine_state.h"
#include "platform/atomic_file.h"
#include "records/closed_room.h"
#include "records/hand_record_reader.h"
#include "records/pbn_game_reader.h"
#include "records/symbol_language.h"
#include "state/config.h"
#include "state/messages.h"
#include "state/qvglob.h"
#include "state/text_routines.h"

namespace quorvel::records {

namespace {

// Each record in a file begins with this marker; nthRecord counts these markers, and the memo scan
// stops at the next one.
constexpr std::string_view kRecordHead = "<Hand Record>";

Error notLoadable() {
    return Error{7, state::messageText(24), 0};  // "Can not load auction and play records."
}

// Tabs are expanded so that the fixed column positions read below line up as they do in the
// printed file.
std::vector<std::string> linesOf(std::string_view text) {
    state::TextFileReader file = state::TextFileReader::fromText(text);
    std::vector<std::string> lines;
    while (!file.atEnd()) lines.push_back(state::ExpandTabs(file.readLine()));
    return lines;
}

// The text of the record that begins at the `n`-th record head (from 1), up to the next.
std::string nthRecord(std::string_view text, int n) {
    // Example: with heads at offsets 0 and 500 and n = 2, the first pass finds 0, the second
    // searches from 1 and finds 500, and the text runs from 500 to the next head or the end; fewer
    // than n heads gives an empty string.
    std::size_t at = std::string_view::npos;
    for (std::size_t from = 0; n > 0; --n) {
        at = text.find(kRecordHead, from);
        if (at == std::string_view::npos) return {};
        from = at + 1;
    }
    const std::size_t end = text.find(kRecordHead, at + 1);
    return std::string(text.substr(at, end == std::string_view::npos ? text.npos : end - at));
}

// Maps a seat letter back to its index in engine::SeatLetters; -1 when it is none of the four, as
// for a blank winner cell.
int seatOfLetter(char letter) {
    for (int seat = 0; seat < 4; ++seat) {
        if (engine::SeatLetters[seat] == letter) return seat;
    }
    return -1;
}

// A CardCode's suit and rank bit; -1 for " - " and the claim marks.
std::pair<int, int> suitAndRank(const std::string& card) {
    if (card.size() < 2) return {-1, -1};
    const int suit = engine::strainOfLetter(card[0]);
    char rank = card[1];
    // A ten may be written "10", so "S10" is read as rank 'T'; "HQ" gives the hearts strain and
    // bit 2.
    if (card.substr(1, 2) == "10") rank = 'T';
    const int bit = rankBit(rank);
    if (suit < 0 || suit > 3 || bit < 0) return {-1, -1};
    return {suit, bit};
}

// The winner of a trick led by `leader` whose cards `cards` are given by seat: the highest
// trump, else the highest card of the suit led; -1 while a card is missing.
int trickWinner(const std::array<std::string, 4>& cards, int leader, int trump) {
    const int led = suitAndRank(cards[static_cast<std::size_t>(leader)]).first;
    int best = -1;
    std::pair<int, int> top{-1, 99};
    for (int seat = 0; seat < 4; ++seat) {
        const auto [suit, rank] = suitAndRank(cards[static_cast<std::size_t>(seat)]);
        if (suit < 0) return -1;
        // Ranks are mask bits with 0 the ace, so a lower number is a higher card; top starts at 99
        // so the first card of the led suit or trump takes it. Example: hearts led, spades trump,
        // cards HK, S2, HA in seat order: S2 takes over as trump, and HA cannot displace it
        // because a plain card never beats a trump, so S2 wins.
        const bool better = best < 0 || (suit == top.first && rank < top.second) ||
                            (suit == trump && top.first != trump);
        if ((suit == led || suit == trump) && better) {
            best = seat;
            top = {suit, rank};
        }
    }
    return best;
}

int trumpOf(const std::string& contract) {
    // The strain comes from the contract's second character, as in "4S"; a strain outside the four
    // suits, or a contract shorter than two characters, means no trump.
    const int strain = contract.size() >= 2 ? engine::strainOfLetter(contract[1]) : -1;
    return strain >= 0 && strain < 4 ? strain : -1;
}

std::string rightAligned(int value, std::size_t width) {
    std::string text = std::to_string(value);
    // Pads on the left but never cuts: rightAligned(7, 2) is " 7", and rightAligned(-120, 2) stays
    // "-120".
    if (text.size() < width) text.insert(0, width - text.size(), ' ');
    return text;
}

void setContractPicture(ReplayBoard& b) {
    const std::string& c = b.record.contract;
    // "4HXX" gives the picture "4H " and doubling 2, and "4HX" gives doubling 1; a plain "4H"
    // leaves doubling 0.
    b.contractCall = c.substr(0, 2) + " ";
    b.doubling =
        c.size() >= 4 && c.substr(2, 2) == "XX" ? 2 : (c.size() >= 3 && c[2] == 'X' ? 1 : 0);
}

}  // namespace

Result<ReplayBoard> replayBoardFromRecord(std::string_view text) {
    state::TextFileReader reader = state::TextFileReader::fromText(text);
    HandRecordParse parse = parseHandRecordFile(reader);
    // Only the reader's first record is used; an unreadable text or one without records fails as
    // not loadable.
    if (!parse.records || parse.records.value().empty()) return notLoadable();
    ReplayBoard b;
    b.record = parse.records.value().front();

    const std::vector<std::string> lines = linesOf(text);
    std::size_t i = 0;
    // Lines before " Board No." are searched for a "Symbol:" field at column 72, whose digit in
    // column 80 picks the language of the seat names and passed-out word; a non-digit leaves
    // language 0.
    for (; i < lines.size() && lines[i].compare(0, 10, " Board No.") != 0; ++i) {
        if (columns(lines[i], 72, 7) == "Symbol:") {
            const char digit = columns(lines[i], 80, 1)[0];
            if (digit >= '0' && digit <= '9') b.language = digit - '0';
        }
    }
    // The board, dealer and vulnerability lines must be followed by the 14 lines of diagram and
    // table before the memo, so a shorter record is refused.
    if (i + 3 + 14 > lines.size()) return notLoadable();
    const SymbolWords& words = SymbolLanguage(b.language);
    const std::string& board = lines[i];
    b.boardLabel = columns(board, 2, 11);
    b.contractLabel = columns(board, 44, 8);
    b.makeDownLabel = columns(board, 63, 9);
    const std::string contract = columns(board, 54, 5);
    // A passed-out board is recognized by "P.O. ", "P    " or the language's own word, and it gets
    // no contract picture, so contractCall stays empty and doubling 0.
    if (contract == "P.O. " || contract == "P    " || contract == words.passedOutText) {
        b.contractLabel += " " + std::string(words.passedOutText);
    } else {
        setContractPicture(b);
    }
    const std::string& dealer = lines[i + 1];
    b.dealerLabel = columns(dealer, 2, 13);
    b.declarerLabel = columns(dealer, 44, 15);
    b.scoreLabel = columns(dealer, 63, 9);
    // The declarer is found by matching columns 54-58 of the dealer line against the language's
    // seat names; no match leaves -1, which the replay treats as auction only.
    for (int seat = 0; seat < 4; ++seat) {
        if (columns(dealer, 54, 5) == words.seatNames[static_cast<std::size_t>(seat)])
            b.declarer = seat;
    }
    b.vulLabel = columns(lines[i + 2], 2, 15);
    // The memo: the record's "*" lines after its diagram and auction-and-play table.
    for (std::size_t k = i + 3 + 14; k < lines.size(); ++k) {
        if (lines[k].compare(0, kRecordHead.size(), kRecordHead) == 0) break;
        if (!lines[k].empty() && lines[k][0] == '*') b.memo.push_back(lines[k].substr(1));
    }
    return b;
}

std::string closedRoomRecordText(int board) {
    // In a two-team match played from hand records, the session file holds every board's record in
    // order, so board n is its n-th record; otherwise each board has its own result file and its
    // first record is used. A missing file gives an empty text, which ReadClosedRoomBoard reports
    // as not loadable.
    if (Glob.TwoTeamMatch != 0 && Glob.PlayHandRecords != 0) {
        Result<std::string> file = platform::readWholeFile(Glob.SessionFileName);
        return file ? nthRecord(file.value(), board) : std::string();
    }
    Result<std::string> file = platform::readWholeFile(closedRoomFolder() / resultFileName(board));
    return file ? nthRecord(file.value(), 1) : std::string();
}

Result<ReplayBoard> ReadClosedRoomBoard(int board) {
    const std::string text = closedRoomRecordText(board);
    if (text.empty()) return notLoadable();
    return replayBoardFromRecord(text);
}

Result<ReplayBoard> ReadPBNBoardForReplay(int board, int table) {
    if (board < 1 || board > state::kMaxBoards) return notLoadable();
    const std::size_t n = static_cast<std::size_t>(board - 1);
    const engine::SessionDealSet& deals = engine::Engine.deals.SessionDeals;
    const state::BoardScores& t = Glob.BoardScoreTable;
    ReplayBoard b;
    b.language = state::Config.OutputLanguage;
    BoardRecord& r = b.record;
    r.number = t.BoardNumbers[n];
    r.vulnerability = deals.Vulnerability[n] & 3;
    r.dealer = deals.Dealer[n] & 3;
    r.deal = deals.Deals[n];
    // Table 2 takes the third table's declarer, contract, tricks and score, and any other table
    // takes the closed room's; in these fields declarer 5 means passed out.
    r.declarer = table == 2 ? t.ThirdDeclarer[n] : t.ClosedRoomStatus[n];
    r.contract = table == 2 ? t.ThirdContract[n] : t.OtherContract[n];
    r.tricks = table == 2 ? t.ThirdTricks[n] : t.OtherTricks[n];
    r.nsScore = table == 2 ? t.ThirdNsScore[n] : t.OtherNsScore[n];
    const int dealerColumn = recordColumnOfSeat(r.dealer);
    // Calls fill the auction grid row by row from the dealer's column: with the dealer in column
    // 2, call k goes to row (2+k)/4, column (2+k)%4, so k = 4 lands in row 1, column 2. Positions
    // from 60 on, past 15 rows, are dropped.
    auto putCall = [&r, dealerColumn](std::size_t k, const std::string& call) {
        const std::size_t p = static_cast<std::size_t>(dealerColumn) + k;
        if (p < 60) r.auction[p / 4][p % 4] = call;
    };

    if (r.declarer == 5) {
        for (std::size_t k = 0; k < 4; ++k) putCall(k, "P  ");
    } else {
        Result<state::TextFileReader> file = state::TextFileReader::open(Glob.SessionFileName);
        PbnGameRecord game;
        // A declarer outside 0-3, or no recorded game for this board and table, fails the whole
        // load.
        if (!file || r.declarer < 0 || r.declarer > 3 ||
            !readPbnGame(file.value(), r.number, table, game)) {
            return notLoadable();
        }
        for (std::size_t k = 0; k < game.calls.size(); ++k) putCall(k, game.calls[k]);
        b.declarer = r.declarer;
        const int trump = trumpOf(r.contract);
        // The opening leader is declarer's left-hand seat; each trick's cards are in playing order
        // from its leader, so they are first put back by seat and then stored by record column.
        int leader = engine::NextSeat[r.declarer];
        std::size_t trick = 0;
        for (; trick < game.tricks.size() && trick < 13; ++trick) {
            std::array<std::string, 4> bySeat;
            int seat = leader;
            for (const std::string& card : game.tricks[trick]) {
                bySeat[static_cast<std::size_t>(seat)] = card;
                seat = engine::NextSeat[seat];
            }
            auto& row = r.play[trick];
            for (int s = 0; s < 4; ++s)
                row[static_cast<std::size_t>(recordColumnOfSeat(s))] =
                    bySeat[static_cast<std::size_t>(s)];
            const int winner = trickWinner(bySeat, leader, trump);
            if (winner >= 0) {
                // The winner cell is a blank and a seat letter, the form winnerOf reads back; a
                // trick with an unreadable card keeps the old leader for the next one.
                row[4] = std::string(" ") + engine::SeatLetters[winner];
                leader = winner;
            }
        }
        // The claim mark fills the first unplayed row, and only when play stopped before the 13th
        // trick.
        if (game.claimed && trick < 13) r.play[trick] = {"C l", "a i", "m  ", "   ", "  "};
    }

    const SymbolWords& words = SymbolLanguage(b.language);
    b.boardLabel = "Board No." + rightAligned(r.number, 2);
    b.dealerLabel = "Dealer " + words.seatNames[static_cast<std::size_t>(r.dealer)];
    b.vulLabel = words.vulnerabilityWords[static_cast<std::size_t>(r.vulnerability)];
    if (r.declarer == 5) {
        b.contractLabel = "Contract " + FormatContractText(r.contract, b.language);
    } else {
        b.contractLabel = "Contract";
        setContractPicture(b);
        // Tricks are signed, so -2 gives "Down    2" and 3 gives "Made    3".
        b.makeDownLabel =
            (r.tricks >= 0 ? "Made   " : "Down   ") + rightAligned(std::abs(r.tricks), 2);
        b.declarerLabel = "Declarer  " + words.seatNames[static_cast<std::size_t>(r.declarer)];
        b.scoreLabel = words.northSouthWord + "  " + rightAligned(r.nsScore, 5);
    }
    return b;
}

ClosedRoomReplay::ClosedRoomReplay(ReplayBoard board) : m_board(std::move(board)) {
    start();
}

void ClosedRoomReplay::start() {
    // Without a declarer the marker stays hidden and the seat to play keeps its old value; next
    // returns Finished before either is used.
    m_hands = m_board.record.deal;
    m_trick = 0;
    m_shown = 0;
    m_tricks = {0, 0};
    m_marker = -1;
    if (m_board.declarer >= 0) {
        m_seatToPlay = engine::NextSeat[m_board.declarer];
        m_leader = m_seatToPlay;
        m_marker = m_seatToPlay;
    }
}

const std::string& ClosedRoomReplay::cardOf(int trick, int seat) const {
    // The record stores cards by record column, not by seat; next checks for the last trick before
    // it asks for the trick after the current one.
    return m_board.record
        .play[static_cast<std::size_t>(trick)][static_cast<std::size_t>(recordColumnOfSeat(seat))];
}

int ClosedRoomReplay::winnerOf(int trick) const {
    std::array<std::string, 4> cards;
    for (int seat = 0; seat < 4; ++seat)
        cards[static_cast<std::size_t>(seat)] = cardOf(trick, seat);
    // The winner is worked out from the cards with the current trick's leader; the record's winner
    // cell is used only when a card cannot be read.
    const int computed = trickWinner(cards, m_leader, trumpOf(m_board.record.contract));
    if (computed >= 0) return computed;
    const std::string& cell = m_board.record.play[static_cast<std::size_t>(trick)][4];
    return cell.size() >= 2 ? seatOfLetter(cell[1]) : -1;
}

// The state moves on by one card (AdvanceReplay): the trick's winner is counted before its
// fourth card, the winner leads the next trick, and the card leaves its hand.
void ClosedRoomReplay::advance() {
    // The fourth card is about to be shown: its trick is scored now, seats 0-1 (North, South)
    // counting for NS and 2-3 for EW through winner / 2.
    if (m_shown == 3) {
        const int winner = winnerOf(m_trick);
        m_marker = winner;
        if (winner >= 0) ++m_tricks[static_cast<std::size_t>(winner / 2)];
    }
    // A full trick on the table means this card opens the next one, led by the last winner when
    // known.
    if (m_shown == 4) {
        if (m_marker >= 0) m_seatToPlay = m_marker;
        m_leader = m_seatToPlay;
        ++m_trick;
        m_shown = 0;
    }
    const auto [suit, rank] = suitAndRank(cardOf(m_trick, m_seatToPlay));
    // Example: "HQ" has rank bit 2, so bit 2 is cleared from the seat's hearts mask; marks and " -
    // " remove nothing.
    if (suit >= 0) {
        m_hands[static_cast<std::size_t>(m_seatToPlay)][static_cast<std::size_t>(suit)] &=
            static_cast<RankMask>(~(1u << rank));
    }
}

ClosedRoomReplay::Step ClosedRoomReplay::next() {
    // The play ends after the 13th trick's fourth card, or at once when there is no declarer to
    // replay.
    if (m_board.declarer < 0 || (m_trick == 12 && m_shown == 4)) return Step::Finished;
    const bool complete = m_shown == 4;
    // After a full trick the next card is the new trick's lead, played by the winner that the
    // marker shows.
    const std::string& upcoming = complete
                                      ? cardOf(m_trick + 1, m_marker >= 0 ? m_marker : m_seatToPlay)
                                      : cardOf(m_trick, m_seatToPlay);
    // A claim or concession marks the first trick not played.
    if ((complete || upcoming == " - ") && m_trick + 1 < 13) {
        const std::string& south = cardOf(m_trick + 1, engine::South);
        if (south == "C l") return Step::Claim;
        if (south == "C o") return Step::Concession;
    }
    if (suitAndRank(upcoming).first < 0) return Step::Finished;  // a card missing, unmarked
    // advance reads m_shown before it is raised, so the order of these three steps keeps scoring
    // and trick changes in step with the cards shown.
    advance();
    ++m_shown;
    m_seatToPlay = engine::NextSeat[m_seatToPlay];
    return complete ? Step::TrickCleared : Step::Card;
}

void ClosedRoomReplay::stepTo(int trick, int shown) {
    start();
    // Replays with no check for marks or missing cards, so it is only asked for positions that
    // next has already reached.
    while (m_trick < trick || (m_trick == trick && m_shown < shown)) {
        advance();
        ++m_shown;
        m_seatToPlay = engine::NextSeat[m_seatToPlay];
    }
}

void ClosedRoomReplay::previous() {
    if (atStart() || m_board.declarer < 0) return;
    // From a trick's first card the replay goes back to the previous trick with all four cards
    // still shown, as next leaves it before clearing; m_shown is 0 only at the start, where
    // atStart already returned.
    if (m_shown == 1) {
        stepTo(m_trick == 0 ? 0 : m_trick - 1, m_trick == 0 ? 0 : 4);
    } else {
        stepTo(m_trick, m_shown - 1);
    }
}

std::string ClosedRoomReplay::shownCard(int seat) const {
    int s = m_leader;
    // Only the m_shown seats from the leader onward have played; any other seat gets an empty
    // text.
    for (int k = 0; k < m_shown; ++k) {
        if (s == seat) return cardOf(m_trick, seat);
        s = engine::NextSeat[s];
    }
    return {};
}

}  // namespace quorvel::records
