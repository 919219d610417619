// DealChoices: what the Restricted Deal dialogs choose besides the conditions on the hands
// (the number of boards, the dealer, the vulnerability, the accuracy and the seed), and the
// rules of the dialog's 110 two-digit edits: which DealConditions field each fills and its
// default text. The dialogs (game/ui) are thin over these.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/deal_state.h"

namespace quorvel::state {

struct DealChoiceValues {
    int BoardsToDeal = 8;  // 1-32
    // Tries per board: 10000, 100000 or 1000000; 1 for an automatic deal. While the
    // Restricted Deal dialog is open it holds the raw choice 0-2.
    int DealAccuracy = 1;
    int DealVulnerabilityChoice = 4;  // 0-3 every board, 4 the standard rotation
    int DealDealerChoice = 4;         // 0-3 every board, 4 the standard rotation
    int DealSeed1 = 0;                // 0-32767
    int DealSeed2 = 0;
    std::uint32_t DealSeedNumber = 0;
    std::string DealSeedText;
    std::uint8_t DealSeedAutomatic = 1;
};

extern DealChoiceValues DealChoices;

inline constexpr int kConditionEdits = 110;

// The default text of edit 1-110 ("0", "40", "30", "60", "37", "15", "13" or "5").
std::string_view conditionEditDefault(int edit);
// The DealConditions byte that edit 1-110 fills.
std::uint8_t& conditionField(engine::DealConditionRecord& conditions, int edit);

// The value an edit's text stores: its decimal number, 0 for anything else, cut to a byte.
std::uint8_t conditionValue(std::string_view text);

// Tries per board of the accuracy choice 0-2 (Rough, Normal, Good).
int accuracyTries(int choice);

// A specific seed typed in the Advanced Options dialog: the two generator seeds, or
// nothing when the text is not a whole number from 0 to 999999999 (a minus sign is
// refused: the generator's seeds hold 15 bits each).
struct SeedPair {
    std::uint32_t number = 0;
    int seed1 = 0;
    int seed2 = 0;
    bool operator==(const SeedPair&) const = default;
};
std::optional<SeedPair> specificSeed(std::string_view text);

}  // namespace quorvel::state
