// The table display's globals.
#include "table/display_state.h"

#include "state/code_tables.h"
#include "state/qvglob.h"

namespace quorvel::table {

DisplayState Display;

int screenPosition(int seat) {
    return state::SeatToScreen[state::Glob.YourSeat & 3][seat & 3];
}

}  // namespace quorvel::table
