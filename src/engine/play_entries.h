// The two card-play entries of the engine. EngineStartPlay prepares the play of the
// contract in EngineContract; EngineChooseCard is called once for every card of the play,
// either to check and record a card given by the caller (a human, a peer, a table manager, a
// hand record) or to choose the card of a computer seat and record it. Between calls the
// engine keeps the play position itself.
//
// Every argument is passed by reference and written back. The result is an error only for a
// caller fault (a number outside its slot, a card asked for after the last trick); an
// illegal given card is an ordinary answer, reported through `Error`.
#pragma once

#include <cstdint>
#include <string>

#include "engine/restricted_deals.h"
#include "platform/result.h"

namespace quorvel::engine {

// OpeningLeader: the seat after declarer, who leads to the first trick.
Status EngineStartPlay(std::int32_t& OpeningLeader);

// Mode 1: the engine chooses the card of the seat to play and writes it to CardText; any
// other Mode: CardText holds a given card ("SK ", "S10", "ST ", or its rank alone when
// following suit), which is checked and recorded, or refused with Error 1 and nothing
// recorded. Out: Hands [seat][suit] without the cards of the trick in progress; SeatToPlay
// the seat to play next; TrickWinner the winner of the last completed trick; SideTricks and
// OtherSideTricks the tricks of the line of the last choice, for the side of the seat that
// chose and the other side; ClaimKind kNoClaim, kClaim or kConcession.
Status EngineChooseCard(HandTexts& Hands, std::string& CardText, std::int32_t& Mode,
                        std::int32_t& SeatToPlay, std::int32_t& TrickWinner,
                        std::int32_t& SideTricks, std::int32_t& OtherSideTricks,
                        std::int32_t& ClaimKind, std::int32_t& Error);

// Lets the waiting window messages run during a long computation, unless the
// ThinkContinuously option is set. The hook (installed by game control) raises BusyFlag
// around the message processing; without a hook the platform's message processing runs.
using EngineYieldHook = void (*)();
EngineYieldHook setEngineYieldHook(EngineYieldHook hook);
void EngineYield();

}  // namespace quorvel::engine
