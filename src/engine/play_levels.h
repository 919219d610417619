// The play-level settings of the computer players: the play method per trick and position, and the effort settings of the current level.
#pragma once

namespace quorvel::engine {

struct PlayLevels {};

}  // namespace quorvel::engine
