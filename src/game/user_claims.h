// The user's claim and concession as declarer: sent to the network, put to human opponents
// through the play driver, or judged by the computer from the tricks its last search gave.
#pragma once

#include "state/qvglob.h"

namespace quorvel::game {

inline constexpr int kUserClaim = state::claim_kind::Claim;
inline constexpr int kUserConcession = state::claim_kind::Concession;

// Whether the computer defenders accept the user's claim (kind 1) or concession (2) by the
// counts of the engine's last card choice, a defender's: ClaimTricks the defenders' tricks,
// ConcedeTricks declarer's side's, counted from the trick of that card.
bool ComputerAcceptsClaim(int kind);

// The Claim (kind 1) and Concede (kind 2) commands.
void ClaimByUser(int kind);

}  // namespace quorvel::game
