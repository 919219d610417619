// The constant tables of the shared game state: the texts of calls, cards, seats, session
// kinds and vulnerabilities, the words of the table-manager dialogue, and the screen
// positions of the seats. Their values are part of the file formats and protocols that use
// them, so they never change. Texts with a width are blank-padded to it in characters (the
// tables hold UTF-8; a file writer encodes them to one byte a character).
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "engine/encodings.h"

namespace quorvel::state {

using engine::NextSeat;     // the seat after N, S, E, W clockwise: E, W, S, N
using engine::SeatLetters;  // 'N', 'S', 'E', 'W'

// Calls as 3-character codes: pass, double, redouble, then strain by strain (C, D, H, S, N)
// the levels 1 to 7. Index 3 + 7 x strain + level - 1 for a bid.
inline constexpr std::array<std::string_view, 38> CallCodes = {
    "P  ", "X  ", "XX ",                              //
    "1C ", "2C ", "3C ", "4C ", "5C ", "6C ", "7C ",  //
    "1D ", "2D ", "3D ", "4D ", "5D ", "6D ", "7D ",  //
    "1H ", "2H ", "3H ", "4H ", "5H ", "6H ", "7H ",  //
    "1S ", "2S ", "3S ", "4S ", "5S ", "6S ", "7S ",  //
    "1N ", "2N ", "3N ", "4N ", "5N ", "6N ", "7N "};
inline constexpr int kPassIndex = 0;
inline constexpr int kDoubleIndex = 1;
inline constexpr int kRedoubleIndex = 2;

constexpr int bidIndex(int level, int strain) {
    return 3 + 7 * strain + level - 1;
}

// The index of a call code in CallCodes, or -1.
constexpr int callCodeIndex(std::string_view code) {
    for (int i = 0; i < static_cast<int>(CallCodes.size()); ++i) {
        if (CallCodes[i] == code) return i;
    }
    return -1;
}

// Cards as 3-character codes [suit C, D, H, S][rank]: ranks 0-12 from the ace down to the
// two (the bit of the rank mask), the ten written "10"; entry 13 is the ten written "T".
inline constexpr int kTenRank = 4;
inline constexpr int kTenAsT = 13;
inline constexpr std::array<std::array<std::string_view, 14>, 4> CardCodes = {{
    {"CA ", "CK ", "CQ ", "CJ ", "C10", "C9 ", "C8 ", "C7 ", "C6 ", "C5 ", "C4 ", "C3 ", "C2 ",
     "CT "},
    {"DA ", "DK ", "DQ ", "DJ ", "D10", "D9 ", "D8 ", "D7 ", "D6 ", "D5 ", "D4 ", "D3 ", "D2 ",
     "DT "},
    {"HA ", "HK ", "HQ ", "HJ ", "H10", "H9 ", "H8 ", "H7 ", "H6 ", "H5 ", "H4 ", "H3 ", "H2 ",
     "HT "},
    {"SA ", "SK ", "SQ ", "SJ ", "S10", "S9 ", "S8 ", "S7 ", "S6 ", "S5 ", "S4 ", "S3 ", "S2 ",
     "ST "},
}};

struct CardOfCode {
    int suit = 0;  // 0 clubs .. 3 spades
    int rank = 0;  // 0 ace .. 12 two
    bool operator==(const CardOfCode&) const = default;
};

// The code of a card; `tenForm` is the `T-10` option: 1 "T", 2 "10".
constexpr std::string_view cardCode(int suit, int rank, int tenForm) {
    return rank == kTenRank && tenForm == 1 ? CardCodes[suit][kTenAsT] : CardCodes[suit][rank];
}

// The card of a code, accepting both forms of the ten; nothing for any other text.
constexpr std::optional<CardOfCode> cardOfCode(std::string_view code) {
    for (int suit = 0; suit < 4; ++suit) {
        for (int i = 0; i < 14; ++i) {
            if (CardCodes[suit][i] == code) return CardOfCode{suit, i == kTenAsT ? kTenRank : i};
        }
    }
    return std::nullopt;
}

inline constexpr std::array<std::string_view, 4> SuitWords = {"Club", "Diamond", "Heart", "Spade"};

// SeatToScreen[your seat][seat]: the screen position 0 bottom, 1 left, 2 top, 3 right. Row
// South is also the recorded column of a seat in auction and play records: S 0, W 1, N 2, E 3.
inline constexpr std::array<std::array<int, 4>, 4> SeatToScreen = {{
    {0, 2, 1, 3},  // North
    {2, 0, 3, 1},  // South
    {3, 1, 0, 2},  // East
    {1, 3, 2, 0},  // West
}};

constexpr int recordedColumn(int seat) {
    return SeatToScreen[engine::South][seat];
}

// Session kinds in the order of their names.
enum SessionKindIndex : int {
    kTwoTeamMatchKind,
    kThreeTeamMatchKind,
    kPairsMatchPointKind,
    kPairsImpKind,
    kPairsButlerKind,
    kPracticeKind,
    kReviewHandRecordsKind,
    kFollowHandRecordsKind,
    kPlayHandRecordsKind,
};
inline constexpr std::array<std::string_view, 9> SessionKindShortNames = {
    "2-Team Match ", "3-Team Match ", "Pairs        ", "Pairs (IMPs) ", "Pairs(Butler)",
    "Practice     ", "Review H.R.  ", "Follow H.R.  ", "Play H.R.    "};
inline constexpr std::array<std::string_view, 9> SessionKindLongNames = {
    "2-Team Match         ", "3-Team Match         ", "Pairs (Match-Point)  ",
    "Pairs (IMPs)         ", "Pairs (Butler)       ", "Practice             ",
    "Review Hand Records  ", "Follow Hand Records  ", "Play Hand Records    "};

// Seat names [OutputLanguage][seat N, S, E, W], 5 characters.
inline constexpr std::array<std::array<std::string_view, 4>, 10> SeatNames = {{
    {"North", "South", "East ", "West "},
    {"Nord ", "Sud  ", "Est  ", "Ouest"},
    {"Nord ", "Süd  ", "Ost  ", "West "},
    {"Noord", "Zuid ", "Oost ", "West "},
    {"Nord ", "Sud  ", "Est  ", "Ovest"},
    {"Norte", "Sur  ", "Este ", "Oeste"},
    {"Nord ", "Syd  ", "Øst  ", "Vest "},
    {"Nord ", "Syd  ", "Öst  ", "Väst "},
    {"**   ", "**   ", "**   ", "**   "},
    {"**   ", "**   ", "**   ", "**   "},
}};

// Vulnerability names [OutputLanguage][none, NS, EW, both], 15 characters.
inline constexpr std::array<std::array<std::string_view, 4>, 10> VulnerabilityNames = {{
    {"Neither vul    ", "NS vul         ", "EW vul         ", "Both vul       "},
    {"Vuln: Personne ", "Vuln: Nord-Sud ", "Vuln: Est-Ouest", "Vuln: Tous     "},
    {"Vul: Keiner    ", "Vul: Nord-Süd  ", "Vul: Ost-West  ", "Vul: Alle      "},
    {"Vul: Niemand   ", "Vul: Noord-Zuid", "Vul: Oost-West ", "Vul: Allen     "},
    {"Vul: Nessuno   ", "Vul: Nord-Sud  ", "Vul: Est-Ovest ", "Vul: Tutti     "},
    {"Vul: Nadie     ", "Vul: Norte-Sur ", "Vul: Este-Oeste", "Vul: Todos     "},
    {"Vul: Ingen     ", "Vul: Nord-Syd  ", "Vul: Øst-Vest  ", "Vul: Alle      "},
    {"Vul: Ingen     ", "Vul: Nord-Syd  ", "Vul: Öst-Väst  ", "Vul: Alla      "},
    {"**             ", "**             ", "**             ", "**             "},
    {"**             ", "**             ", "**             ", "**             "},
}};

// The words of the table-manager dialogue.
struct TableManagerWordTable {
    // In the order of CallCodes: "PASSES", "DOUBLES", "REDOUBLES", "BIDS 1C" .. "BIDS 7NT".
    std::array<std::string_view, 38> calls;
    // [suit C, D, H, S][rank A, K, Q, J, T, 9 .. 2]: "AC", "KC" .. "2S".
    std::array<std::array<std::string_view, 13>, 4> cards;
    std::array<std::string_view, 5> seats;  // N, S, E, W, then "PLAYER"
    std::array<std::string_view, 4> vulnerability;
    std::array<std::string_view, 4> shortVulnerability;
};

inline constexpr TableManagerWordTable TableManagerWords = {
    {"PASSES",   "DOUBLES",  "REDOUBLES", "BIDS 1C",  "BIDS 2C",  "BIDS 3C", "BIDS 4C", "BIDS 5C",
     "BIDS 6C",  "BIDS 7C",  "BIDS 1D",   "BIDS 2D",  "BIDS 3D",  "BIDS 4D", "BIDS 5D", "BIDS 6D",
     "BIDS 7D",  "BIDS 1H",  "BIDS 2H",   "BIDS 3H",  "BIDS 4H",  "BIDS 5H", "BIDS 6H", "BIDS 7H",
     "BIDS 1S",  "BIDS 2S",  "BIDS 3S",   "BIDS 4S",  "BIDS 5S",  "BIDS 6S", "BIDS 7S", "BIDS 1NT",
     "BIDS 2NT", "BIDS 3NT", "BIDS 4NT",  "BIDS 5NT", "BIDS 6NT", "BIDS 7NT"},
    {{
        {"AC", "KC", "QC", "JC", "TC", "9C", "8C", "7C", "6C", "5C", "4C", "3C", "2C"},
        {"AD", "KD", "QD", "JD", "TD", "9D", "8D", "7D", "6D", "5D", "4D", "3D", "2D"},
        {"AH", "KH", "QH", "JH", "TH", "9H", "8H", "7H", "6H", "5H", "4H", "3H", "2H"},
        {"AS", "KS", "QS", "JS", "TS", "9S", "8S", "7S", "6S", "5S", "4S", "3S", "2S"},
    }},
    {"NORTH", "SOUTH", "EAST", "WEST", "PLAYER"},
    {"NEITHER VULNERABLE", "N/S VULNERABLE", "E/W VULNERABLE", "BOTH VULNERABLE"},
    {"NONE", "NS", "EW", "ALL"},
};

// The engine numbers its built-in alerts 1001-1010; they are kept as entries 256-265 of
// AlertTexts (number - 1000 + AlertBase).
inline constexpr int AlertBase = 255;
constexpr int storedAlertNumber(int engineAlert) {
    return engineAlert > 1000 ? engineAlert - 1000 + AlertBase : engineAlert;
}

// The cell of call k (from 1) of an auction dealt by `dealer` in the 15 x 4 auction record.
struct AuctionCell {
    int round = 0;
    int column = 0;  // recorded column: S 0, W 1, N 2, E 3
    bool operator==(const AuctionCell&) const = default;
};
constexpr AuctionCell auctionCell(int dealer, int callNumber) {
    const int p = recordedColumn(dealer) + callNumber - 1;
    return {p / 4, p % 4};
}

}  // namespace quorvel::state
