// The closed room of a 2-team match: the exchange between the main program and the auto
// player, which plays the same boards with the computer on all four seats in a process of
// its own. The two programs meet only through files in bidsys/: the main program writes
// CLOSED.HND and starts the auto player with the closed-room command line; the auto player
// writes one result file per board (AUTORSLT.B1 to AUTORSLT.B32) and CLOSED.REC; the main
// program writes AUTOSTOP.FLG to stop it. Result files are replaced whole (written under a
// temporary name and renamed), so a reader never sees half of one; their names are found
// whatever their case.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace quorvel::records {

inline constexpr std::string_view kClosedHandFile = "CLOSED.HND";
inline constexpr std::string_view kClosedRecordFile = "CLOSED.REC";
inline constexpr std::string_view kStopFlagFile = "AUTOSTOP.FLG";
inline constexpr std::string_view kLastSessionLog = "LASTSESS.2LG";
inline constexpr int kClosedRoomArguments = 43;
inline constexpr int kAutoPlayerRunning = 33;  // AutoPlayerRunning while results are expected

// The closed room's record file as the notes name it: its name on disk when it is there
// (found whatever its case), else the name the auto player gives it.
std::filesystem::path closedRecordPath();

// "AUTORSLT.B" + the board counter (1-32) without leading zero.
std::string resultFileName(int board);

// Line 2 of a result file: contract (columns 1-4), declarer digit (6), tricks over book or
// minus the undertricks (7-9) and the North-South score (10-15), both right-aligned.
struct ClosedRoomResult {
    std::string contract;  // ContractText, "P.O." passed out
    int declarer = 5;      // 0-3, 5 passed out
    int tricks = 0;
    int nsScore = 0;
    bool operator==(const ClosedRoomResult&) const = default;
};
std::string formatResultLine(const ClosedRoomResult& result);
// Nothing for a line that is not a result line (short, a declarer other than 0-3 or 5, a
// number that does not read).
std::optional<ClosedRoomResult> parseResultLine(std::string_view line);

// What a result file tells: the auto player's error text (line 1), or the board's result
// (line 2); neither while the board is still being played.
struct ClosedRoomResultFile {
    std::string errorText;
    std::optional<ClosedRoomResult> result;
};
ClosedRoomResultFile parseResultFile(std::string_view text);

// The 43 arguments of the auto player from the options: the closed room's own settings with
// ClosedRoomOptions 1, otherwise the open room's with North-South and East-West exchanged.
std::vector<std::string> ClosedRoomCommandLine();

// Reads the result file of every pending board of the session into the board table. An
// error text in a file is shown (error sound and box) and ends the reading for this call.
// Once the session's last board has its result, AutoPlayerRunning becomes 0.
void ReadClosedRoomResults();

// True while closed-room results are still expected after reading those that have arrived:
// what a close or a new session must ask about before it discards them.
bool ClosedRoomResultsPending();

// The start of a closed room after the session's boards are dealt: the 2-team match flag,
// every board selected and written to CLOSED.HND, the stop flag, the last session's log and
// the old result files deleted, every board pending. False (with the error) when CLOSED.HND
// could not be written.
Status PrepareClosedRoom();

// Starts the auto player of the program folder with the closed-room command line.
// AutoPlayerRunning becomes 33 when it started, else 0.
void LaunchAutoPlayer();

// The auto player started last is still running (its process has not ended).
bool AutoPlayerProcessRunning();
// Its exit code once it ended; -1 before or when none was started.
int AutoPlayerExitCode();

// Writes bidsys/AUTOSTOP.FLG ("STOP"), which stops a running auto player before its next
// call or card.
void WriteStopFlag();

// The folder of the exchange files (DataFolders' bidsys folder).
std::filesystem::path closedRoomFolder();

}  // namespace quorvel::records
