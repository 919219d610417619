// Writing PBN files: the file head with its comment block, deals as games without
// results, and played boards as games with declarer, contract, result, auction, alert
// notes and play.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/board_record.h"
#include "records/hand_file.h"

namespace quorvel::records {

// "N:" and the four hands clockwise from North, each "spades.hearts.diamonds.clubs".
std::string pbnDealText(const DealMasks& deal);

// The head: "% PBN 1.0", "% EXPORT", "%" and the comment block. `handsStyle` is the
// style of saved hands (a lone empty comment line is not written, and a closing ";"
// follows only a last line with text); otherwise every line and a closing ";".
std::string pbnFileHead(std::span<const std::string> comments, bool handsStyle);

// One game holding a deal and no result, and the empty line after it.
void appendPbnDealGame(std::string& out, const HandFileBoard& board);

// One played board as a game, and the empty line after it.
void WritePBNHandRecord(std::string& out, const BoardRecord& board);

// An existing PBN file whose games are carried over when boards are added to it.
struct PbnCarriedFile {
    std::vector<std::string> lines;
    std::vector<std::pair<int, int>> boardTags;  // line of each Board tag and its board
};

// The games of `carried` as a new file takes them after its own head: every line from its
// first that is neither empty nor a "%" or ";" line, each ended by CR LF, with the Board
// values renumbered 1..n when `renumber` (the rest of a Board line kept as it is), and a
// brace commentary still open at the end closed so that games written after it are read.
std::string carriedPbnText(const PbnCarriedFile& carried, bool renumber);

// A whole file of saved hands: the head with the session's comments, then the games of
// `carried` from its first line that is neither empty nor a "%" or ";" line (renumbered
// 1..n when `renumber`), then the games of `boards`.
std::string formatPbnHandsFile(std::span<const std::string> comments, const PbnCarriedFile* carried,
                               bool renumber, std::span<const HandFileBoard> boards);

}  // namespace quorvel::records
