// What the engine's last call choice computed, kept for the debug dump: its evaluation of
// every call (the votes of the bidding simulation) and whether the system's rules were set
// aside for the call.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel::engine {

struct CallChoiceReport {
    // [level 1-7][clubs, diamonds, hearts, spades, notrump, double, redouble, pass]; double,
    // redouble and pass only in row 0.
    std::array<std::array<std::uint16_t, 8>, 7> CallEvaluationTable{};
    // 1 when the engine set the system's rules aside for the call (RuleMode 2 follows).
    std::uint8_t RuleFallbackFlag = 0;
};

// Written by the call choice, read by the debug dump; all zero until a choice reports.
extern CallChoiceReport LastCallChoice;

}  // namespace quorvel::engine
