// What the drivers and the session routines ask of their neighbours: the Next Bidding Rules
// and debug windows (through hooks the program installs with its windows), the Stop Auto
// Setting marks of the bidding-information dialog, the play levels of the card search and
// the closed room's results; the session logs and the tournaments come with this header.
#pragma once

#include <functional>

// The session logs and the tournaments have units of their own; their callers reach them
// through this header too.
#include "game/session_logs.h"
#include "game/tournaments.h"

namespace quorvel::game {

// Next Bidding Rules window: 0 empties it, 1 lists the rules of the next call.
void RuleListing(int mode);
// Debug window: the engine's dump for the start (0), a computer call (1) or card (2);
// nothing while Debug Mode is off.
void DebugDump(int kind);
// Clears the Stop Auto Setting marks of the four-seat bidding-information dialog.
void ClearManualInfoFlags();

// The windows behind RuleListing and DebugDump, installed by the program that has them.
struct OptionWindowHooks {
    std::function<void(int)> ruleListing;
    std::function<void(int)> debugDump;
};
void setOptionWindowHooks(OptionWindowHooks hooks);

// The card search's effort for `level` (0-10) and side (1 declarer's side, else the
// defenders): the engine's SetPlayParameters, its refusal of a bad level reported.
void ApplyPlayParameters(int level, int side);

// Closed room of a 2-team match: the results that have arrived from the auto player
// (records/closed_room.h).
void ReadClosedRoomResults();

}  // namespace quorvel::game
