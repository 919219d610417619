// The files that keep a session's results on disk: the results log of a tournament or a
// recorded session (.TLG, .PLG beside its file), the last 2-team session (bidsys
// LASTSESS.2LG, which "Continuation of the Last Session" reads back) and the hand records
// of every played board (LASTSESS.REC in the program folder). Every file is rewritten
// whole and atomically, so that a failed write leaves the old one as it was.
#pragma once

#include <string>
#include <string_view>

#include "platform/result.h"

namespace quorvel::game {

// The tournament (or recorded-session) file of the running session; its results log has
// the same name with ".TLG" or ".PLG". Empty when the session has none: the session reset
// empties it, so that no later session writes into the log of an earlier one.
extern std::string CurrentTournamentFile;

// Which LASTSESS.REC file SaveLastSession writes: 0 LASTSESS.REC, 1 LASTSESSa.REC, 2
// LASTSESSb.REC and so on. Start-up sets 0; a table-manager session moves on at every wrap
// past 32 boards (NextLastSessionFile).
extern int LastSessIndex;

// The results log of the session as it stands, and its file name (empty without a
// tournament file).
std::string sessionLogText();
std::string sessionLogPath();

// Writes the results log while LogPending is set; a failed write asks Retry or Cancel.
void WriteSessionLog();
// The results log of a session that keeps one (a 3-team match, a pairs tournament, a PBN
// session with results), unless this copy is a network guest: after every scored board
// and when the session ends.
void WriteLogOfRunningSession();

// LASTSESS.2LG of a 2-team match, once no closed-room result is pending.
std::string teamSessionLogText();
void WriteTeamSessionLog();

// One board line of LASTSESS.2LG: both rooms' results.
struct TeamSessionLine {
    std::string own;  // "    " for a board not played in the open room
    int ownDeclarer = 4;
    int ownTricks = 0;
    int ownScore = 0;
    std::string other;
    int status = 0;  // the closed room's declarer, 5 passed out
    int otherTricks = 0;
    int otherScore = 0;
};
// The line read, or the reason it is no result line (the Error's message): a contract
// that is no contract, tricks it cannot take, a declarer digit that is blank or does not
// fit the contract.
Result<TeamSessionLine> ParseTeamSessionLine(std::string_view line);

// The hand records of the played boards into the LASTSESS.REC file of LastSessIndex;
// nothing when no board qualifies or the index has no file name (beyond LASTSESSz.REC); a
// file that cannot be written is reported (a box, or the status line while a link plays).
std::string lastSessionRecordName(int index);
void SaveLastSession();

// A table-manager session wraps past 32 boards: the set just finished goes to a file of
// its own (LASTSESSa.REC at the first wrap of a run, then b, c, ...), saved when
// AutomaticRecording is 1; the next wrap takes the next file.
void NextLastSessionFile();

// 2-Team Match > Continuation of the Last Session: the boards of bidsys CLOSED.HND with
// both rooms' results from LASTSESS.2LG; the next Start Auction plays the board after the
// last one played. False when nothing was started (errors have been shown).
bool ContinueLastSession();

}  // namespace quorvel::game
