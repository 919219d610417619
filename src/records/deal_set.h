// Deal sets: up to 32 boards with their vulnerability, dealer and deal, as the readers and
// writers of hand files, hand-record files and PBN files move them; the HandFileStatus
// codes those readers and writers leave; and the holding texts of a deal.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/encodings.h"
#include "platform/result.h"

namespace quorvel::records {

using engine::RankMask;

inline constexpr int kMaxBoards = 32;

// One deal: [seat North, South, East, West][suit clubs, diamonds, hearts, spades].
using DealMasks = std::array<std::array<RankMask, 4>, 4>;

struct DealSet {
    int count = 0;
    std::array<std::uint8_t, kMaxBoards> vulnerability{};  // 0 none, 1 NS, 2 EW, 3 both
    std::array<std::uint8_t, kMaxBoards> dealer{};         // seat 0-3, 4 when none is given
    std::array<DealMasks, kMaxBoards> deals{};
};

// Board numbers travel beside a deal set in file order; entries without a board are 0.
using BoardNumbers = std::array<int, kMaxBoards>;

// HandFileStatus codes.
enum HandFileStatusCode : int {
    kStatusDone = 0,
    kStatusNoBoard = 5,
    kStatusFormatError = 7,
    kStatusCannotOpen = 9,
    kStatusTooManyBoards = 11,
    kStatusCannotWrite = 12,
};

// The result of the last reader or writer of hand, hand-record or PBN files.
extern int HandFileStatus;

// The second deal set: the boards of a hand or PBN file being added to, followed by the
// boards to be added; the hand-record reader stages its deals here.
extern DealSet FileDeals;

// Every card dealt exactly once, 13 to each seat.
bool isCompleteDeal(const DealMasks& deal);

// A holding's ranks from the ace down, "T" or "10" for the ten; empty for a void.
std::string holdingText(RankMask mask, bool tenAsTen);

// The 16 holding texts of a deal, [seat][suit] as the deal: the ranks from the ace down,
// the ten "10" when `tenForm` is 2 and "T" otherwise, "-" for a void, padded or cut to
// 14 characters.
using HoldingTexts = std::array<std::array<std::string, 4>, 4>;
HoldingTexts FormatHoldings(const DealMasks& deal, int tenForm);

// How a holding text stopped being read.
enum class HoldingError { None, IllegalCharacter, DuplicateCards, SuitTooLong };

// Reads one holding of a hand file or hand record: A K Q J T, "10" and 9-2 (capitals
// only; callers raise the case), until a blank, "-" or the end of `text`.
HoldingError parseHolding(std::string_view text, RankMask& mask);

// Texts of the readers' and writers' boxes, by their entry in the main program's message
// table.
enum RecordMessage : int {
    kHandRecordFormatError = 158,
    kHandFileFormatError = 159,
    kHandRecordFileEmpty = 190,
    kHandFileEmpty = 191,
    kTooManyBoards = 192,
    kTooManyRecords = 193,
    kCouldNotOpen = 194,
    kCommentsReplaced = 195,
    kPbnExtensionNeeded = 196,
    kClosedRoomAsPbn = 197,
    kBoardNumberError = 222,
    kVulnerabilityError = 223,
    kDealerError = 224,
    kUnexpectedEnd = 225,
    kIllegalCharacter = 226,
    kDuplicateCards = 227,
    kSuitTooLong = 228,
    kNotEnoughCards = 229,
    kIllegalDistribution = 230,
};

// "[" + the line as read + "]": the file's Windows-1252 text shown in a box.
std::string bracketedLine(std::string_view line);

RecordMessage holdingErrorMessage(HoldingError error);

// `error` of reading or writing `path`, with the file named after the message's first line
// (and the line of the file, when known), unless the message names it already.
Error aboutFile(Error error, const std::filesystem::path& path);

// The rank of a rank letter A K Q J T 9-2 as a rank-mask bit (0 the ace), or -1.
int rankBit(char letter);

// Text helpers of the column formats: column `first` (from 1) on, `width` characters,
// blank-padded when the line is shorter.
std::string columns(std::string_view line, int first, int width);
std::string padded(std::string_view text, std::size_t width);
std::string upperCase(std::string_view text);

}  // namespace quorvel::records
