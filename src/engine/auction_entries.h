// The two bidding entries of the engine: EngineStartAuction starts an auction (or sets a
// contract directly) and EngineChooseCall records the call just made at the table or
// chooses the computer's call, keeping the engine's picture of the auction up to date.
//
// Every argument is passed by reference and written back. The result is an error only for a
// caller fault (a number outside its slot, a full auction); a malformed or illegal call is
// an ordinary answer, reported through `Error`.
#pragma once

#include <cstdint>
#include <string>

#include "platform/result.h"

namespace quorvel::engine {

// Mode 0 starts a new auction with the dealer of BoardDeal to call; any other Mode sets the
// contract from ContractText and Declarer (Error 1 when either is rejected).
Status EngineStartAuction(std::int32_t& Mode, std::int32_t& Declarer, std::string& ContractText,
                          std::int32_t& Error);

// CallGiven not 0: CallText holds a call made at the table, to be checked and recorded;
// CallGiven 0: the engine chooses the call of the seat to call and writes it to CallText.
// Declarer: 4 while the auction goes on, 5 passed out, else the declarer. CallSide: 0 or 1
// for the opening bid by North-South or East-West, 2 a pass before it, 3 any later call.
Status EngineChooseCall(std::int32_t& CallGiven, std::string& CallText, std::int32_t& Error,
                        std::int32_t& Declarer, std::string& ContractText,
                        std::int32_t& AlertNumber, std::int32_t& RuleMode,
                        std::int32_t& TableNumber, std::int32_t& CallSide);

}  // namespace quorvel::engine
