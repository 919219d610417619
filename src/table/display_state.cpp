// The table display's globals.
#include "table/display_state.h"

#include "table/table_options.h"

namespace quorvel::table {

DisplayState Display;
TableOptions Options;

}  // namespace quorvel::table
