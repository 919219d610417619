// What the engine is given before it chooses a call or a card for a computer seat: the
// bidding table in force, the aggressiveness rows of the calling side, the human-seat bytes
// and the defenders' carding agreements. The main program's drivers and the auto player
// both prepare the engine with these.
#pragma once

#include <array>
#include <cstdint>

namespace quorvel::game {

// Copy loaded table n (0-63) of the side into the side's current table block, which the
// engine reads.
void SelectBiddingTableNS(int n);
void SelectBiddingTableEW(int n);

// The aggressiveness rows of type 1-4 (A-D) that the engine gets before a computer call.
struct AggressivenessTable {
    std::array<std::uint8_t, 7> penalty;
    std::array<std::uint8_t, 8> suitPoints;
    std::array<std::uint8_t, 8> notrumpPoints;
};
const AggressivenessTable& aggressivenessOfType(int type);

// The engine's HumanSeats bytes from SeatKinds and the "regard as computer" options.
void WriteHumanSeats();
// The calling side's aggressiveness rows and type (BiddingAggressivenessNS or EW), and the
// convention digits of its system, as the engine wants them before it chooses a call for
// `seat`.
void PrepareEngineForCall(int seat);

// The link mode (OneHandPlay) into the engine. Under a link the hidden hands are the
// filler's, not the real ones: the engine then checks no given card against them (only
// that it is still in play) and makes no claim.
void CopyLinkMode();

// The defending side's lead and carding agreements (its Signals keys) for the contract in
// ContractText and Declarer, as the engine wants them before a card.
void CopyCardingOptions();

}  // namespace quorvel::game
