// The auction driver: NewAuction prepares the auction of a board; AuctionDriver processes
// one call each time it is called (a human's call from the bid box, a recorded or received
// call, or the engine's choice for a computer seat), switches the bidding tables, shows and
// sends the call, and decides what comes next: the game step's timer for the next computer
// call, a pause with the Continue button, the wait for a human, or the end of the auction.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel::game {

// Copy loaded table n (0-63) of the side into the side's current table block, which the
// engine reads.
void SelectBiddingTableNS(int n);
void SelectBiddingTableEW(int n);

void NewAuction();
void AuctionDriver();

// The aggressiveness rows of type 1-4 (A-D) that the engine gets before a computer call.
struct AggressivenessTable {
    std::array<std::uint8_t, 7> penalty;
    std::array<std::uint8_t, 8> suitPoints;
    std::array<std::uint8_t, 8> notrumpPoints;
};
const AggressivenessTable& aggressivenessOfType(int type);

// The engine's HumanSeats bytes from SeatKinds and the "regard as computer" options.
void WriteHumanSeats();
// The calling side's aggressiveness rows and type, and the convention digits of its
// system, as the engine wants them before it chooses a call for `seat`.
void PrepareEngineForCall(int seat);

// The table-manager word of a call ("PASSES", "BIDS 3NT").
const char* tableManagerCallWord(const char* callCode);

}  // namespace quorvel::game
