/*
 * Builds blank auction and play grids and converts between seats and record columns; the two
 * tables are inverse, for example seat 2 gives column 3 and column 3 gives seat 2.
 */
#include "records/board_record.h"

namespace quorvel::records {

AuctionGrid emptyAuction() {
    AuctionGrid grid;
    for (auto& round : grid) round.fill("   ");
    return grid;
}

PlayGrid emptyPlay() {
    PlayGrid grid;
    for (auto& trick : grid) {
        trick.fill("   ");
        // The fifth cell, the winner, is two blanks.
        trick[4] = "  ";
    }
    return grid;
}

int recordColumnOfSeat(int seat) {
    constexpr int kColumn[4] = {2, 0, 3, 1};  // N, S, E, W
    return kColumn[seat & 3];
}

int seatOfRecordColumn(int column) {
    constexpr int kSeat[4] = {1, 3, 0, 2};  // S, W, N, E
    return kSeat[column & 3];
}

bool isClaimRow(const std::array<std::string, 5>& trick) {
    return trick[0] == "C l" || trick[0] == "C o";
}

}  // namespace quorvel::records
