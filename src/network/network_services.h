// What game control calls of network play, the table-manager link and the robot pipe, and
// the network state of this copy. Network play runs through small "DAD_" files in a shared
// folder (net_files.h); the poll and the roles live in net_play.h; the links in their own
// files. The role flags, the receive buffer and the last line are read by the drivers.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quorvel::network {

// Lines received from the table manager, taken one per Timer4 tick.
class ReceiveBuffer {
public:
    static constexpr int kCapacity = 10;

    // Adds a line at the end; false (and the line dropped) when the buffer is full.
    bool append(std::string_view line);
    // Removes and returns the oldest line; empty when there is none.
    std::string take();
    int count() const { return m_count; }
    void clear();

private:
    std::array<std::string, kCapacity> m_lines;
    int m_count = 0;
};

struct NetworkState {
    std::uint8_t NetGuest = 0;  // 1 while this copy is a guest of network play
    std::uint8_t NetHost = 0;   // 1 while this copy is the host
    int NetSeat = 0;            // this copy's seat in network play
    int NetHostSeat = -1;       // the host's seat as a guest found it, -1 unknown
    std::array<int, 4> PeerPresent{};  // host: 1 for a seat whose guest was noticed
    std::array<int, 4> SeatKindChanged{};
    std::uint8_t SocketConnected = 0;  // 1 while the table-manager socket is connected
    ReceiveBuffer TableManagerReceiveBuffer;
    // This copy's last "<seat> ready for ..." or "Contract ..." line of the link.
    std::string TableManagerLastLine;
};

extern NetworkState Net;

// Network play between program copies.
void NetSendCall();
void NetSendCommand(std::string_view line);
// True when the message file was written.
bool NetWriteMessage(std::string_view name, std::string_view text);
void NetStartSession();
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
