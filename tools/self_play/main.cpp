// The engine plays whole boards against itself from fixed seeds.
//
//   play_check legal <boards> [level]   every card checked against the hands as dealt: held
//                                       by the seat, following suit; 13 tricks with the right
//                                       winners. Exits 1 at the first fault.
//   play_check dd <boards> <level> [first]
//                                       the double-dummy par contract of each deal, played at
//                                       the level by all four seats; after every card the
//                                       tricks its side lost against double-dummy play. Deals
//                                       from number `first` on (0), to share a run out.
#include <dds/dll.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/auction_entries.h"
#include "engine/engine_state.h"
#include "engine/play_entries.h"
#include "engine/play_levels.h"
#include "engine/play_position.h"
#include "engine/random_dealer.h"
#include "support/dds_play.h"
#include "support/play_positions.h"

namespace {

using namespace quorvel;
using namespace quorvel::engine;

// A board number always gives the same deal: board 3 seeds the dealer with 22 and 44, and the
// casts keep only the low 16 bits.
SuitSeatMasks dealOf(int board) {
    return test::dealerDeal(static_cast<std::uint16_t>(board * 7 + 1),
                            static_cast<std::uint16_t>(board * 13 + 5));
}

// Puts the deal into the engine's global state, starts the auction with the contract text and
// declarer, then starts play; play is not started when the auction fails or reports an error.
bool startBoard(const SuitSeatMasks& deal, const std::string& contract, int declarer) {
    Engine.deals.BoardDeal.Deal = deal;
    // `leader` is passed to EngineStartPlay and its value is not read here.
    std::int32_t mode = 1, seat = declarer, error = 0, leader = 0;
    std::string text = contract;
    return EngineStartAuction(mode, seat, text, error) && error == 0 && EngineStartPlay(leader);
}

// A chosen card: its text as returned, suit and rank indexes parsed from it (-1 when unparsed),
// and the engine's trick winner and error code.
struct Card {
    std::string text;
    int suit = -1, rank = -1, winner = 0, error = 0;
};

Card chooseCard(int level) {
    // The level is set before every card for the side of the seat to play (1 for declarer's side);
    // a refusal ends the run with status 2.
    if (!SetPlayParameters(level, onDeclarerSide(playSeatToPlay()) ? 1 : 0)) std::exit(2);
    Card c;
    // Three spaces as the buffer that the engine fills with the card text.
    c.text = "   ";
    HandTexts hands;
    std::int32_t mode = 1, seat = 0, winner = 0, side = 0, other = 0, claim = 0, error = 0;
    if (!EngineChooseCard(hands, c.text, mode, seat, winner, side, other, claim, error)) {
        std::exit(2);
    }
    c.winner = winner;
    c.error = error;
    // The first letter gives the suit index, C 0 to S 3; any other letter makes find return npos,
    // which becomes -1.
    c.suit = static_cast<int>(std::string("CDHS").find(c.text[0]));
    for (int rank = 0; rank < 13; ++rank) {
        // A Ten may also be written with '1'; a letter that matches no rank leaves the rank at -1.
        if (RankLetters[rank] == c.text[1] || (rank == Ten && c.text[1] == '1')) c.rank = rank;
    }
    return c;
}

// One board played out, every card checked; false at the first fault.
bool legalBoard(int board, int level) {
    // The contract cycles with board % 5 and declarer with board % 4, so the pairs repeat every 20
    // boards; board 7 plays "2H  " by seat 3.
    static const char* kContracts[] = {"3N  ", "4S  ", "2H  ", "5C  ", "1D  "};
    SuitSeatMasks hands = dealOf(board);
    const std::string contract = kContracts[board % 5];
    const int declarer = board % 4;
    if (!startBoard(hands, contract, declarer)) return false;
    // No trumps gives 4, which matches no suit index, so no card is ever a trump in that contract.
    const int strain = static_cast<int>(std::string("CDHSN").find(contract[1]));
    int leader = NextSeat[declarer], toPlay = leader, led = 0, winner = 0, best = 0;
    int declarerTricks = 0;
    for (int card = 0; card < 52; ++card) {
        const Card c = chooseCard(level);
        const int seat = toPlay;
        // `hands` loses each card as it is played, so this checks the seat still holds the card
        // now, not just that it was dealt.
        if (c.error != 0 || c.suit < 0 || c.rank < 0 || !(hands[c.suit][seat] & rankBit(c.rank))) {
            std::printf("board %d card %d: seat %d does not hold %s\n", board, card, seat,
                        c.text.c_str());
            return false;
        }
        // This runs before the card is removed, so a seat that still holds a card of the led suit
        // and plays another suit is caught.
        if (card % 4 != 0 && c.suit != led && hands[led][seat] != 0) {
            std::printf("board %d card %d: seat %d revokes with %s\n", board, card, seat,
                        c.text.c_str());
            return false;
        }
        hands[c.suit][seat] &= static_cast<RankMask>(~rankBit(c.rank));
        // Trumps rank above the led suit and both above discards, and within a suit a lower rank
        // index ranks higher (rank 0 is the top card, as the DDS bits below show); a trump with
        // rank 12 scores 88 and beats the led top card at 50, while a discard never scores above
        // 0.
        const int key = (c.suit == strain ? 100 : c.suit == led ? 50 : 0) - c.rank;
        if (card % 4 == 0) {
            led = c.suit;
            winner = seat;
            // The lead is scored here with its own suit, because `key` above used the suit led to
            // the previous trick.
            best = 50 + (c.suit == strain ? 50 : 0) - c.rank;
        } else if (key > best) {
            winner = seat;
            best = key;
        }
        toPlay = NextSeat[seat];
        if (card % 4 == 3) {
            // Only the fourth card of a trick is checked for the winner the engine reports.
            if (c.winner != winner) {
                std::printf("board %d trick %d: the engine says %d won, not %d\n", board,
                            card / 4 + 1, c.winner, winner);
                return false;
            }
            declarerTricks += sideOf(winner) == sideOf(declarer);
            // The winner of the trick leads to the next one.
            toPlay = leader = winner;
        }
    }
    // After all 52 cards the engine's count for declarer must match the count made here.
    if (Engine.play.trick.DeclarerTricksWon != declarerTricks) {
        std::printf("board %d: declarer's tricks %d, counted %d\n", board,
                    Engine.play.trick.DeclarerTricksWon, declarerTricks);
        return false;
    }
    return true;
}

// Maps a DDS seat index to the engine's seat constant in the order North, East, South, West.
int ourSeat(int dds) {
    constexpr int kSeat[4] = {North, East, South, West};
    return kSeat[dds];
}

// The par contract of the deal; false when the deal is passed out at par.
bool parContract(const SuitSeatMasks& hands, std::string& contract, int& declarer) {
    ddTableDeal table{};
    for (int seat = 0; seat < 4; ++seat) {
        for (int suit = 0; suit < 4; ++suit) {
            unsigned mask = 0;
            for (int rank = 0; rank < 13; ++rank) {
                // Rank r becomes bit 14 - r, where DDS keeps the ace in bit 14 and the deuce in
                // bit 2.
                if (hands[suit][seat] & rankBit(rank)) mask |= 1u << (14 - rank);
            }
            // DDS orders suits spades first, so engine suit s is stored at 3 - s.
            table.cards[test::ddsSeat(seat)][3 - suit] = mask;
        }
    }
    ddTableResults results{};
    parResultsMaster par{};
    if (CalcDDtable(table, &results) != RETURN_NO_FAULT) return false;
    // A par result with no contracts means the deal is passed out at par, and the board is
    // skipped.
    if (DealerParBin(&results, &par, 0, 0) != RETURN_NO_FAULT || par.number == 0) return false;
    const contractType& c = par.contracts[0];
    // DDS denominations run NT, S, H, D, C while the result table runs S, H, D, C, NT; spades
    // (denom 1) become engine strain 3 and table column 0.
    const int strain = c.denom == 0 ? Notrump : 4 - c.denom;
    const int ddsStrain = c.denom == 0 ? 4 : c.denom - 1;
    if (c.seats < 4) {
        declarer = ourSeat(c.seats);
    } else {
        // Seats 4 and 5 name a partnership, North-South or East-West; the member taking more
        // tricks in the strain declares, with ties going to North or East.
        const int a = c.seats == 4 ? 0 : 1, b = a + 2;
        declarer =
            ourSeat(results.resTable[ddsStrain][a] >= results.resTable[ddsStrain][b] ? a : b);
    }
    // Builds the same four-character text as kContracts, adding "X" for a par sacrifice; level 4
    // in spades with no undertricks gives "4S  ".
    contract = std::string(1, static_cast<char>('0' + c.level)) + "CDHSN"[strain] +
               (c.underTricks > 0 ? "X " : "  ");
    return true;
}

// One board at `level`; adds the tricks each side lost against double-dummy play.
bool ddBoard(int board, int level, double& declarerLoss, double& defenceLoss) {
    const SuitSeatMasks hands = dealOf(board);
    std::string contract;
    int declarer = 0;
    if (!parContract(hands, contract, declarer)) return false;
    if (!startBoard(hands, contract, declarer)) return false;
    for (int card = 0; card < 52; ++card) {
        // The seat is read before the card is chosen, so the loss is charged to the side of the
        // seat that chose this card.
        const int seat = playSeatToPlay();
        futureTricks all{};
        // Solutions mode 3 asks DDS for every legal card with its trick score; a solver failure
        // ends the run with status 3.
        if (SolveBoard(test::ddsDealOfPlay(), -1, 3, 1, &all, 0) != RETURN_NO_FAULT) std::exit(3);
        const Card c = chooseCard(level);
        const int score = test::ddsScoreOf(all, c.suit, c.rank);
        // A chosen card with no DDS score ends the run with status 4; otherwise the loss is the
        // best score minus this card's, for example 9 - 8 = 1 trick.
        if (score < 0) std::exit(4);
        (onDeclarerSide(seat) ? declarerLoss : defenceLoss) += all.score[0] - score;
    }
    return true;
}

// Half the width of the 95% interval of the mean of `values`.
double halfInterval(const std::vector<double>& values) {
    const double n = static_cast<double>(values.size());
    if (n < 2) return 0;
    double sum = 0, squares = 0;
    for (double v : values) {
        sum += v;
        squares += v * v;
    }
    const double mean = sum / n;
    // The population variance times n/(n-1) gives the sample variance, and dividing by n gives the
    // variance of the mean; for {0, 2} this is 1, so the result is 1.96.
    return 1.96 * std::sqrt((squares / n - mean * mean) * n / (n - 1) / n);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr,
                     "usage: play_check legal <boards> [level] | dd <boards> <level> [first]\n");
        return 2;
    }
    const std::string mode = argv[1];
    const int boards = std::atoi(argv[2]);
    // The level defaults to 1 when not given.
    const int level = argc > 3 ? std::atoi(argv[3]) : 1;
    if (mode == "legal") {
        for (int board = 0; board < boards; ++board) {
            if (!legalBoard(board, level)) return 1;
        }
        std::printf("%d boards at level %d: every card legal, 13 tricks each\n", boards, level);
        return 0;
    }
    double declarerLoss = 0, defenceLoss = 0;
    std::vector<double> declarerBoards, defenceBoards;
    int played = 0;
    // Passed-out boards are skipped without counting, so the loop runs until `boards` deals have
    // been played and can go past first + boards.
    for (int board = argc > 4 ? std::atoi(argv[4]) : 0; played < boards; ++board) {
        double declarer = 0, defence = 0;
        if (!ddBoard(board, level, declarer, defence)) continue;
        declarerLoss += declarer;
        defenceLoss += defence;
        declarerBoards.push_back(declarer);
        defenceBoards.push_back(defence);
        // One line a board, so that runs split over several processes can be joined.
        std::printf("board %d: declarer %.0f, defence %.0f\n", board, declarer, defence);
        // A running mean of both losses every ten boards played.
        if (++played % 10 == 0) {
            std::printf("after %d boards: declarer %.3f, defence %.3f\n", played,
                        declarerLoss / played, defenceLoss / played);
        }
        std::fflush(stdout);
    }
    std::printf("%d boards at level %d: tricks lost per board, declarer %.3f +- %.3f, "
                "defence %.3f +- %.3f (95%%)\n",
                played, level, declarerLoss / played, halfInterval(declarerBoards),
                defenceLoss / played, halfInterval(defenceBoards));
    return 0;
}
