// Hand files (.hnd): up to 32 deals with board number, vulnerability and dealer in fixed
// columns, and optional comment lines ("*" in column 8) before the first board.
// parseHandFile and formatHandFile work on text; ReadHandFile and WriteHandFile move the
// boards between files and the session's deal sets.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "records/deal_set.h"
#include "state/text_routines.h"

namespace quorvel::records {

inline constexpr int kMaxCommentLines = 400;

struct HandFileBoards {
    DealSet deals;
    BoardNumbers numbers{};  // in file order, 0 behind the last board
};

struct HandFileParse {
    // The comment lines before the first board (columns 9-88), also when the boards
    // prove faulty: callers that read comments keep them either way.
    std::vector<std::string> comments;
    // Error code 5 (no board) or 7 (format error) with the text of the error box.
    Result<HandFileBoards> boards = Error{kStatusNoBoard, "", 0};
    // The file holds a 33rd board, which was not read.
    bool boardsDropped = false;
};

// Reads the lines of a hand file. Reading stops without error at a 33rd board header. A
// text that holds NUL bytes is no hand file: a format error, before any line is read.
// `rightAlignedNumbers` is the auto player's reading of its closed-room file: a digit alone
// in column 9 is not moved to column 10, so it is refused.
HandFileParse parseHandFile(state::TextFileReader& file, bool readComments,
                            bool rightAlignedNumbers = false);

// One board to be written.
struct HandFileBoard {
    int number = 0;
    int vulnerability = 0;
    int dealer = 0;  // 4: no dealer, a blank column 25
    DealMasks deal{};
};

// The text of a hand file, lines ended by CR LF.
std::string formatHandFile(std::span<const std::string> comments,
                           std::span<const HandFileBoard> boards, int tenForm);

}  // namespace quorvel::records
