/*
 * Holds the program's one ScreenClasses instance, named Screen.
 */
#include "state/screen_class.h"

namespace quorvel::state {

ScreenClasses Screen;

}  // namespace quorvel::state
