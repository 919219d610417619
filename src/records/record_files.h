// The record files as the session sees them: hand files, hand-record files and PBN files
// read into and written from the session's deal sets, board table, records and comment
// lines. Each routine sets HandFileStatus and returns, on failure, an Error whose code is
// that status and whose message is the text of the error box (the caller shows it after
// the error sound). Files are read as Windows-1252 text and written atomically in it.
#pragma once

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/result.h"
#include "records/board_record.h"
#include "records/deal_set.h"

namespace quorvel::records {

// Hand files. `target` 0 reads into SessionDeals, any other value into FileDeals. With
// `readComments` the comment lines are replaced by the file's, also when it proves faulty.
Status ReadHandFile(const std::filesystem::path& path, BoardNumbers& numbers, bool readComments,
                    int target);

// Writes the boards already in FileDeals (`fileCount` of them, numbered `fileNumbers`) and
// the selected session boards after them, with the session's comment lines; renumbers
// them all 1..n when `renumber`. Leaves FileDeals holding every board written. Nothing
// selected and nothing read: no file and no error.
Status WriteHandFile(const std::filesystem::path& path, std::span<const int> selected,
                     std::span<const int> sessionNumbers, std::span<const int> fileNumbers,
                     int fileCount, bool renumber);

// Hand-record files: on success the session's first n boards (deals, numbers, results,
// auctions, plays, played flags) hold the file's n records; on failure only the comment
// lines change.
Status ReadHandRecordFile(const std::filesystem::path& path);

// Session board `board` (1-32) as the record writers take it.
BoardRecord boardRecordOfSession(int board);

// Appends the board block of session board `board` (1-32) in the output language.
void WriteHandRecord(std::string& out, std::string_view indent, int board);

// PBN files. Mode 1 loads a session (comments, information lines, recorded results and
// the result mode); mode 0 reads the deals only. `target` as for ReadHandFile.
Status ReadPBNFile(const std::filesystem::path& path, BoardNumbers& numbers, int mode, int target);

// Writes the selected session boards as deals. With `fileCount` boards already read from
// an existing file into FileDeals, the file's games are kept whole, results, auctions and
// all, and the new deals follow them.
Status WritePBNHands(const std::filesystem::path& path, std::span<const int> selected,
                     std::span<const int> sessionNumbers, bool renumber, int fileCount,
                     std::span<const int> fileNumbers);

// Appends session board `board` (1-32) as a PBN game.
void WritePBNHandRecord(std::string& out, int board);

// Reads `path` as the reader of its kind would, changing nothing: the reader's error (its
// status and box text) when it would refuse the file. A PBN file without a board is
// refused as an empty hand file. Session starters check first, so that a faulty file
// leaves the running session as it was.
enum class RecordFileKind { Hands, HandRecords, Pbn };
Status CheckRecordFile(const std::filesystem::path& path, RecordFileKind kind);

// Shows a reader's or writer's failure through the table's message box: the error sound
// first when `sound` (the PBN reader has none), then the box with the error's text.
// Nothing for an error without text.
void ReportRecordError(const Error& error, bool sound = true);

// What the last PBN read found, for the PBN Information dialog.
extern int PBNSecondResultSeen;  // some board has a second result
extern int PBNBoardsDropped;     // the file holds more than 32 boards
extern int PBNScoreTableSeen;    // a ScoreTable tag was met
extern int PBNCommentCount;      // comment lines ahead of the information lines
extern int PBNResultsIgnored;    // a result that held no contract was not scored

}  // namespace quorvel::records
