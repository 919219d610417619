// The double-dummy search: position, trick state, per-ply records and the caches.
#pragma once

namespace quorvel::engine {

struct SearchState {};

}  // namespace quorvel::engine
