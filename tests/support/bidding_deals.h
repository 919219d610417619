// Deals for bidding tests and benchmarks: random deals from a pinned seed, the hand-made
// deals of tests/data/library/auctions.txt with their expected auctions, and a compiled
// system loaded from a folder into table blocks.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "compiler/compiled_system.h"
#include "engine/engine_state.h"
#include "rules/bidding_rule_record.h"
#include "state/text_routines.h"

namespace quorvel::test {

using Deal = engine::SuitSeatMasks;  // [suit][seat]

// A shuffled deal: every card to one of the four seats, thirteen each.
inline Deal randomDeal(std::mt19937& random) {
    std::array<int, 52> cards{};
    std::iota(cards.begin(), cards.end(), 0);
    std::shuffle(cards.begin(), cards.end(), random);
    Deal deal{};
    for (int i = 0; i < 52; ++i) {
        const int card = cards[static_cast<std::size_t>(i)];
        deal[card / 13][i / 13] |= engine::rankBit(card % 13);
    }
    return deal;
}

// Plain high-card points of one seat.
inline int handHcp(const Deal& deal, int seat) {
    int points = 0;
    for (int suit = 0; suit < 4; ++suit) points += engine::maskPoints(deal[suit][seat]);
    return points;
}

inline void setBoard(const Deal& deal, int dealer, int vulnerability) {
    auto& board = engine::Engine.deals.BoardDeal;
    board.Deal = deal;
    board.Dealer = static_cast<std::uint8_t>(dealer);
    board.Vulnerability = static_cast<std::uint8_t>(vulnerability);
}

// One line of auctions.txt.
struct AuctionCase {
    int line = 0;
    std::string name;
    int dealer = 0;
    int vulnerability = 0;
    Deal deal{};
    std::vector<std::string> calls;  // "1N", "P", "X" ...
};

namespace detail {

// Engine seat of a PBN seat letter.
inline int seatOfLetter(char letter) {
    switch (letter) {
        case 'N':
            return engine::North;
        case 'E':
            return engine::East;
        case 'S':
            return engine::South;
        case 'W':
            return engine::West;
        default:
            return -1;
    }
}

// "AK3.KQ52.K84.Q97" (spades first, "-" a void, "T" or "10" the ten) into `deal`.
inline bool readHand(std::string text, int seat, Deal& deal) {
    for (std::size_t at; (at = text.find("10")) != std::string::npos;) text.replace(at, 2, "T");
    int suit = engine::Spades;
    for (const char c : text) {
        if (c == '.') {
            if (--suit < 0) return false;
            continue;
        }
        if (c == '-') continue;
        const char* rank =
            std::find(std::begin(engine::RankLetters), std::end(engine::RankLetters), c);
        if (rank == std::end(engine::RankLetters)) return false;
        deal[suit][seat] |= engine::rankBit(static_cast<int>(rank - engine::RankLetters));
    }
    return suit == engine::Clubs;
}

inline bool readLine(const std::string& line, AuctionCase& c) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    for (std::string field; std::getline(in, field, '|');)
        fields.push_back(state::TrimBlanks(field));
    if (fields.size() != 5 || fields[1].size() != 1 || fields[3].size() < 3 ||
        fields[3][1] != ':') {
        return false;
    }
    c.name = fields[0];
    c.dealer = seatOfLetter(fields[1][0]);
    const std::array<std::string, 4> vulnerabilities = {"None", "NS", "EW", "All"};
    const auto vul = std::find(vulnerabilities.begin(), vulnerabilities.end(), fields[2]);
    c.vulnerability = static_cast<int>(vul - vulnerabilities.begin());
    constexpr char kClockwise[] = "NESW";
    const auto first = std::string_view(kClockwise).find(fields[3][0]);
    if (c.dealer < 0 || vul == vulnerabilities.end() || first == std::string_view::npos)
        return false;
    std::stringstream hands(fields[3].substr(2));
    std::string hand;
    for (std::size_t k = 0; k < 4; ++k) {
        if (!(hands >> hand)) return false;
        const int seat = seatOfLetter(kClockwise[(first + k) % 4]);
        if (!readHand(hand, seat, c.deal)) return false;
    }
    std::stringstream calls(fields[4]);
    for (std::string call; calls >> call;) c.calls.push_back(call);
    return true;
}

}  // namespace detail

// The cases of an auction table; `faults` receives every line that could not be read.
inline std::vector<AuctionCase> readAuctionTable(const std::filesystem::path& path,
                                                 std::vector<std::string>& faults) {
    std::vector<AuctionCase> cases;
    auto file = state::TextFileReader::open(path);
    if (!file) {
        faults.push_back(file.error().message);
        return cases;
    }
    for (int number = 1; !file.value().atEnd(); ++number) {
        const std::string line = file.value().readLine();
        if (state::TrimBlanks(line).empty() || line[0] == '#') continue;
        AuctionCase c;
        c.line = number;
        if (detail::readLine(line, c)) {
            cases.push_back(std::move(c));
        } else {
            faults.push_back("line " + std::to_string(number) + ": " + line);
        }
    }
    return cases;
}

// The tables of system `code` in `folder`, checked as the loaders check them.
inline Result<std::vector<state::TableBlock>> loadSystemTables(const std::filesystem::path& folder,
                                                               const std::string& code) {
    auto system = compiler::LoadCompiledSystem(folder, code);
    if (!system) return system.error();
    return std::move(system.value().tables);
}

// The calls of an auction checked against the laws, independently of the engine's record.
class LegalityCheck {
public:
    bool accept(int seat, engine::Call call) {
        bool legal = true;
        if (call.isBid()) {
            legal = !m_bid || engine::bidIsHigher(call, m_last);
            m_bid = true;
            m_last = call;
            m_bidder = seat;
            m_doubling = 0;
        } else if (call.kind == engine::KindDouble) {
            legal = m_bid && m_doubling == 0 && engine::sideOf(m_bidder) != engine::sideOf(seat);
            m_doubling = 1;
        } else if (call.kind == engine::KindRedouble) {
            legal = m_bid && m_doubling == 1 && engine::sideOf(m_bidder) == engine::sideOf(seat);
            m_doubling = 2;
        }
        return legal;
    }

private:
    bool m_bid = false;
    engine::Call m_last{};
    int m_bidder = engine::NoSeat;
    int m_doubling = 0;
};

// The lengths the rule allows the hand, and its high-card points within two of the rule's
// range (the engine's rule points count tens, nines and short honours).
inline std::string misfit(const rules::BiddingRuleRecord& rule, const Deal& deal, int seat) {
    std::array<int, 4> length{};
    for (int suit = 0; suit < 4; ++suit) length[suit] = engine::cardCount(deal[suit][seat]);
    const auto bound = [&](unsigned value) {
        if (!rules::isRelativeLength(value)) return static_cast<int>(value);
        const int other = length[rules::relativeLengthSuit(value)];
        const unsigned adjust = rules::relativeLengthAdjust(value);
        return adjust == 0 ? other : adjust == 1 ? other + 1 : other - 1;
    };
    for (int suit = 0; suit < 4; ++suit) {
        if (length[suit] < bound(rule.lengthMin(suit)) ||
            length[suit] > bound(rule.lengthMax(suit))) {
            return std::string("length of ") + engine::StrainLetters[suit];
        }
    }
    const int hcp = handHcp(deal, seat);
    const int max = rule.hcpMax() == rules::kOpenPoints ? 40 : static_cast<int>(rule.hcpMax());
    if (hcp < static_cast<int>(rule.hcpMin()) - 2 || hcp > max + 2) return "high-card points";
    return {};
}

}  // namespace quorvel::test
