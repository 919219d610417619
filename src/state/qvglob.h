// The main program's shared game state: plain variables and fixed arrays, read and written
// directly by every subsystem of the program. One global instance, `Glob`.
//
// Two kinds of text occur:
// - short texts (calls, cards, contracts, hands), which the engine and the file formats read
//   at fixed widths: platform::ShortText<N>, 8-bit characters, cut to N on assignment;
// - cell texts (the recorded auction and play, per-board contracts, alert explanations):
//   std::string in UTF-8, holding by convention exactly the width given beside them.
// Everything starts empty or zero, as the program starts; resetIdleState(),
// clearSessionKinds() and resetBoardScoreTable() give the defined starting values.
// Seats are North 0, South 1, East 2, West 3; suits clubs 0 .. spades 3; boards are numbered
// 1 to 32 and stored at index board - 1.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/short_text.h"
#include "state/text_routines.h"

namespace quorvel::state {

inline constexpr int kMaxBoards = 32;
inline constexpr int kAuctionRounds = 15;
inline constexpr int kTricks = 13;
inline constexpr int kMaxAlertNotes = 16;
inline constexpr int kAlertEntries = 276;  // 0-255 from the ALERT file, 256-275 built in
inline constexpr int kMaxCommentLines = 400;
inline constexpr int kMaxBiddingTables = 64;

using CallText = platform::ShortText<3>;                     // one of CallCodes
using CardText = platform::ShortText<3>;                     // one of CardCodes
using ContractCode = platform::ShortText<4>;                 // "4SX ", "3N  ", "P.O."
using HandText = platform::ShortText<14>;                    // rank characters, highest first
using HandStrings = std::array<std::array<HandText, 4>, 4>;  // [seat][suit]

// [round][column S, W, N, E]: "   " empty, else a call code.
using AuctionGrid = std::array<std::array<std::string, 4>, kAuctionRounds>;
// [trick][entry]: entries 0-3 the cards of columns S, W, N, E, entry 4 " " + the winner's
// letter ("  " until the trick is complete).
using PlayGrid = std::array<std::array<std::string, 5>, kTricks>;
// [note][line]: the two lines of each alerted call of a board.
using AlertNoteGrid = std::array<std::array<std::string, 2>, kMaxAlertNotes>;
// [line][entry]: four explanation lines of 25 characters per alert entry.
using AlertTextTable = std::array<std::array<std::string, kAlertEntries>, 4>;

// The stage of the board in GamePhase.
enum class Phase : int {
    NoBoard = -1,  // no board dealt yet (start-up)
    Ready = 0,     // a session is set up, its next board not started
    Auction = 1,
    Play = 2
};

// The codes of SeatKinds (and of NextCallerKind and NextPlayerKind, which copy them), as the
// QV.INI seat-control keys store them.
namespace seat_kind {
inline constexpr int Computer = 0;     // the engine chooses the seat's calls and cards
inline constexpr int User = 1;         // this copy's user, or a link's player
inline constexpr int RemoteHuman = 2;  // a network peer at another copy
inline constexpr int Unknown = 3;      // a network seat whose player has not joined yet
inline constexpr int Ended = 4;        // NextCallerKind, NextPlayerKind: no seat acts next
}  // namespace seat_kind

// The codes of PlayerMode, as QV.INI stores them (Network is never stored).
namespace player_mode {
inline constexpr int ComputerOnly = 0;  // Multi-Control with no seat ticked
inline constexpr int Normal = 1;
inline constexpr int Network = 2;  // human players at more than one copy
inline constexpr int MultiControl = 3;
inline constexpr int Beginner = 4;
}  // namespace player_mode

// The codes of ClaimKind (and of the locals that copy it).
namespace claim_kind {
inline constexpr int None = 0;
inline constexpr int Claim = 1;       // the declaring side takes the remaining tricks
inline constexpr int Concession = 2;  // the defenders take them
}  // namespace claim_kind

// Which silent replay runs (SilentReplay): the board is played again without showing it, up
// to the point where the user left it.
enum class ReplayKind : int {
    None = 0,  // normal play
    Undo = 1,  // Undo's replay, up to the trick before
    Hint = 2   // Hint's replay, up to the card the hint is for
};

// Where a claim over the network stands (ClaimHandshake).
enum class Handshake : int {
    None = 0,
    Waiting = 1,  // waiting for a peer's answer
    Rejected = 2  // the peer rejected it
};

// Dummy's hand over a link (WaitingForDummy).
enum class DummyWait : int {
    None = 0,
    Asked = 1,   // after "ready for dummy"
    Arrived = 2  // once dummy arrived
};

// The codes of TeamMethod, as the closed room's command line and the network's NewSession4
// .. 6 carry them.
namespace team_method {
inline constexpr int Imps = 0;
inline constexpr int BoardAMatch1 = 1;  // Board-a-Match scored 1, 1/2, 0
inline constexpr int BoardAMatch2 = 2;  // Board-a-Match scored 2, 1, 0
}  // namespace team_method

// The codes of PairsMethod, as the tournament files carry them.
namespace pairs_method {
inline constexpr int MatchPoints = 0;
inline constexpr int Imps = 1;
inline constexpr int Butler = 2;
}  // namespace pairs_method

// The codes of RecordResultsMode: what results a recorded session's file holds.
namespace record_results {
inline constexpr int None = 0;
inline constexpr int Partial = 1;   // some board without a result
inline constexpr int TableA = 2;    // one result per board (Table A)
inline constexpr int TablesAB = 3;  // Tables A and B
}  // namespace record_results

// The codes of GuideKind: the guide of a hand-record session.
namespace guide_kind {
inline constexpr int None = 0;
inline constexpr int HelpFile = 1;  // GuideHelpFile
inline constexpr int WebPage = 2;   // GuidePageFile
}  // namespace guide_kind

template <typename T>
using PerBoard = std::array<T, kMaxBoards>;

// The per-board results of the session (index board - 1).
struct BoardScores {
    PerBoard<int> BoardNumbers{};        // the number shown for the session slot
    PerBoard<int> BoardSelected{};       // 1 = selected for saving or the closed room
    PerBoard<int> BoardPlayed{};         // 1 once played and scored at this table
    PerBoard<std::string> OwnContract;   // this table's ContractText, "    " not played
    PerBoard<int> OwnDeclarer{};         // 0-3, 4 not played, 5 passed out
    PerBoard<int> OwnTricks{};           // over six when made, minus the undertricks
    PerBoard<int> OwnNsScore{};          // this table's North-South score
    PerBoard<int> BoardVulnerability{};  // 0 none, 1 NS, 2 EW, 3 both
    // The other table of a team match (the closed room, or Table A of a recorded session).
    PerBoard<std::string> OtherContract;
    PerBoard<int> ClosedRoomStatus{};  // declarer 0-3, 4 result pending, 5 passed out
    PerBoard<int> OtherTricks{};
    PerBoard<int> OtherNsScore{};
    // Table B of a recorded 3-table session.
    PerBoard<std::string> ThirdContract;
    PerBoard<int> ThirdDeclarer{};
    PerBoard<int> ThirdTricks{};
    PerBoard<int> ThirdNsScore{};
    PerBoard<int> BoardResultValue{};  // IMPs, match points in tenths or Board-a-Match points
};

// One result of the field on the loaded board of a pairs tournament.
struct pscoretype {
    std::string rcnt;  // the contract as a ContractText; "P.O." passed out, "****" not played
    int rdecls = 4;    // declarer 0-3, 4 not played, 5 passed out
    int rmd = 0;       // tricks over six when made, minus the undertricks
    int rpts = 0;      // North-South score
    int rmpts = 0;     // match points in tenths (match-point pairs) or IMPs
    int rtie = 0;      // tables with this result
};
inline constexpr int kTravelingResultRows = 100;
inline constexpr int kDatumEntries = 800;

// A board's snapshot of the bidding-information grid, taken when its play starts.
struct BiddingInfoSnapshot {
    struct Range {
        std::uint8_t min = 0, max = 0;
    };
    struct SeatRanges {
        Range certainHcp, probableHcp, probableTotal;
        std::array<Range, 4> certainLength, probableLength;  // clubs .. spades
        std::uint8_t aces = 0;
        std::uint8_t keyCards = 0, keyCardsSecond = 0;
    };
    // At most 40 rows of 11 cells: cell 2 padded or cut to 4 characters, cells 3 and 5 to
    // 3, cells 4 and 6 to 9, cells 7 to 10 to 8. No rows: no snapshot was taken.
    std::vector<std::array<std::string, 11>> rows;
    std::array<SeatRanges, 4> seats;  // North, South, East, West
};

struct QVglob {
    // Raised while window messages run inside the program's own work (a delay, an engine
    // yield, the wait for the auto player); game handlers return at once while it is above
    // 0. A counter, so that nested waits do not clear it early.
    int BusyFlag = 0;
    std::uint8_t DialogResult = 0;  // 1 = the last confirming dialog got OK or Yes
    int ErrorFlag = 0;              // 1 = a call or card was refused; readers' result codes

    // Session kind: 1 while a session of that kind runs (Practice: all 0).
    int TwoTeamMatch = 0;
    int ThreeTeamMatch = 0;
    int PairsTournament = 0;
    int ReviewHandRecords = 0;
    int FollowHandRecords = 0;
    int PlayHandRecords = 0;
    int TeamMethod = team_method::Imps;            // a team_method code
    int PairsMethod = pairs_method::MatchPoints;   // a pairs_method code
    int RecordResultsMode = record_results::None;  // recorded sessions: a record_results code
    int GuideKind = guide_kind::None;              // hand-record sessions: a guide_kind code
    // The guide files of a hand-record session: the record file's name with ".CHM", and
    // with ".HTM" (or ".HTML" when only that exists).
    std::string GuideHelpFile;
    std::string GuidePageFile;

    // Session.
    std::uint8_t AuctionOffRecord = 0;  // Follow Hand Records: the auction left the record
    std::uint8_t PlayOffRecord = 0;     // Follow Hand Records: the play is free
    int SessionFromFile = 0;            // 1 from a file, 0 dealt, -1 at start-up
    // The file the session's boards came from (hand, PBN or hand-record file), as the
    // sheet header names it; the loaders set it. Empty for dealt boards.
    std::string SessionFileName;
    // The two title lines of the tournament being played (pairs or 3-team match).
    std::array<std::string, 2> TournamentTitles;
    int BoardCount = 0;       // 1 to 32
    int LastBoardScored = 0;  // 1 once a board of the session was scored
    int BoardNumber = 0;      // the current board, 0 before the first
    int PlayerMode = player_mode::ComputerOnly;  // a player_mode code
    int YourSeat = 0;
    std::array<int, 4> SeatKinds{};  // a seat_kind code per seat
    std::array<int, 4> SavedSeatKinds{};
    int SavedPlayerMode = player_mode::ComputerOnly;
    int SwapActive = 0;              // 1 while the user who is dummy plays declarer's seat
    Phase GamePhase = Phase::Ready;
    ReplayKind SilentReplay = ReplayKind::None;
    int SilentReplayTarget = 0;      // the CallNumber, or the trick, where it ends
    int SilentReplayTargetCard = 0;  // Hint: the card in that trick
    int ContractGiven = 0;           // 1 when the contract was set instead of bid
    std::array<std::string, kMaxCommentLines> CommentLines;
    int CommentLineCount = 0;

    // Board.
    int Vulnerability = 0;
    int Dealer = 0;
    HandStrings DealtHands{};      // the board's hands as dealt
    HandStrings WorkingHands{};    // the cards still held, as the engine sees them
    HandStrings DisplayedHands{};  // as last drawn; "-" in every cell forces a redraw
    // 1 while the table shows a finished (or cancelled and exposed) board: its four hands
    // as dealt, face up; from ShowFinishedBoard until an auction, a play or a session starts.
    int FinishedBoardShown = 0;
    ContractCode ContractText;
    int Declarer = 0;  // 4 while the auction runs, 5 passed out
    int Dummy = 0;
    int SeatToAct = 0;
    int SeatToPlay = 0;
    CallText CurrentCall;
    CardText CurrentCard;  // "   " after a cancelled lead, " - " claimed or conceded away

    // Auction.
    AuctionGrid AuctionRecord;                    // the current board
    PerBoard<AuctionGrid> SessionAuctionRecords;  // copied in when a board is scored
    int CallNumber = 0;                           // the next call, from 1; above 52 overflow
    int AlertNumber = 0;                          // 0 none, 1-255 ALERT file, 256-275 built in
    int NextCallerKind = seat_kind::Computer;     // SeatKinds of the next caller, or Ended
    int ComputerCallsSinceHuman = 0;
    AlertNoteGrid AlertNotes;
    int AlertNoteCount = 0;
    PerBoard<AlertNoteGrid> SessionAlertNotes;
    PerBoard<int> SessionAlertNoteCounts{};
    std::array<std::array<std::string, 4>, 4> CallExplanations;  // [seat][line]
    int TableNumber = 0;
    int RuleMode = 0;
    int CallSide = 0;  // 0 or 1 the opening side, 2 a pass before the opening, 3 later
    int LoadedTableNumber = 0;
    int CurrentTableSide = 0;  // 0 NS, 1 EW, 2 until the opening bid
    // Whose alert texts explain a call: 0 North-South, 1 East-West, 2 the calling side (set
    // when an auction is set up).
    int AlertTableSide = 2;

    // Play.
    PlayGrid PlayRecord;                    // the current board
    PerBoard<PlayGrid> SessionPlayRecords;  // copied in when a board is scored
    int TrickNumber = 0;                    // 1 to 13, 14 when all are played
    int CardInTrick = 0;                    // 1 to 4, 5 while a complete trick is shown
    int TrickWinner = 0;                    // also the leader of the next trick
    int DeclarerSideTricks = 0;
    int NsTricks = 0;
    int EwTricks = 0;
    int NextPlayerKind =
        seat_kind::Computer;  // SeatKinds of the next player, Ended when the play is over
    int ClaimKind = claim_kind::None;  // a claim_kind code
    int ClaimTricks = 0;
    int ConcedeTricks = 0;
    Handshake ClaimHandshake = Handshake::None;
    std::array<std::string, 4> ClaimSavedHand;
    int ClaimsAllowed = 0;
    int GivenCardInTrick = 0;
    int LinkGivenAction = 0;  // 1 while the call or card came from a link
    int ClaimInProgress = 0;  // 1 while the user's claim or concession is being settled
    int ReclaimEnabled = 0;   // 1: the computer's declarer may claim or concede again
    int TrickPause = 0;       // 1 while a complete trick waits for Enter or a click
    DummyWait WaitingForDummy = DummyWait::None;

    BoardScores BoardScoreTable;
    PerBoard<BiddingInfoSnapshot> BiddingInfoRecord;

    // Scoring of the finished boards.
    int LastScoredBoard = 0;    // the slot that BoardResult scored last
    int LogPending = 0;         // 1 once a board was stored: the session log is to be written
    int AutoPlayerRunning = 0;  // 33 while the closed room plays, 0 otherwise
    // The board (1-32) whose closed-room record the Hand Records and replay windows show;
    // 0 when none is shown.
    int ClosedRoomBoard = 0;

    // The field of a pairs tournament on the loaded board, best North-South score first.
    std::array<pscoretype, kTravelingResultRows> TravelingResults;
    int TravelResultCount = 0;
    int TravelTables = 0;  // tables that played the board
    int TravelTop = 0;     // the top and bottom match points in tenths, ties undone
    int TravelBottom = 0;
    double CrossImpFactor = 1.0;
    int FieldTotalCount = 0;  // field totals at the start of DatumTable
    // The field pairs' final totals (match points, IMPs), or each board's datum (Butler).
    std::array<int, kDatumEntries> DatumTable{};

    // Bidding-system bookkeeping. SystemCodes: NS, EW, NS second/fourth seat, EW
    // second/fourth seat (empty when unused), closed-room NS, closed-room EW.
    std::array<std::string, 6> SystemCodes;
    std::array<std::string, 2> SystemTitles;
    std::array<int, 4> TableCounts{};  // NS, EW, NS24, EW24
    int LargestTableCount = 0;
    std::array<int, 4> AlertFileDigits{};  // 4NT digit NS, EW; RKCB digit NS, EW
    // The loaded tables of each side and the block the engine reads; allocated at start-up
    // on the heap (5 MB in all), never copied.
    std::array<std::array<std::unique_ptr<TableBlock>, kMaxBiddingTables>, 2> TableBlocks;
    std::array<std::unique_ptr<TableBlock>, 2> CurrentTableBlocks;
    std::array<AlertTextTable, 2> AlertTexts;  // [side][line][entry]
    // Set by the bidding-system loaders: 0 none, 1 or -1 an error whose message is
    // StartupErrorText; the main window shows it when it is created and the program ends.
    int StartupError = 0;
    std::string StartupErrorText;

    // Dialogs and windows of the options subsystem.
    int DialogAccepted = 0;  // 0 while a dialog that uses it is shown, 1 after its OK
    int ChosenSeat = 0;      // the seat chosen in the seat dialog (0 N, 1 S, 2 E, 3 W)
    int SelectedBoard = 0;   // the board position (1-32) chosen in a board choice, 0 none
    // The Stop Auto Setting marks last confirmed in the four-seat bidding-information
    // dialog; cleared with the engine's stop flags at every new auction and after each call.
    std::array<int, 4> StopAutoSettingChecks{};
    // The explanation of the last table-manager call that opened a bidding-information
    // dialog (lower case, the text after "ALERT.").
    std::string TableManagerExplanation;
    int DebugModeFlag = 0;  // the hidden Debug Mode command: engine dumps after each choice

    // The idle values of start-up, with no board and no session.
    void resetIdleState();
    // The session-kind flags that a new session clears (TeamMethod and PairsMethod stay).
    void clearSessionKinds();
    // Every board not played: declarer 4, contract "    ", scores and flags 0.
    void resetBoardScoreTable();
};

extern QVglob Glob;

// Puts Glob back to its program-start state in place (tests; no temporary copy).
void resetGlob();

}  // namespace quorvel::state

// The one instance, under the name every subsystem's code uses.
namespace quorvel {
using state::Glob;
}  // namespace quorvel
