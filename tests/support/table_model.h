// A referee's model of a board played over a link: the four hands it knows, the calls,
// the trick and who declares; it plays a seat's lowest legal card and tells who wins a
// trick. Shared by the tests that act as the table manager or the robot host.
#pragma once

#include <array>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "support/card_words.h"

namespace quorvel::test {

// The hands of a board: [seat] as "S AKQJT. H AKQ. D AK. C 432.".
struct Board {
    int dealer;
    std::array<std::string, 4> hands;
    std::array<std::vector<std::string>, 4> calls;  // the manager's seats' calls
};

// The seat that wins a trick of (seat, card) pairs, the first one led; `strain` is the
// trump suit, any other value for no trumps; the lower rank number is the higher card.
inline int trickWinner(const std::vector<std::pair<int, int>>& trick, int strain) {
    auto best = trick.front();
    for (const auto& [s, c] : trick) {
        const bool trump = c / 13 == strain, bestTrump = best.second / 13 == strain;
        if ((trump && !bestTrump) || (c / 13 == best.second / 13 && c % 13 < best.second % 13))
            best = {s, c};
    }
    return best.first;
}

// The referee's view of a board: the hands, the calls, the trick and who declares.
struct TableModel {
    explicit TableModel(const Board& b) : board(&b) {
        for (int seat = 0; seat < 4; ++seat) hands[seat] = cardsOf(b.hands[seat]);
        nextCaller = b.dealer;
    }

    // The call word of a line: "PASSES", "DOUBLES", "REDOUBLES" or "BIDS 4S", without any
    // explanation after it.
    static std::string callWord(const std::string& text) {
        std::istringstream words(text);
        std::string first, second;
        words >> first >> second;
        return first == "BIDS" ? first + " " + second : first;
    }

    // True when the call ends the auction (a passed-out board is a problem here).
    bool call(const std::string& text, std::vector<std::string>& problems) {
        calls.push_back(callWord(text));
        nextCaller = kNext[nextCaller];
        const int n = static_cast<int>(calls.size());
        int lastBid = -1;
        for (int i = 0; i < n; ++i) {
            if (calls[i].rfind("BIDS", 0) == 0) lastBid = i;
        }
        const bool over = (lastBid < 0 && n == 4) || (lastBid >= 0 && n - lastBid == 4);
        if (!over) return false;
        nextCaller = -1;
        if (lastBid < 0) {
            problems.push_back("passed out");
            return true;
        }
        contract = calls[lastBid].substr(5);
        strain = static_cast<int>(kSuits.find(contract[1]));  // NT gives npos: no trumps
        int s = board->dealer;
        std::vector<int> order;
        for (int i = 0; i < n; ++i) {
            order.push_back(s);
            s = kNext[s];
        }
        // Declarer: the first of the winning side to name the strain.
        const int side = order[lastBid] / 2;
        for (int i = 0; i < n; ++i) {
            if (order[i] / 2 == side && calls[i].rfind("BIDS", 0) == 0 &&
                calls[i].substr(6) == contract.substr(1)) {
                declarer = order[i];
                break;
            }
        }
        leader = kNext[declarer];
        dummy = declarer ^ 1;
        return true;
    }

    bool legal(int seat, int card) const {
        if (seat != leader || !hands[seat].count(card)) return false;
        if (trick.empty()) return true;
        const int led = trick.front().second / 13;
        if (card / 13 == led) return true;
        for (int held : hands[seat]) {
            if (held / 13 == led) return false;
        }
        return true;
    }

    // The lowest card of the suit led, or else the lowest card of any suit; -1 for none.
    int lowestLegal(int seat) const {
        int lowest = -1;
        for (int c : hands[seat]) {
            if (legal(seat, c) && (lowest < 0 || c % 13 > lowest % 13)) lowest = c;
        }
        return lowest;
    }

    // True when the card completed a trick; `leader` is then its winner, else the next seat.
    bool play(int seat, int card) {
        hands[seat].erase(card);
        trick.emplace_back(seat, card);
        ++played;
        leader = kNext[seat];
        if (trick.size() < 4) return false;
        leader = trickWinner(trick, strain);
        trick.clear();
        return true;
    }
    int trickNumber() const { return played / 4 + 1; }

    // The play from its start again, the auction kept.
    void restartPlay() {
        for (int seat = 0; seat < 4; ++seat) hands[seat] = cardsOf(board->hands[seat]);
        trick.clear();
        played = 0;
        leader = kNext[declarer];
    }

    const Board* board;
    std::array<std::set<int>, 4> hands;
    std::vector<std::string> calls;
    std::vector<std::pair<int, int>> trick;
    std::string contract;
    int played = 0, declarer = -1, dummy = -1, leader = -1, strain = -1, nextCaller = -1;
};

}  // namespace quorvel::test
