// What game control calls of network play, the table-manager link and the robot pipe. Network
// play runs through small "DAD_" files in a shared folder (net_files.h); the poll and the
// roles live in net_play.h; the links in their own files. The network state of this copy
// (roles, receive buffer, last line) is shared state: state/network_state.h.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "state/network_state.h"

namespace quorvel::network {

// Network play between program copies.
void NetSendCall();
void NetSendCommand(std::string_view line);
// True when the message file was written.
bool NetWriteMessage(std::string_view name, std::string_view text);
void NetStartSession();
// The host's copy of the session file for this guest's seat ("DAD_" + seat letter +
// extension, in the network folder): what a guest's NewSession command reads.
std::string GuestSessionFile(std::string_view extension);
// False when the user declines to leave (or close) while peers are present.
bool NetDisconnectGuest();
bool NetCloseHost();

// The table-manager socket (link modes 1 and 2) and the robot pipe (link mode 3).
void SendTableManagerLine(std::string_view line);
void SendPipeLine(std::string_view line);
void StoreTableManagerBoard();

// The robot pipe (link mode 3): opened at the end of start-up; the error text of a pipe
// that cannot be opened goes to the status line.
struct PipeOpenResult {
    bool connected = false;
    std::string errorText;
};
PipeOpenResult OpenRobotPipe();
// QVPipe.Log started afresh with its legend when `PipeLog` is 1; the pipe's lines are
// written to it until the pipe is closed.
void StartPipeLog();
// The program's close: the pipe log closed and the pipe client released.
void CloseRobotPipe();

// Pauses of about 0.5 s and 1 s that let the viewers of a link follow the cards; window
// messages do not run meanwhile.
void WaitForViewingShort();
void WaitForViewingLong();

}  // namespace quorvel::network
