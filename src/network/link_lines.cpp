// The end-of-board lines of the links.
#include "network/link_lines.h"

#include "network/network_services.h"
#include "state/code_tables.h"
#include "state/config.h"
#include "state/qvglob.h"
#include "state/table_hooks.h"

namespace quorvel::network {

// The seat is masked to 0-3 before it indexes the four words, so seat 5 gives the word of seat 1.
std::string seatWord(int seat) {
    return std::string(state::TableManagerWords.seats[seat & 3]);
}

// given tells whether this program gave the last call or card; the ready line is kept as the last
// line either way but sent only then.
void BoardOverAtLink(bool given) {
    if (Config.OneHandPlay == state::link_mode::OneHandManager) {
        const std::string line = seatWord(Glob.YourSeat) + " ready for deal";
        state::Net.TableManagerLastLine = line;
        if (given) SendTableManagerLine(line);
    }
    // Stored in every link mode, not only One Hand Manager.
    StoreTableManagerBoard();
    state::setStatusText("Ready for deal");
}

}  // namespace quorvel::network
