// The encodings every engine routine shares: seats, suits and strains, call kinds, rank
// masks, and the order of play. Seats are not numbered clockwise: North 0, South 1,
// East 2, West 3, so that partner = seat xor 1 and side = seat / 2.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

namespace quorvel::engine {

// Seats.
inline constexpr int North = 0;
inline constexpr int South = 1;
inline constexpr int East = 2;
inline constexpr int West = 3;
inline constexpr int NoSeat = 4;

constexpr int partnerOf(int seat) { return seat ^ 1; }
constexpr int sideOf(int seat) { return seat >> 1; }  // 0 North-South, 1 East-West

// The next seat to call or play: North to East, South to West, East to South, West to North.
inline constexpr std::array<int, 4> NextSeat = {East, West, South, North};

// The order of play in a trick, by leader.
inline constexpr std::array<std::array<int, 4>, 4> PlayOrder = {{
    {North, East, South, West},
    {South, West, North, East},
    {East, South, West, North},
    {West, North, East, South},
}};

// Suits, strains and call kinds share one numbering.
inline constexpr int Clubs = 0;
inline constexpr int Diamonds = 1;
inline constexpr int Hearts = 2;
inline constexpr int Spades = 3;
inline constexpr int Notrump = 4;
inline constexpr int NoStrain = 4;
inline constexpr int KindDouble = 5;
inline constexpr int KindRedouble = 6;
inline constexpr int KindPass = 7;

inline constexpr char SeatLetters[4] = {'N', 'S', 'E', 'W'};
inline constexpr char StrainLetters[5] = {'C', 'D', 'H', 'S', 'N'};
// Rank characters from the ace down; index = bit of the rank mask.
inline constexpr char RankLetters[13] = {'A', 'K', 'Q', 'J', 'T', '9', '8',
                                         '7', '6', '5', '4', '3', '2'};

// A rank mask: one hand's cards in one suit, bit 0 the ace, bit 1 the king ... bit 12 the two.
using RankMask = std::uint16_t;
inline constexpr RankMask FullSuit = 0x1FFF;

constexpr int cardCount(RankMask mask) { return std::popcount(static_cast<unsigned>(mask)); }

// Board n (counted from 0): vulnerability n mod 16 of the standard cycle, dealer n mod 4
// (North, East, South, West).
inline constexpr std::array<int, 16> VulnerabilityCycle = {0, 1, 2, 3, 1, 2, 3, 0,
                                                           2, 3, 0, 1, 3, 0, 1, 2};
inline constexpr std::array<int, 4> DealerCycle = {North, East, South, West};

}  // namespace quorvel::engine
