// Loading the bidding systems of both sides: the table counts from the ALERT files and the
// table blocks they need (AllocBiddingTables), then the alert explanations, the ace-asking
// digits, the long titles from the convention-card files and the bidding tables themselves
// (LoadBiddingSystems). Every table is checked before the engine may walk it; a bad file
// is a start-up error in Glob.StartupError, never a crash.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "platform/result.h"

namespace quorvel::game {

// What the loaders leave to the user interface.
struct BiddingSystemHooks {
    // The splash form's gauge (10 and 20).
    std::function<void(int gauge)> gauge;
    // A convention-card file is missing: the error sound and an error box with this text
    // (captioned "Error"). Not a start-up error: the side's title stays empty.
    std::function<void(const std::string& text)> conventionFileMissing;
    // The loaders wait for a generation that holds bidsys/: called about every 50 ms with
    // the text to show, it shows it and lets the window messages run; called once more with
    // "" when the wait is over. Without it the text goes to the status line and the
    // messages run with BusyFlag raised.
    std::function<void(const std::string& text)> waiting;
};

// What the user sees while the loaders wait, and for how long they wait at most: a
// generation compiles a whole system in seconds.
inline constexpr char kGenerationWaitText[] = "Waiting for a bidding-system generation to end...";
inline constexpr std::chrono::seconds kGenerationWaitLimit{60};

// Before bidding-system files are read: waits while a generation holds bidsys/ (at most
// kGenerationWaitLimit; then the files are read as they are), and finishes or undoes what
// a killed generation left, so that a system is read whole, old or new. Both loaders call
// it, and so does the auction's reload of the second-and-fourth-seat systems.
void AwaitGenerations(const BiddingSystemHooks& hooks = {});

// Reads the table counts of the four systems (North-South, East-West and the two
// second-and-fourth-seat systems when set) and allocates the current blocks and
// LargestTableCount blocks per side; the engine's CurrentTablePointers point to the current
// blocks. On failure Glob.StartupError and its text are set.
void AllocBiddingTables(const BiddingSystemHooks& hooks = {});

// Loads both sides' systems: AlertTexts 0-255, AlertFileDigits, SystemTitles and the table
// blocks. Nothing of a side changes unless all of its files proved good; on failure
// Glob.StartupError and its text are set. Also the robot pipe's reload.
void LoadBiddingSystems(const BiddingSystemHooks& hooks = {});

// Loads tables 0 to count - 1 of system `code` into the loaded blocks of `side` (0 North-South,
// 1 East-West), after checking them together; on failure the blocks are left as they were
// and the error carries the start-up text ("Error: <path>  file not found." or
// "...  file format error."). The auction set-up loads the second-and-fourth-seat systems
// through it.
Status LoadSideTables(int side, const std::string& code, int count);

// Releases every table block (program close); the engine's table pointers become null.
void FreeBiddingTables();

}  // namespace quorvel::game
