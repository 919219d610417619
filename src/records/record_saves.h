// The session's hand records as files: the text a Save Hand Records writes to a
// hand-record file or a PBN file (new, or appended to with the old records kept and the
// session's comments in place of the file's own), the records of the Hand Records
// window, and the n-th record of a hand-record file. The files are written whole, so a
// failed save leaves the target as it was.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"

namespace quorvel::records {

// A line that starts a record: "<Hand Record>" or "<Enregistrement de donne>" at its start,
// or, when `exact`, as the whole line (the stricter test of an append).
bool isRecordMarker(std::string_view line, bool exact);

// The lines of the `n`-th record (from 1) of a hand-record file: from its marker line to
// the line before the next marker, or to the end. Empty when the file has fewer records.
std::vector<std::string> nthRecord(std::span<const std::string> lines, int n, bool exact);

// Session board `board` (1-32) as a record: "<Hand Record>", the sheet header, an empty
// line and the board block, lines ended by CR LF.
std::string sessionRecordText(int board);

// What Save Hand Records writes. `existing`: the lines of the file appended to, or null for
// a new file. `selected`: the session boards (1-32) in session order.
struct RecordSaveText {
    std::string backup;  // the comments and the old records: SAVEHREC.BAK while appending
    std::string file;    // the whole new file
};
// A hand-record file: the session's comments as "*" lines and an empty line, the file's
// records from its first marker on, then the new ones. More than 32 records: error 11
// with "The number of boards in the hand record file exceeds 32.".
Result<RecordSaveText> handRecordSaveText(const std::vector<std::string>* existing,
                                          std::span<const int> selected);
// A PBN file: a fresh head with the session's comments, the file's games from its first
// line that is neither empty nor a "%" or ";" line, then the new games.
RecordSaveText pbnRecordSaveText(const std::vector<std::string>* existing,
                                 std::span<const int> selected);

// Saves the selected boards' records to `path`: a PBN file by its extension, else a
// hand-record file; `append` keeps what the file holds. While appending, the prepared
// comments and old records are kept in `backupPath` too. Errors carry the box text.
Status SaveHandRecords(const std::filesystem::path& path, bool append,
                       std::span<const int> selected, const std::filesystem::path& backupPath);

// Save Hands: the session's selected boards (BoardSelected) as deals, in a PBN file by its
// extension or else a hand file; with `append` after the boards the file holds, which are
// read first (a file that cannot be read is not written). `renumber` numbers all 1..n.
Status SaveSessionHands(const std::filesystem::path& path, bool append, bool renumber);

// The text of the View of Hand Records: in Review and Follow Hand Records the records of
// the session's file at the positions of the selected boards, otherwise the session's
// records as Save writes them; lines ended by CR LF.
std::string viewedRecordsText(std::span<const int> selected);

// A line as the Hand Records window shows it: every run of blanks that ends on a tab
// stop (columns 8, 16, ...) becomes one tab; blanks at the end that reach no stop go.
std::string tabbedLine(std::string_view line);

}  // namespace quorvel::records
