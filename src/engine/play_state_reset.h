// The play-state reset that starts every auction: the play position from BoardDeal, every
// card in play, and the search caches emptied. The card-play search owns its body.
#pragma once

namespace quorvel::engine {

void ResetPlayState();

}  // namespace quorvel::engine
