/*
 * Defines the one engine state block and zeroes it byte by byte, leaving EngineOptions alone.
 */
#include "engine/engine_state.h"

#include <cstring>

namespace quorvel::engine {

EngineState Engine;

void ResetEngineState() {
    std::memset(static_cast<void*>(&Engine), 0, sizeof Engine);
}

}  // namespace quorvel::engine
