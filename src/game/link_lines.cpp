// The end-of-board lines of the links.
#include "game/link_lines.h"

#include "game/code_tables.h"
#include "game/config.h"
#include "game/qvglob.h"
#include "game/table_hooks.h"
#include "network/network_services.h"

namespace quorvel::game {

// Masking with 3 keeps any seat number inside the four TableManagerWords entries.
std::string seatWord(int seat) {
    return std::string(TableManagerWords.seats[seat & 3]);
}

// Only with OneHandPlay 1 is the "ready for deal" line stored, and it is sent only after a given
// card. The board is stored and the status set in every mode.
void BoardOverAtLink(bool given) {
    if (Config.OneHandPlay == 1) {
        const std::string line = seatWord(Glob.YourSeat) + " ready for deal";
        network::Net.TableManagerLastLine = line;
        if (given) network::SendTableManagerLine(line);
    }
    network::StoreTableManagerBoard();
    setStatusText("Ready for deal");
}

}  // namespace quorvel::game
