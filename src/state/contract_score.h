// The duplicate score of one played contract and its breakdown into the parts the score
// window shows line by line. The only place where the scoring table lives.
#pragma once

#include <string>
#include <string_view>

namespace quorvel::state {

// All values from the declaring side's point of view.
struct ContractScoreResult {
    int total = 0;           // positive when the contract made, negative when it went down
    int trickScore = 0;      // the contracted tricks
    int overtricks = 0;      // tricks beyond the contract
    int doubledBonus = 0;    // making a doubled (50) or redoubled (100) contract
    int gameBonus = 0;       // 300 not vulnerable, 500 vulnerable
    int partScoreBonus = 0;  // 50
    int slamBonus = 0;       // small or grand slam
    int overUnder = 0;       // tricks - 6 - level: overtricks, or minus the undertricks

    bool operator==(const ContractScoreResult&) const = default;
};

// True when declarer's side is vulnerable under vulnerability code 0-3 (none, NS, EW, both).
bool DeclarerVulnerable(int declarer, int vulnerability);

// `contract` is a ContractText: level digit, strain letter C D H S N, then "X ", "XX" or
// two blanks (a shorter text counts as blank-padded). `declarer` 0-3, or 5 for a
// passed-out board (every value 0); `tricks` 0-13 won by the declaring side. A level that
// is no digit 1-7 counts as 0. Cannot fail.
ContractScoreResult ContractScore(std::string_view contract, int declarer, int vulnerability,
                                  int tricks);

// Why a result as the logs and tournament files record it cannot be: `contract` is no
// ContractText ("****" for a board not played and "P.O." for a passed-out one are taken,
// each with no tricks), or `tricks` (over six when made, minus the undertricks when it
// failed) is no outcome of the contract. Empty when the result can be.
std::string resultFault(std::string_view contract, int tricks);

}  // namespace quorvel::state
