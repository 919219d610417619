// The Auction and Play sections of one recorded game of a PBN file, for the replay of a
// board's other table. Annotations, note references, suffixes and commentary in braces
// or after ";" are passed over.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "state/text_routines.h"

namespace quorvel::records {

struct PbnGameRecord {
    std::vector<std::string> calls;  // CallCodes in bidding order: "P  ", "X  ", "1N " ...
    // Per trick the cards of the opening leader and the next three seats clockwise, as
    // CardCodes ("SA ", "HT "), " - " where the file gives none.
    std::vector<std::array<std::string, 4>> tricks;
    bool claimed = false;  // the play ended before the thirteenth trick
};

// Reads the game of table `table` (1 = the first game with this board number, 2 = the
// second). The Board tag "?" counts one up from the Board tag before it and "#" repeats
// it. Fails when there is no such game or its auction does not end before the next tag.
bool readPbnGame(state::TextFileReader& file, int boardNumber, int table, PbnGameRecord& record);

}  // namespace quorvel::records
