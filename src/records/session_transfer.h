// What the hand-file, hand-record and PBN routines share in moving boards between files
// and the session: the comment lines in the files' code page, opening a file to read,
// the deal sets, the merge of selected boards behind a file's own, and the saving.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "platform/result.h"
#include "records/deal_set.h"
#include "records/hand_file.h"
#include "state/text_routines.h"

namespace quorvel::records::detail {

// The session's comment lines as Windows-1252 text, and back.
std::vector<std::string> sessionCommentLines();
void setSessionCommentLines(std::span<const std::string> lines);

// What a record file may hold: these files are a few kilobytes, and a reader keeps the
// whole file, so a larger file or a longer line is refused rather than read.
inline constexpr std::uintmax_t kMaxRecordFileBytes = 8u << 20;
inline constexpr std::size_t kMaxRecordLineLength = 16384;

// The file's lines, or status 9 with "Could not open the file.". A file past the limits
// above is refused with status 7 and a box text that says which limit.
Result<state::TextFileReader> openForReading(const std::filesystem::path& path);

// Board b (from 0) of SessionDeals, and storing the first boards of a set into the
// session's or the file's deal set (target 0 the session).
HandFileBoard sessionBoard(int b, int number);
void storeDeals(const DealSet& deals, int target);

// The boards already in FileDeals followed by the selected session boards, numbered
// 1..n when renumbering; FileDeals then holds them all. More than 32: status 11.
Result<std::vector<HandFileBoard>> mergeSelectedBoards(std::span<const int> selected,
                                                       std::span<const int> sessionNumbers,
                                                       std::span<const int> fileNumbers,
                                                       int fileCount, bool renumber);

// Waits the IODelay, then saves `bytes` atomically; when it cannot be written, status 12
// with the file and the system's reason ("Cannot write <file>: No space left on device").
Status saveRecordFile(const std::filesystem::path& path, const std::string& bytes);
// Status 12 with the text of a failed write.
Error cannotWrite(const Error& failure);

}  // namespace quorvel::records::detail
