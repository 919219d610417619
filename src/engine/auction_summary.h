// The auction summary that the judgement reads: opener, first overcaller, the suits each side
// has shown, the last bids, doubles and the ace-asking trackers.
#pragma once

namespace quorvel::engine {

void AuctionSummary();

}  // namespace quorvel::engine
