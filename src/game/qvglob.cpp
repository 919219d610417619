#include "game/qvglob.h"

namespace quorvel::game {

QVglob Glob;

}  // namespace quorvel::game
