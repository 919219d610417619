// Reading PBN files (the export format of version 1.0): the deals of up to 32 boards with
// their number, dealer and vulnerability, the comment lines at the head of the file, the
// event, site, date and player names, and up to two recorded results per board. Every
// other tag, section and commentary is passed over.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/result.h"
#include "records/deal_set.h"
#include "state/text_routines.h"

namespace quorvel::records {

// Carries the state of brace commentary over one line as the reader sees it: a "%"
// escape line holds none, a tag line only after its "]".
void followCommentary(std::string_view line, bool& inBraces);

// The characters strictly between the first and second double quote of a tag line.
std::string PBNTagValue(std::string_view line);

// True when `line` is the tag line of `tag`: "[" in column 1, then the tag name in any
// case, with blanks allowed before it and a blank or the value's quote after it.
bool isPbnTag(std::string_view line, std::string_view tag);

// A line without its commentary: text in braces becomes blanks (a brace commentary may
// run over several lines; `inBraces` carries it from line to line) and the rest of the
// line after ";" is dropped.
std::string withoutCommentary(std::string_view line, bool& inBraces);

// One recorded result of a board as the file gives it; -99 marks a value not given.
struct PbnResultRecord {
    int declarer = 4;  // 0-3, 5 passed out, 4 none
    std::string contract;
    int tricks = -99;  // tricks taken by declarer
    int score = -99;
    // Which tags of this result were met.
    bool declarerGiven = false, contractGiven = false, resultGiven = false, scoreGiven = false;
    bool declarerEmpty = false;  // an empty Declarer value
    bool contractValid = false;  // the Contract value is "Pass" or a contract
};

struct PbnBoard {
    int number = 0;
    int vulnerability = 0;
    int dealer = 0;  // 4 when the file gives a blank dealer
    DealMasks deal{};
    bool dealGiven = false;
    int boardLine = 0;  // the line of its Board tag (from 0) and the tag, for messages
    std::string boardTag;
    std::array<PbnResultRecord, 2> results;
};

// Event, Site, Date and the first and second names met for each seat (N, S, E, W).
struct PbnInformation {
    std::string event, site, date;
    std::array<std::array<std::string, 4>, 2> players;
};

struct PbnParse {
    std::vector<std::string> comments;  // the head's comment lines, at most 387
    PbnInformation information;
    std::vector<PbnBoard> boards;  // at most 32
    bool boardsDropped = false;    // the file holds more than 32 boards
    bool scoreTableSeen = false;
    // For each Board tag read: its line (from 0) and the board (from 1) its game belongs
    // to, so that a writer can carry the games over and renumber them.
    std::vector<std::pair<int, int>> boardTags;
    bool tagSeen = false;  // a tag line or the "% PBN" line: the file speaks PBN
    // A format error (code 7) with the text of the error box. The boards are then not
    // to be used; the comments and information read before the error are.
    std::optional<Error> error;
};

PbnParse parsePbnFile(state::TextFileReader& file);

// One table's result as the board table keeps it.
struct PbnTableResult {
    int declarer = 4;      // 0-3, 4 none, 5 passed out
    std::string contract;  // ContractText, "P.O." passed out
    int tricks = 0;        // over six when made, minus the undertricks when down
    int nsScore = 0;
};

// What a session loaded from the file takes from it.
struct PbnSession {
    int resultMode = 1;  // 1 a board without result, 2 one result per board, 3 two
    bool secondResultSeen = false;
    bool resultsIgnored = false;  // a result held no contract and was not scored
    std::array<PbnTableResult, kMaxBoards> tableA, tableB;
    std::vector<std::string> commentLines;  // comments, then the information lines
    int pbnCommentCount = 0;                // the comments ahead of the information lines
};

// Why a file read without error gave no board, for the box that says it is empty.
std::string pbnNoBoardReason(const PbnParse& parse);
// The error of such a file: not a PBN file at all when it holds no tag, else empty.
Error pbnNoBoardError(const PbnParse& parse);

// The session of a file read without error.
PbnSession pbnSessionOf(const PbnParse& parse);

// The comment lines left by a file that proved faulty: the comments and the 13
// information lines as far as they were filled.
std::vector<std::string> pbnCommentLinesAfterError(const PbnParse& parse);

}  // namespace quorvel::records
