// The Next Bidding Rules listing: the rule group the engine will consult for the next call,
// condensed to one line per call the group allows (its point and length ranges, forcing
// mark and the start of its alert explanation). Every walk stays inside the 40960-byte
// table block: a group that runs past its end, or a pass link that leads outside it, ends
// the listing there.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "state/qvglob.h"

namespace quorvel::options {

struct RuleListingInput {
    int seatToAct = 0;      // 0 N, 1 S, 2 E, 3 W
    int vulnerability = 0;  // 0 none, 1 NS, 2 EW, 3 both
    int ruleSide = 2;       // 0 NS, 1 EW governs the auction; 2 none yet (only passes)
    int ruleMode = 0;       // the engine's RuleMode of the last call
    int callNumber = 1;     // the call about to be made, from 1
    int ruleCursor = 0;     // byte offset of the next group in the governing side's block
    std::array<const std::uint8_t*, 2> blocks{};           // current NS and EW blocks
    std::array<const state::AlertTextTable*, 2> alerts{};  // NS and EW alert texts
    int outputLanguage = 0;
};

// The lines of one listing block: the seat line, then the header and one line per call, or
// "No Bidding Rule Table." when no table governs the call.
std::vector<std::string> RuleListingLines(const RuleListingInput& in);

// The listing's input from the game and engine state of the call about to be made.
RuleListingInput currentRuleListingInput();

// Offset of the group a pass leads to from the group at `offset`, or -1 when no pass
// record follows inside the block or its link leads outside it.
int passGroupOffset(const std::uint8_t* block, int offset);

}  // namespace quorvel::options
