// Tournaments against a field: a 3-team match compares the user's table with tables A and
// B of a team tournament file (.TRS); a pairs tournament (.PRS) compares each board with
// the traveling results of the field and ranks the user's total among the field's totals.
// The deals come from the hand file of the same name (.HND); the user's own results of
// earlier visits from the tournament's results log (session_logs.h). Every file is read
// whole and checked before the running session is touched, so a faulty file leaves it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"

namespace quorvel::game {

// HandFileStatus codes of the tournament readers.
inline constexpr int kTournamentCannotOpen = 1;
inline constexpr int kTournamentLogMalformed = 3;
inline constexpr int kTournamentMalformed = 6;

// One result line: a table's result on a board, in the results-log columns.
struct ResultLine {
    std::string contract = "****";  // ContractText; "****" not played, "P.O." passed out
    int declarer = 4;               // 0-3, 4 not played, 5 passed out
    int tricks = 0;                 // over six when made, minus the undertricks
    int nsScore = 0;
    int result = 0;  // match points in tenths (`tenths`), else IMPs
    int tables = 0;  // tables with this result
};
struct ParsedLine {
    ResultLine line;
    int status = 0;      // 0 read, 6 a field malformed (the fields after it are not set)
    std::string reason;  // with status 6: what is wrong, for the box
};
// Where a result line comes from. In a tournament file an empty numeric field reads as 0,
// and a board not played ("****") may carry a result; a line of a results log holds every
// field its writer writes, so an empty result there is a line cut short, and "****" carries
// none.
enum class ResultSource { Field, Log };
// `text` is the record from column 9 on, tabs expanded.
ParsedLine ParseTournamentLogLine(std::string_view text, bool tenths,
                                  ResultSource source = ResultSource::Field);

// The user's own results from the results log `path`: an empty list when there is none.
// After its summary line the log holds one line per deal ("#1", "#2", ... in columns 8 on),
// `deals` of them. Errors carry kTournamentLogMalformed and name the file, and the line
// where there is one.
Result<std::vector<ResultLine>> readTournamentLogFile(const std::string& path, int deals,
                                                      bool tenths);

// The results log of the running tournament (or recorded session) into the board table;
// the error sound and "Log File format error." when it is malformed. False then.
bool ReadTournamentLog();

// The field figures of one board's results (in file order, best North-South score first).
struct FieldFigures {
    int tables = 0;
    int top = 0;
    int bottom = 0;
    double crossImpFactor = 1.0;
};
FieldFigures fieldFigures(const std::vector<ResultLine>& results, int pairsMethod);

// A tournament file read whole: the comment block's texts, and per board table A's and
// table B's lines (a team match) or the field's results (a pairs tournament).
struct TeamTournamentFile {
    std::vector<std::string> comments;
    std::vector<std::pair<ResultLine, ResultLine>> boards;
};
struct PairsTournamentFile {
    std::vector<std::string> comments;
    int method = 0;                               // PairsMethod
    std::vector<int> values;                      // the field values (match points in tenths)
    std::vector<std::vector<ResultLine>> boards;  // in file order, best North-South first
};

// The text of tournament file `path` whose deal file holds `deals` deals: one board for
// each deal (a team file holds no more; a pairs file's sections beyond them are not read).
// A last line without a line end is read when it reaches what it needs: a played
// contract's line the last field that every other played contract's line fills, a
// passed-out or unplayed one ("P.O.", "****") its contract, and in a pairs file every line
// its tables. One that stops short of that was cut, and is refused, as is a field that runs
// past its columns and a text that holds NUL bytes (no 8-bit text). Errors carry
// kTournamentMalformed and name the file, the line and the reason.
Result<TeamTournamentFile> parseTeamTournament(std::string_view text, const std::string& path,
                                               int deals);
Result<PairsTournamentFile> parsePairsTournament(std::string_view text, const std::string& path,
                                                 int deals);
// The same of the file `path` and its deals, the hand file of the same name (.HND). A file
// that cannot be read is refused with kTournamentCannotOpen, its name and the system's
// reason; a faulty hand file with the hand-file reader's own status and message.
Result<TeamTournamentFile> readTeamTournament(const std::string& path);
Result<PairsTournamentFile> readPairsTournament(const std::string& path);

// The running tournament.
struct TournamentState {
    int LoadedFieldBoard = 0;      // the board whose field results are loaded, 0 none
    int TournamentLinesError = 0;  // 1 when the last load failed
};
extern TournamentState Tournament;

// The 3-Team Match and Pairs Tournament sessions on the chosen tournament file. False when
// the file (or its deals, or the results log) could not be read: its box has been shown
// and the running session is left as it was.
bool StartTeamTournament(const std::string& file);
bool StartPairsTournament(const std::string& file);

// Loads the field's results of board BoardNumber of a pairs tournament (nothing while
// another session runs or the board is loaded), reading the whole file again with every
// check of the start. False, with the box shown and TournamentLinesError set, when they
// cannot be loaded.
bool TournamentLines();

}  // namespace quorvel::game
