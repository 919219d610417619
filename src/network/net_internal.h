// Small helpers shared by the files of network play.
#pragma once

#include <string>

namespace quorvel::network {

// The screen position (0 bottom, 1 left, 2 top, 3 right) of `seat` seen from `yourSeat`.
int seatToScreen(int yourSeat, int seat);
// The seat's word in the output language, without its padding blanks ("East").
std::string seatWordOf(int seat);
// The current date and time as a presence file holds it.
std::string presenceTimeText();

}  // namespace quorvel::network
