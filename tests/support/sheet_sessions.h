// Sessions of known boards for the score sheets, written straight into the board table:
// the own table's results, the other tables' results and a pairs board's field. Used by
// the sheets' tests and by the sheet_prints tool.
#pragma once

#include <cstddef>

#include "scoring/board_result.h"
#include "state/qvglob.h"

namespace quorvel::test {

constexpr int kNorth = 0, kSouth = 1, kEast = 2, kWest = 3;

// Board slot `slot` numbered `number`, its vulnerability by the usual rotation.
inline void board(int slot, int number) {
    const std::size_t b = static_cast<std::size_t>(slot - 1);
    state::Glob.BoardScoreTable.BoardNumbers[b] = number;
    state::Glob.BoardScoreTable.BoardVulnerability[b] = (number - 1) % 4;
}

// The own table's result; `tricks` over six when made, minus the undertricks when down.
inline void own(int slot, const char* contract, int declarer, int tricks, int nsScore) {
    state::BoardScores& t = state::Glob.BoardScoreTable;
    const std::size_t b = static_cast<std::size_t>(slot - 1);
    t.OwnContract[b] = contract;
    t.OwnDeclarer[b] = declarer;
    t.OwnTricks[b] = tricks;
    t.OwnNsScore[b] = nsScore;
    t.BoardPlayed[b] = 1;
}

// Table A (the closed room) and table B; declarer 4 is no result.
inline void tableA(int slot, const char* contract, int declarer, int tricks, int nsScore) {
    state::BoardScores& t = state::Glob.BoardScoreTable;
    const std::size_t b = static_cast<std::size_t>(slot - 1);
    t.OtherContract[b] = contract;
    t.ClosedRoomStatus[b] = declarer;
    t.OtherTricks[b] = tricks;
    t.OtherNsScore[b] = nsScore;
}

inline void tableB(int slot, const char* contract, int declarer, int tricks, int nsScore) {
    state::BoardScores& t = state::Glob.BoardScoreTable;
    const std::size_t b = static_cast<std::size_t>(slot - 1);
    t.ThirdContract[b] = contract;
    t.ThirdDeclarer[b] = declarer;
    t.ThirdTricks[b] = tricks;
    t.ThirdNsScore[b] = nsScore;
}

// A practice session of 8 boards of which 5 were played.
inline void practiceSession() {
    state::Glob.BoardCount = 8;
    for (int slot = 1; slot <= 8; ++slot) board(slot, slot);
    own(1, "4S  ", kSouth, 5, 450);
    own(2, "3NX ", kEast, -2, 300);
    own(3, "P.O.", 5, 0, 0);
    own(5, "6H  ", kWest, 6, -980);
    own(7, "2C  ", kNorth, 2, 90);
}

// A 2-team match of 4 boards: the own table against the closed room, board 4 pending.
inline void twoTeamSession() {
    state::Glob.TwoTeamMatch = 1;
    state::Glob.BoardCount = 4;
    for (int slot = 1; slot <= 4; ++slot) board(slot, slot);
    own(1, "4S  ", kSouth, 4, 420);
    tableA(1, "4S  ", kSouth, -1, -50);
    own(2, "3N  ", kEast, -1, 100);
    tableA(2, "3N  ", kEast, 0, -400);
    own(3, "P.O.", 5, 0, 0);
    tableA(3, "2H  ", kNorth, 2, 110);
    own(4, "1N  ", kNorth, 1, 90);
    tableA(4, "    ", 4, 0, 0);
}

// A 2-team IMP board: own 420 in 4S against the closed room's 4S one down (-50), +10 IMPs.
inline scoring::BoardResultInput closedRoomBoard() {
    scoring::BoardResultInput in;
    in.boardNumber = 3;
    in.contract = "4S  ";
    in.declarer = kSouth;
    in.tricks = 10;
    in.twoTeamMatch = true;
    in.tableA = {kSouth, "4S  ", -1, -50};
    return in;
}

// A 3-team match of 2 boards: the own table, team A's and team B's home tables.
inline void threeTeamSession() {
    state::Glob.ThreeTeamMatch = 1;
    // As the tournament loader leaves them: no result at either other table.
    state::Glob.BoardScoreTable.ClosedRoomStatus.fill(4);
    state::Glob.BoardScoreTable.ThirdDeclarer.fill(4);
    state::Glob.BoardCount = 2;
    for (int slot = 1; slot <= 2; ++slot) board(slot, slot);
    own(1, "4S  ", kSouth, 4, 420);
    tableA(1, "4S  ", kSouth, 5, 450);
    tableB(1, "4S  ", kSouth, -1, -50);
    own(2, "P.O.", 5, 0, 0);
    tableA(2, "P.O.", 5, 0, 0);
    tableB(2, "3N  ", kEast, 3, -600);
}

// Board 1 (numbered 5) of 4 of a pairs session scored by `method` (0 match points, 1
// IMPs, 2 Butler) in a field of 13 tables: the field's results 450, 420 4S, 420 4H and 170
// (North-South match points 110, 80, 80, 20 tenths), the own 420 in 4S (80 tenths), and 9
// field pairs' final totals for the ranking (every Butler datum 420).
inline void pairsSession(int method) {
    state::QVglob& g = state::Glob;
    g.PairsTournament = 1;
    g.PairsMethod = method;
    g.TravelTables = 13;
    g.BoardCount = 4;
    g.BoardNumber = 1;
    for (int slot = 1; slot <= 4; ++slot) board(slot, slot + 4);
    const state::pscoretype field[] = {{"4S  ", kSouth, 5, 450, 110, 2},
                                       {"4S  ", kSouth, 4, 420, 80, 5},
                                       {"4H  ", kNorth, 4, 420, 80, 4},
                                       {"2S  ", kSouth, 2, 170, 20, 1}};
    for (std::size_t i = 0; i < 4; ++i) g.TravelingResults[i] = field[i];
    g.TravelResultCount = 4;
    own(1, "4S  ", kSouth, 4, 420);
    own(2, "3N  ", kNorth, 3, 400);
    g.BoardScoreTable.BoardResultValue[0] = method == 0 ? 80 : 3;
    g.BoardScoreTable.BoardResultValue[1] = method == 0 ? 95 : -2;
    const int totals[] = {300, 270, 260, 250, 240, 240, 230, 200, 180};
    g.FieldTotalCount = 9;
    for (std::size_t i = 0; i < 9; ++i) g.DatumTable[i] = method == 2 ? 420 : totals[i];
    g.Dealer = kEast;
    g.DealtHands[kNorth] = {"432", "432", "43", "AKQJT"};
    g.DealtHands[kSouth] = {"AKQJ", "765", "765", "987"};
    g.DealtHands[kEast] = {"T98", "AKQJ", "AKQJ", "32"};
    g.DealtHands[kWest] = {"765", "T98", "T982", "654"};
}

}  // namespace quorvel::test
