// The auction driver: NewAuction prepares the auction of a board; AuctionDriver processes
// one call each time it is called (a human's call from the bid box, a recorded or received
// call, or the engine's choice for a computer seat), switches the bidding tables, shows and
// sends the call, and decides what comes next: the game step's timer for the next computer
// call, a pause with the Continue button, the wait for a human, or the end of the auction.
#pragma once

#include "game/engine_preparation.h"

namespace quorvel::game {

void NewAuction();
void AuctionDriver();

// The table-manager word of a call ("PASSES", "BIDS 3NT").
const char* tableManagerCallWord(const char* callCode);

}  // namespace quorvel::game
