// The seat routines the drivers need: the seat kinds of the player modes and the user who
// is dummy taking over declarer's play.
#pragma once

#include "engine/encodings.h"

namespace quorvel::game {

// In Normal (1) and Beginner's (4) mode every seat is the computer's but YourSeat, the
// user's; in other modes nothing changes.
void ResetHumanSeats();

// The user who is dummy takes over declarer's play, or (called again while SwapActive is
// 1) hands it back: with TakeDeclarersSeat 1 the user moves to the partner's seat;
// otherwise declarer's seat becomes the user's too, in Multi-Control mode.
void SwapDummyToDeclarer();

using engine::partnerOf;  // North and South, East and West

}  // namespace quorvel::game
