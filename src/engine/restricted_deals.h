// The deals of a session: GenerateRestrictedDeals deals the boards one after another under
// DealConditions, keeping the first deal that meets every condition (or the closest one
// after the tries per board); FetchGeneratedDeal makes one stored board the current
// BoardDeal and returns its hands as texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/result.h"

namespace quorvel::engine {

// Four hands as texts [seat][suit] of 14 characters.
using HandTexts = std::array<std::array<std::string, 4>, 4>;

// Deals boards 0..BoardCount-1 into SessionDeals from the seeds, with up to TriesPerBoard
// deals each. BoardCount 0-32, seeds 0-65535 and at least one try: anything else is a
// caller fault. Every argument is written back unchanged.
Status GenerateRestrictedDeals(std::int32_t& BoardCount, std::int32_t& Seed1, std::int32_t& Seed2,
                               std::int32_t& TriesPerBoard);

// Board BoardNo (from 1) of SessionDeals becomes BoardDeal; its vulnerability, dealer and
// hands come back. A board that was not dealt is refused.
Status FetchGeneratedDeal(std::int32_t& BoardNo, std::int32_t& Vulnerability, std::int32_t& Dealer,
                          HandTexts& Hands);

// How far the evaluated deal is from DealConditions: 0 when it meets every condition.
int DealDistance();

// The results shown while the boards are generated: "O" per board that met the conditions,
// "X" per board that did not, for boards 1-16 and 17-32.
std::array<std::string, 2> RestrictionResultTexts();

// The progress display: called after every board when there is more than one try per board.
using RestrictionProgressHook = void (*)();
RestrictionProgressHook setRestrictionProgressHook(RestrictionProgressHook hook);
void ShowRestrictionResults();

// The dealer and vulnerability chosen for every board (0-3), or 4 for the standard rotation
// that the generator gives.
void ApplyDealChoices(int dealerChoice, int vulnerabilityChoice);

}  // namespace quorvel::engine
