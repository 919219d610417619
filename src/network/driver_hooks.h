// Game control's drivers and session routines that the links and network play feed: a call
// or card that arrives is played through AuctionDriver or PlayDriver, a new board or session
// of a link starts through the session routines. Game control sits above the network and
// fills this table at start-up (game/game_hooks.h); until then every entry does nothing.
#pragma once

namespace quorvel::network {

// An entry not filled yet does nothing.
inline void NoDriverRoutine() {}

struct DriverHooks {
    using Routine = void (*)();

    // The auction and play drivers and the start of each.
    Routine AuctionDriver = NoDriverRoutine;
    Routine NewAuction = NoDriverRoutine;
    Routine PlayDriver = NoDriverRoutine;
    Routine NewPlay = NoDriverRoutine;
    // The dealt suit lengths of the board put back into the working hands.
    Routine RestoreBoardSuitLengths = NoDriverRoutine;
    // The session: reset, its table display cleared, a finished board shown.
    Routine ResetSession = NoDriverRoutine;
    Routine ResetTableDisplay = NoDriverRoutine;
    Routine ShowFinishedBoard = NoDriverRoutine;
    // The session's record: saved, and the next LASTSESS file begun.
    Routine SaveLastSession = NoDriverRoutine;
    Routine NextLastSessionFile = NoDriverRoutine;
    // Both sides' bidding systems loaded anew (the robot pipe's system change).
    Routine LoadBiddingSystems = NoDriverRoutine;
};

extern DriverHooks Drivers;

}  // namespace quorvel::network
