// Reading hand-record files (.rec) back: the deal, number, result, auction and play of
// each record, in the record's own output language (its header's "Symbol:" field).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/result.h"
#include "records/board_record.h"
#include "state/text_routines.h"

namespace quorvel::records {

struct HandRecordParse {
    // Lines with "*" in column 1 before the first record (columns 2-81), at most 400;
    // kept whatever the records prove to be.
    std::vector<std::string> comments;
    // At most 32 records; error code 5 (none) or 7 (format error) with the box text.
    Result<std::vector<BoardRecord>> records = Error{5, "", 0};
};

HandRecordParse parseHandRecordFile(state::TextFileReader& file);

// A record's 5-character contract text as a ContractText: "P.O. ", "P    " and the
// language's passed-out text give "P.O."; a level with one of the language's strain
// texts gives the English form ("3SAXX" in French gives "3NXX"). Nothing for any other
// text.
std::optional<std::string> ParseContractText(std::string_view text, int outputLanguage);

}  // namespace quorvel::records
