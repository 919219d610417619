// The table display's globals.
#include "table/display_state.h"

namespace quorvel::table {

DisplayState Display;

}  // namespace quorvel::table
