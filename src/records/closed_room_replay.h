// The replay of a board as another table played it: the closed room's hand record written
// by the auto player, the board's record in a Play Hand Records session, or the recorded
// game of table A or B of a PBN session. The loaders give the board with the texts of the
// replay window's labels; ClosedRoomReplay steps through its play card by card, forward
// and back, keeping what the window draws.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "records/board_record.h"

namespace quorvel::records {

struct ReplayBoard {
    BoardRecord record;  // deal, contract, auction and play in the English codes
    int declarer = -1;   // -1 passed out or unknown: the auction only
    int language = 0;    // the record's output language (its "Symbol:" field)
    // The labels of the window, as the record writes them.
    std::string boardLabel, dealerLabel, vulLabel, contractLabel, declarerLabel, makeDownLabel,
        scoreLabel;
    std::string contractCall;       // "4S " for the level-and-strain picture; empty passed out
    int doubling = 0;               // 1 doubled, 2 redoubled
    std::vector<std::string> memo;  // the record's bidding-information lines, without "*"
};

// One board's hand record: the text from its "<Hand Record>" line on (lines after the
// record, up to the next one, are left alone). Fails when the record ends early.
Result<ReplayBoard> replayBoardFromRecord(std::string_view text);

// The current closed-room board (1-32) of the session: the auto player's result file, or
// the board's record of the session's hand-record file in Play Hand Records.
Result<ReplayBoard> ReadClosedRoomBoard(int board);
// Table `table` (1 A, 2 B) of the board's recorded games in the session's PBN file.
Result<ReplayBoard> ReadPBNBoardForReplay(int board, int table);

// The record text of the closed-room board that the window prints and lists.
std::string closedRoomRecordText(int board);

class ClosedRoomReplay {
public:
    explicit ClosedRoomReplay(ReplayBoard board);

    // Back to the opening lead: full hands, no card shown, the leader's marker.
    void start();
    // The next card. Finished: the play is over (nothing changed); Claim or Concession: the
    // record's mark after the last card played (nothing changed); TrickCleared: the last
    // trick was complete and its cards were taken away before this card.
    enum class Step { Card, TrickCleared, Claim, Concession, Finished };
    Step next();
    // One card back (nothing at the start).
    void previous();

    const ReplayBoard& board() const { return m_board; }
    bool atStart() const { return m_trick == 0 && m_shown == 0; }
    int trick() const { return m_trick; }  // 0-12
    int shown() const { return m_shown; }  // cards of the current trick shown, 0-4
    int seatToPlay() const { return m_seatToPlay; }
    int markerSeat() const { return m_marker; }  // who leads next; -1 hidden
    int tricksNS() const { return m_tricks[0]; }
    int tricksEW() const { return m_tricks[1]; }
    // The working holdings [seat][suit] and the card a seat showed in the current trick
    // ("" for none).
    const std::array<std::array<RankMask, 4>, 4>& hands() const { return m_hands; }
    std::string shownCard(int seat) const;

private:
    const std::string& cardOf(int trick, int seat) const;
    int winnerOf(int trick) const;
    void advance();
    void stepTo(int trick, int shown);

    ReplayBoard m_board;
    std::array<std::array<RankMask, 4>, 4> m_hands{};
    int m_leader = 0;  // the seat that led the current trick
    int m_trick = 0;
    int m_shown = 0;
    int m_seatToPlay = 0;
    int m_marker = -1;
    std::array<int, 2> m_tricks{};
};

}  // namespace quorvel::records
