// EngineState: the engine's one block of plain variables (no heap, no objects), zero at
// program start. The engine does no input or output of its own; it is entered only through
// its six entry procedures, and other subsystems read the groups listed with them.
#pragma once

#include <type_traits>

#include "engine/auction_state.h"
#include "engine/deal_state.h"
#include "engine/dealer_state.h"
#include "engine/hand_features.h"
#include "engine/judgement_state.h"
#include "engine/play_levels.h"
#include "engine/play_state.h"
#include "engine/rule_match_state.h"
#include "engine/search_state.h"
#include "engine/seat_inference.h"

namespace quorvel::engine {

struct EngineState {
    PlayLevels levels;
    DealState deals;
    AuctionState auction;
    RuleMatchState match;
    SeatInferenceState inference;
    JudgementState judgement;
    HandFeatureState features;
    DealerState dealer;
    SearchState search;
    PlayState play;
};

// The block is cleared in place by ResetEngineState; it must stay plain data.
static_assert(std::is_trivially_copyable_v<EngineState>);

// The one engine state of the program.
extern EngineState Engine;

// Every byte of Engine back to zero, in place: the block holds the search caches, so it is
// never copied or built as a temporary. The options (EngineOptions) are not touched.
void ResetEngineState();

}  // namespace quorvel::engine
