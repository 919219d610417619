// The main program's shared game state: plain variables and fixed arrays, read and written
// directly by every subsystem of the program.
#pragma once

namespace quorvel::game {

struct QVglob {
    // Raised while window messages run inside the program's own work (a delay, an engine
    // yield, the wait for the auto player); game handlers return at once while it is above
    // 0. A counter, so that nested waits do not clear it early.
    int BusyFlag = 0;
};

extern QVglob Glob;

}  // namespace quorvel::game
