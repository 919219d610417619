// One played board as the record files keep it: deal, own table's result, auction, play,
// alert explanations and the bidding-information snapshot. The hand-record and PBN
// writers take it, the hand-record reader gives it back.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/deal_set.h"
#include "state/qvglob.h"

namespace quorvel::records {

// The auction and play as the game state records them (state/qvglob.h): 15 rounds of
// CallCode cells in the column order South, West, North, East ("   " empty), and 13 tricks
// of the cards of South, West, North, East (CardCode texts, "   " not played, " - "
// claimed away; a claim row "C l", "a i", "m  ", a concession row "C o", "n c", "e d",
// "e  ") with the winner " N" ... " W" or blanks.
using state::AuctionGrid;
using state::PlayGrid;

AuctionGrid emptyAuction();
PlayGrid emptyPlay();

// The recorded column of a seat: South 0, West 1, North 2, East 3.
int recordColumnOfSeat(int seat);
int seatOfRecordColumn(int column);

// One alert explanation as recorded: the call and its first two lines, then the rest.
struct AlertNote {
    std::string first;
    std::string second;
};

using state::BiddingInfoSnapshot;

struct BoardRecord {
    int number = 0;
    int vulnerability = 0;
    int dealer = 0;
    DealMasks deal{};
    std::string contract = "    ";  // ContractText, "P.O." when passed out
    int declarer = 4;               // 0-3, 4 not played, 5 passed out
    int tricks = 0;                 // over six when made, minus the undertricks when down
    int nsScore = 0;
    AuctionGrid auction = emptyAuction();
    PlayGrid play = emptyPlay();
    std::vector<AlertNote> alerts;  // at most 16
    std::optional<BiddingInfoSnapshot> biddingInfo;
};

bool isClaimRow(const std::array<std::string, 5>& trick);

}  // namespace quorvel::records
