// The engine's record of the auction: which calls are legal after the calls recorded so far,
// recording a call, and the end of the auction with its contract.
#pragma once

#include <optional>

#include "engine/encodings.h"

namespace quorvel::engine {

// Whether `call` may follow the calls recorded in EngineAuction.
bool callIsLegal(Call call);

// The last bid recorded, if any.
std::optional<Call> lastRecordedBid();

// The seat of the first call other than a pass (4 = none yet).
int openingSeat();

// The first overcaller: the seat of the first call other than a pass made by the side that
// did not open (4 = none).
int firstOvercaller();

// Whether `seat` doubled the opening bid with the very next call.
bool doubledDirectlyAfterOpening(int seat);

// Whether the call `back` places before the next one (1 = the last call) is a pass; calls
// before the start of the auction count as passes.
bool passBack(int back);

// Whether the recorded calls already ended the auction (four passes, or three passes
// after a bid).
bool auctionIsOver();

// Appends `call` by SeatToCall at position CallCount, without advancing CallCount.
void writeCallAtEnd(Call call);

// Advances CallCount and SeatToCall past the call written at the end.
void advanceAfterCall();

// The end of the auction after the calls recorded so far: 4 while it goes on, 5 when it was
// passed out, or the declarer 0-3, with EngineContract written.
int settleAuctionEnd();

}  // namespace quorvel::engine
