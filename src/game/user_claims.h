// The user's claim and concession as declarer: sent to the network, put to human opponents
// through the play driver, or judged by the computer from the tricks its last search gave.
#pragma once

namespace quorvel::game {

inline constexpr int kUserClaim = 1;
inline constexpr int kUserConcession = 2;

// Whether the computer defenders accept the user's claim (kind 1) or concession (2) by the
// counts of the engine's last card choice, a defender's: ClaimTricks the defenders' tricks,
// ConcedeTricks declarer's side's, counted from the trick of that card.
bool ComputerAcceptsClaim(int kind);

// The Claim (kind 1) and Concede (kind 2) commands.
void ClaimByUser(int kind);

}  // namespace quorvel::game
