// The network state of this copy, shared by every floor: whether it is a host or a guest of
// network play and its seat, the peers present, the table-manager socket's state, and the
// lines received from the table manager. Network play and the links write it; the menus,
// the drivers and the windows read it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace quorvel::state {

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
    std::uint8_t NetGuest = 0;         // 1 while this copy is a guest of network play
    std::uint8_t NetHost = 0;          // 1 while this copy is the host
    int NetSeat = 0;                   // this copy's seat in network play
    int NetHostSeat = -1;              // the host's seat as a guest found it, -1 unknown
    std::array<int, 4> PeerPresent{};  // host: 1 for a seat whose guest was noticed
    std::array<int, 4> SeatKindChanged{};
    std::uint8_t SocketConnected = 0;  // 1 while the table-manager socket is connected
    ReceiveBuffer TableManagerReceiveBuffer;
    // This copy's last "<seat> ready for ..." or "Contract ..." line of the link.
    std::string TableManagerLastLine;
};

extern NetworkState Net;

}  // namespace quorvel::state

// The one instance, under the name every subsystem's code uses.
namespace quorvel {
using state::Net;
}  // namespace quorvel
