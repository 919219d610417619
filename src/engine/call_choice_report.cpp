/*
 * Holds the single shared definition of the last call choice's report.
 */
#include "engine/call_choice_report.h"

namespace quorvel::engine {

CallChoiceReport LastCallChoice;

}  // namespace quorvel::engine
