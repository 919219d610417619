// Hand-record text: the board block of one played board (the result lines, the deal as a
// diagram beside the auction and play table, the alert explanations and, on request,
// the bidding-information block), and the translation of calls, cards and holdings into
// the words of an output language, which the reader undoes.
#pragma once

#include <string>
#include <string_view>

#include "records/board_record.h"
#include "records/symbol_language.h"

namespace quorvel::records {

struct RecordOptions {
    int outputLanguage = 0;  // SymbolNo
    int tenForm = 1;         // T-10: 1 "T", 2 "10"; 0 cards as stored (the auto player's records)
    bool automaticRecording = false;  // write the bidding-information block
};

// Appends the board block of `board` to `out`; every line starts with `indent` and ends
// with CR LF. The "<Hand Record>" line and the sheet header are the caller's.
void WriteHandRecord(std::string& out, std::string_view indent, const BoardRecord& board,
                     const RecordOptions& options);

// Appends table row `row` (0-14) from column 44 and ends the line. Rows 13 and 14 (auction
// rounds 14 and 15) write nothing at all when the round holds no call, and otherwise the
// indent and 43 blanks before the calls.
void FormatAuctionAndPlay(std::string& out, std::string_view indent, const BoardRecord& board,
                          int row, const RecordOptions& options);

// Word translation between English and an output language.
std::string callInLanguage(std::string_view call, const SymbolWords& words);
std::string cardInLanguage(std::string_view card, const SymbolWords& words, int tenForm);
std::string holdingInLanguage(std::string_view holding, const SymbolWords& words);

}  // namespace quorvel::records
