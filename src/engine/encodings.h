// The encodings every engine routine shares: seats, suits and strains, call kinds, calls and
// their texts, rank masks, card bytes and the order of play. Seats are not numbered
// clockwise: North 0, South 1, East 2, West 3, so that partner = seat xor 1 and
// side = seat / 2.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvel::engine {

// Seats.
inline constexpr int North = 0;
inline constexpr int South = 1;
inline constexpr int East = 2;
inline constexpr int West = 3;
inline constexpr int NoSeat = 4;

constexpr int partnerOf(int seat) {
    return seat ^ 1;
}
constexpr int sideOf(int seat) {
    return seat >> 1;
}  // 0 North-South, 1 East-West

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

// The strain of a letter of "CDHSN", or -1.
constexpr int strainOfLetter(char letter) {
    for (int strain = 0; strain < 5; ++strain) {
        if (StrainLetters[strain] == letter) return strain;
    }
    return -1;
}

// Rank characters from the ace down; index = bit of the rank mask.
inline constexpr char RankLetters[13] = {'A', 'K', 'Q', 'J', 'T', '9', '8',
                                         '7', '6', '5', '4', '3', '2'};

// Ranks: the ace 0, the king 1 ... the two 12.
inline constexpr int Ace = 0;
inline constexpr int King = 1;
inline constexpr int Queen = 2;
inline constexpr int Jack = 3;
inline constexpr int Ten = 4;
inline constexpr int Nine = 5;

// High-card points by rank: ace 4, king 3, queen 2, jack 1.
constexpr int honourPoints(int rank) {
    return rank < 4 ? 4 - rank : 0;
}

// A rank mask: one hand's cards in one suit, bit 0 the ace, bit 1 the king ... bit 12 the two.
using RankMask = std::uint16_t;
inline constexpr RankMask FullSuit = 0x1FFF;

constexpr RankMask rankBit(int rank) {
    return static_cast<RankMask>(1u << rank);
}
constexpr int cardCount(RankMask mask) {
    return std::popcount(static_cast<unsigned>(mask));
}
// High-card points of the cards of one suit.
constexpr int maskPoints(RankMask mask) {
    return 4 * (mask & 1) + 3 * ((mask >> 1) & 1) + 2 * ((mask >> 2) & 1) + ((mask >> 3) & 1);
}

// Arrays of the engine's state: [suit][seat] bytes and [seat] bytes.
using SuitSeatBytes = std::array<std::array<std::uint8_t, 4>, 4>;
using SeatBytes = std::array<std::uint8_t, 4>;
using SuitSeatMasks = std::array<std::array<RankMask, 4>, 4>;

// A card byte of the dealer: suit in bits 6-7, rank in bits 0-3 (bit 4 marks a placed card
// inside the dealer only).
constexpr std::uint8_t cardByte(int suit, int rank) {
    return static_cast<std::uint8_t>(suit << 6 | rank);
}
constexpr int cardSuit(std::uint8_t card) {
    return card >> 6;
}
constexpr int cardRank(std::uint8_t card) {
    return card & 0x0F;
}

// Vulnerability codes: 0 none, 1 North-South, 2 East-West, 3 both.
constexpr bool sideVulnerable(int side, int vulnerability) {
    return vulnerability == 3 || vulnerability == side + 1;
}

// Board n (counted from 0): vulnerability n mod 16 of the standard cycle, dealer n mod 4
// (North, East, South, West).
inline constexpr std::array<int, 16> VulnerabilityCycle = {0, 1, 2, 3, 1, 2, 3, 0,
                                                           2, 3, 0, 1, 3, 0, 1, 2};
inline constexpr std::array<int, 4> DealerCycle = {North, East, South, West};

// A call: kind 0-4 the strain of a bid, 5 double, 6 redouble, 7 pass; level 1-7 for bids,
// 0 otherwise.
struct Call {
    std::uint8_t kind = KindPass;
    std::uint8_t level = 0;

    constexpr bool isBid() const { return kind <= Notrump; }
    bool operator==(const Call&) const = default;
};

// A bid outranks another at a higher level, or at the same level in a higher strain.
constexpr bool bidIsHigher(Call bid, Call than) {
    return bid.level > than.level || (bid.level == than.level && bid.kind > than.kind);
}

// Reads a call text of 3 characters (shorter texts count as blank-padded): "P  ", "X  ",
// "XX ", or level, strain letter and a blank; "1NT" is read as "1N ". Nothing for any
// other text.
std::optional<Call> parseCallText(std::string_view text);

// The call's text of 3 characters: "P  ", "X  ", "XX " or level, strain letter, blank.
std::string callText(Call call);

// A contract text of 4 characters: level, strain letter, then "XX", "X " or two blanks.
std::string contractText(int level, int strain, int doubling);

}  // namespace quorvel::engine
