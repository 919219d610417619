// The lines sent to the table manager and the robot pipe at the end of a board, shared by
// the auction driver (a passed-out board), the play driver and the links.
#pragma once

#include <string>

namespace quorvel::network {

// The table-manager word of a seat ("NORTH" ...).
std::string seatWord(int seat);

// The board is over under a link: link mode 1 keeps (and, when the last call or card was
// given, sends) "<seat> ready for deal"; the board is stored for the link and the status
// line shows "Ready for deal".
void BoardOverAtLink(bool given);

}  // namespace quorvel::network
