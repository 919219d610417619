// The table display's globals.
#include "table/display_state.h"

#include "game/code_tables.h"
#include "game/qvglob.h"

namespace quorvel::table {

DisplayState Display;

int screenPosition(int seat) {
    return game::SeatToScreen[game::Glob.YourSeat & 3][seat & 3];
}

}  // namespace quorvel::table
