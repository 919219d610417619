// The texts and choices of the table's status fields: the status-line panels, the board
// panel, the colours of the seat letters and the seat pictures. Pure functions of the
// values the game state holds, so that the display routines only copy their results.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "state/qvglob.h"

namespace quorvel::table {

struct SessionFlags {
    int twoTeamMatch = 0;
    int threeTeamMatch = 0;
    int pairsTournament = 0;
    int pairsMethod = 0;  // 0 match points, 1 IMPs, 2 Butler
    int reviewHandRecords = 0;
    int followHandRecords = 0;
    int playHandRecords = 0;
    int recordResultsMode = 0;  // 2 one recorded result per board, 3 two
};

// StatusBar0: the session kind, or the link mode when a link is active.
std::string sessionCaption(const SessionFlags& flags, int oneHandPlay);
// StatusBar1: "", "1 board", "<n> boards".
std::string boardCountText(int boardCount);

struct LevelSettings {
    int aggressivenessNS = 2;  // 1..4
    int aggressivenessEW = 2;
    int playLevel = 3;  // 0..10
    int doubleDummyDefense = 0;
    int doubleDummyPartner = 0;
    int fixRandom = 0;
};
// StatusBar2, for example "Level BB-3" followed by six blanks.
std::string levelLine(const LevelSettings& settings);
// StatusBar3, for example "NS: 2/1  EW: 5CM".
std::string systemsLine(int outputLanguage, std::string_view systemNS, std::string_view systemEW);

struct BoardPanelTexts {
    std::string boardNo;
    std::string vulnerability;
    std::string dealer;
};
// With GamePhase Ready the panel announces the new session; otherwise it names the board.
BoardPanelTexts boardPanelTexts(state::Phase gamePhase, int outputLanguage, int boardNumber,
                                int vulnerability, int dealer, int boardCount);

// Which of the two pairs of seat letters are red: the user's side (bottom and top) and the
// other side (left and right).
struct SeatLetterColours {
    bool userSideRed = false;
    bool otherSideRed = false;
    bool operator==(const SeatLetterColours&) const = default;
};
SeatLetterColours seatLetterColours(state::Phase gamePhase, int vulnerability, int yourSeat);

// The picture of each screen position's seat: 0 computer, 1 this user, 2 remote human,
// 3 not yet known, 4 a guest that has joined (shown on the host).
enum SeatPicture : int {
    kComputerPicture,
    kUserPicture,
    kRemotePicture,
    kUnknownPicture,
    kJoinedPicture
};
struct SeatPictureState {
    int playerMode = state::player_mode::Normal;
    state::Phase gamePhase = state::Phase::NoBoard;
    int yourSeat = 1;
    std::array<int, 4> seatKinds{};
    bool host = false;                  // this copy hosts network play
    std::array<bool, 4> guestJoined{};  // per seat, the host has seen its guest arrive
};
std::array<int, 4> seatPictures(const SeatPictureState& state);

}  // namespace quorvel::table
