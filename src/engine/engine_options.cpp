/*
 * Defines the one options global and resets it to the initial values of its fields.
 */
#include "engine/engine_options.h"

namespace quorvel::engine {

EngineOptionBytes EngineOptions;

void resetEngineOptions() {
    EngineOptions = EngineOptionBytes{};
}

}  // namespace quorvel::engine
