#include "engine/engine_state.h"

namespace quorvel::engine {

EngineState Engine;

}  // namespace quorvel::engine
