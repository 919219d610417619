// A scripted user for network play, so that several copies of the program can play a
// board together without a person at each: only active when the environment variable
// QUORVEL_NET_DRIVER names a script file. Each script line is a key and its values:
//   seat N|S|E|W          the seat this copy takes
//   role host|guest
//   guests <n>            host: the guests to wait for before the session starts
//   hands <file>          host: the hand file of the session
//   calls <call>...       this user's calls in order ("P" once they run out)
//   alert <n>             press Alert after the partner's call number n
//   claim <trick>...      declarer: claim when on play at each of these tricks
//   answers yes|no...     answers to the claim questions, in order
//   leave <trick>         quit without leaving network play at the start of this trick
//   record <file>         after the first board: its hand record, then leave and close
//   log <file>            every box and answer, one per line
//   link                  connect to the table manager of QV.INI at once (no dialog)
// Cards are played lowest first, following suit. Boxes are answered Yes (or OK), and a
// Retry/Cancel box Cancel.
#pragma once

namespace quorvel::network {

// Starts the driver when QUORVEL_NET_DRIVER is set; nothing otherwise.
void StartNetworkTestDriver();

}  // namespace quorvel::network
