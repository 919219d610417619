// Cards as the table manager's and the robot's lines write them: rank then suit ("AS",
// "TC"), numbered 13 * suit + rank with clubs first and the ace the first rank.
#pragma once

#include <set>
#include <string>
#include <string_view>

namespace quorvel::test {

inline constexpr std::string_view kRanks = "AKQJT98765432";
inline constexpr std::string_view kSuits = "CDHS";
// The next seat clockwise, seats numbered N, S, E, W: E after N, W after S, S after E, N after W.
inline constexpr int kNext[] = {2, 3, 1, 0};

// Every card a text names ("S AKQ. H J2." and the like).
inline std::set<int> cardsOf(std::string_view text) {
    std::set<int> cards;
    int suit = 0;
    for (const char c : text) {
        if (const auto s = kSuits.find(c); s != std::string_view::npos) suit = static_cast<int>(s);
        if (const auto r = kRanks.find(c); r != std::string_view::npos)
            cards.insert(suit * 13 + static_cast<int>(r));
    }
    return cards;
}

inline std::string cardWord(int card) {
    return {kRanks[static_cast<std::size_t>(card % 13)], kSuits[static_cast<std::size_t>(card / 13)]};
}

}  // namespace quorvel::test
