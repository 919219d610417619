// The random full deals of tests/data/search/full_deals.txt with their double-dummy counts
// (see the README there).
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/search_fixtures.h"
#include "support/random_endings.h"
#include "support/test_support.h"

namespace quorvel::test {

struct FullDeal {
    Ending ending;
    int ddsTricks = 0;  // of the side on lead
};

// Seats are numbered in "NSEW" order: N 0, S 1, E 2, W 3.
inline int seatOf(char letter) {
    return static_cast<int>(std::string("NSEW").find(letter));
}

// A missing file yields an empty list. Blank lines and lines starting with '#' are skipped. Each
// data line holds an index, a strain, a declarer and a leader, then four seat/hand pairs, then a
// label and the trick count.
inline std::vector<FullDeal> loadFullDeals() {
    std::vector<FullDeal> deals;
    std::ifstream in(testData("search/full_deals.txt"));
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        int index;
        char strain, declarer, leader;
        fields >> index >> strain >> declarer >> leader;
        FullDeal deal;
        // Strains index into "CDHSN", so C is 0 and N is 4.
        deal.ending.strain = static_cast<int>(std::string("CDHSN").find(strain));
        deal.ending.declarer = seatOf(declarer);
        deal.ending.leader = seatOf(leader);
        deal.ending.cards = 13;
        std::string seat, hand;
        std::array<std::string, 4> hands;  // N E S W
        for (int i = 0; i < 4; ++i) fields >> seat >> hands[i];
        // The hands go to parseDeal in the order they were read from the line.
        deal.ending.hands = parseDeal(hands[0], hands[1], hands[2], hands[3]);
        std::string label;
        fields >> label >> deal.ddsTricks;
        // A line is kept only if every field was read, so a short or malformed line is dropped
        // rather than stored half-filled.
        if (fields) deals.push_back(deal);
    }
    return deals;
}

}  // namespace quorvel::test
