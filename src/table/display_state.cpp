// The table display's globals.
#include "table/display_state.h"

#include <algorithm>

#include "state/code_tables.h"
#include "state/qvglob.h"

namespace quorvel::table {

DisplayState Display;

int screenPosition(int seat) {
    // The seat and YourSeat are masked with & 3, so any value indexes SeatToScreen within 0 to 3.
    return state::SeatToScreen[state::Glob.YourSeat & 3][seat & 3];
}

void ScrollInfoGridToRow(int row) {
    const int visible = std::max(Display.InfoGridVisibleRows, 1);
    // With 12 visible rows and top row 1, row 15 gives top row 4, showing rows 4 to 15. A visible
    // count below 1 counts as 1.
    if (row >= Display.InfoGridTopRow + visible) Display.InfoGridTopRow = row - visible + 1;
}

}  // namespace quorvel::table
