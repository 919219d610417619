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

namespace quorvel::records {

// The auction: 15 rounds in the column order South, West, North, East, each cell a
// CallCode of 3 characters, "   " when empty.
using AuctionGrid = std::array<std::array<std::string, 4>, 15>;
// The play: 13 tricks, cells 0-3 the cards of South, West, North, East (CardCode texts,
// "   " not played, " - " claimed away; a claim row "C l", "a i", "m  ", a concession
// row "C o", "n c", "e d", "e  "), cell 4 the winner " N" ... " W", or blanks.
using PlayGrid = std::array<std::array<std::string, 5>, 13>;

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

// The snapshot of the bidding-information grid taken when the play starts.
struct SeatRanges {
    struct Range {
        std::uint8_t min = 0, max = 0;
    };
    Range certainHcp, probableHcp, probableTotal;
    std::array<Range, 4> certainLength, probableLength;  // clubs, diamonds, hearts, spades
    std::uint8_t aces = 0;
    std::uint8_t keyCards = 0, keyCardsSecond = 0;
};
struct BiddingInfoSnapshot {
    std::vector<std::array<std::string, 11>> rows;  // at most 40
    std::array<SeatRanges, 4> seats;                // North, South, East, West
};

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
