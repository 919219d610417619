// Boards for the record tests: deals shuffled from a fixed seed, and played boards with a
// complete auction and a legal play worked out from the deal.
#pragma once

#include <algorithm>
#include <bit>
#include <random>
#include <string>

#include "records/board_record.h"

namespace quorvel::records::fixtures {

// Each card 0 to 51 is put at a shuffled position, so each card lands in exactly one hand and each
// hand gets 13. Position i goes to seat i / 13, card c to suit c / 13 and rank bit c % 13; card
// 27, for instance, becomes bit 1 of suit 2. The shuffle order comes from std::shuffle, whose
// algorithm the standard leaves to the library, so a seed gives the same deal within one build.
inline DealMasks shuffledDeal(unsigned seed) {
    std::array<int, 52> cards;
    for (int i = 0; i < 52; ++i) cards[static_cast<std::size_t>(i)] = i;
    std::mt19937 random(seed);
    std::shuffle(cards.begin(), cards.end(), random);
    DealMasks deal{};
    for (std::size_t i = 0; i < 52; ++i) {
        const int card = cards[i];
        // The deal is indexed by seat, then suit.
        auto& mask = deal[i / 13][static_cast<std::size_t>(card / 13)];
        mask = static_cast<RankMask>(mask | (1u << (card % 13)));
    }
    return deal;
}

// The suit index 0 to 3 picks a letter from "CDHS" and the bit picks a letter from
// engine::RankLetters, so each code is three characters: suit, rank, blank.
inline std::string cardCode(int suit, int bit) {
    std::string code(1, "CDHS"[suit]);
    code += engine::RankLetters[bit];
    return code + " ";
}

// A legal play: each seat follows with its lowest card of the suit led, else throws its
// lowest card; the leader leads its lowest card of its longest suit.
inline PlayGrid playOut(DealMasks hands, int declarer, int trump) {
    PlayGrid play = emptyPlay();
    // The seat after the declarer makes the opening lead.
    int leader = engine::NextSeat[static_cast<std::size_t>(declarer)];
    for (int trick = 0; trick < 13; ++trick) {
        // led stays -1 until the first card of the trick fixes it, and winner starts as the
        // leader.
        int led = -1, winner = leader, best = -1;
        for (const int seat : engine::PlayOrder[static_cast<std::size_t>(leader)]) {
            auto& hand = hands[static_cast<std::size_t>(seat)];
            int suit = led;
            // A leader, or a seat void in the led suit, takes its longest suit; the strict
            // comparison lets a tie go to the lower suit index. That suit is never empty, because
            // all four hands hold the same number of cards at each trick.
            if (suit < 0 || hand[static_cast<std::size_t>(suit)] == 0) {
                suit = 0;
                for (int s = 1; s < 4; ++s) {
                    if (engine::cardCount(hand[static_cast<std::size_t>(s)]) >
                        engine::cardCount(hand[static_cast<std::size_t>(suit)])) {
                        suit = s;
                    }
                }
            }
            if (led < 0) led = suit;
            // The highest set bit, counted down from bit 15, is the lowest card, since bit 0 ranks
            // highest (strength adds 12 - bit).
            const int bit = 15 - std::countl_zero(hand[static_cast<std::size_t>(suit)]);
            hand[static_cast<std::size_t>(suit)] &= static_cast<RankMask>(~(1u << bit));
            play[static_cast<std::size_t>(trick)]
                [static_cast<std::size_t>(recordColumnOfSeat(seat))] = cardCode(suit, bit);
            // A trump card scores 200 plus its rank and a card of the led suit scores 100 plus its
            // rank. If hearts are led and a heart on bit 4 scores 108, a trump on bit 12 beats it
            // with 200. Discards never win, and with notrump (trump -1) no card counts as trump.
            const int strength = (suit == trump ? 200 : suit == led ? 100 : 0) + (12 - bit);
            if ((suit == trump || suit == led) && strength > best) {
                best = strength;
                winner = seat;
            }
        }
        // Column 4 of the row holds the winner's seat letter after a blank, and the winner leads
        // the next trick.
        play[static_cast<std::size_t>(trick)][4] = std::string(" ") + engine::SeatLetters[winner];
        leader = winner;
    }
    return play;
}

// Board `number` of the standard cycle with deal `seed`, bid to `contract` by `declarer`
// (dealer opens when declarer, else passes first) and played out.
inline BoardRecord playedBoard(int number, unsigned seed, const std::string& contract, int declarer,
                               int tricks, int nsScore) {
    BoardRecord board;
    board.number = number;
    // Vulnerability repeats every 16 boards and the dealer every 4, so board 17 is set up like
    // board 1.
    board.vulnerability = engine::VulnerabilityCycle[static_cast<std::size_t>((number - 1) % 16)];
    board.dealer = engine::DealerCycle[static_cast<std::size_t>((number - 1) % 4)];
    board.deal = shuffledDeal(seed);
    board.contract = contract;
    board.declarer = declarer;
    board.tricks = tricks;
    board.nsScore = nsScore;
    std::vector<std::string> calls;
    // Passes go from the dealer round to the declarer, so a dealer who declares bids first with no
    // pass before.
    for (int seat = board.dealer; seat != declarer;
         seat = engine::NextSeat[static_cast<std::size_t>(seat)]) {
        calls.push_back("P  ");
    }
    // The contract is read as four characters: level, strain, then X or blank twice. "3NX " gives
    // the bid "3N ", then a double by the next seat.
    calls.push_back(contract.substr(0, 2) + " ");
    if (contract[2] == 'X') calls.push_back("X  ");
    if (contract[3] == 'X') calls.push_back("XX ");
    for (int i = 0; i < 3; ++i) calls.push_back("P  ");
    // Calls fill the auction row by row from the dealer's column: with the dealer in column 2, the
    // first call goes to row 0, column 2 and the fourth to row 1, column 1.
    int position = recordColumnOfSeat(board.dealer);
    for (const std::string& call : calls) {
        board.auction[static_cast<std::size_t>(position / 4)]
                     [static_cast<std::size_t>(position % 4)] = call;
        ++position;
    }
    const char strain = contract[1];
    // The strain's place in "CDHS" is the trump suit index, the same order cardCode uses, and N
    // gives -1.
    const int trump = strain == 'N' ? -1 : static_cast<int>(std::string_view("CDHS").find(strain));
    board.play = playOut(board.deal, declarer, trump);
    return board;
}

// Fields not set here, vulnerability among them, keep their BoardRecord defaults. The four passes
// start in the dealer's column, as in playedBoard.
inline BoardRecord passedOutBoard(int number, unsigned seed) {
    BoardRecord board;
    board.number = number;
    board.dealer = engine::DealerCycle[static_cast<std::size_t>((number - 1) % 4)];
    board.deal = shuffledDeal(seed);
    board.contract = "P.O.";
    board.declarer = 5;
    int position = recordColumnOfSeat(board.dealer);
    for (int i = 0; i < 4; ++i, ++position) {
        board.auction[static_cast<std::size_t>(position / 4)]
                     [static_cast<std::size_t>(position % 4)] = "P  ";
    }
    return board;
}

}  // namespace quorvel::records::fixtures
