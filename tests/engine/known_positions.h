// Small positions with a known double-dummy answer: a squeeze, an endplay, a ruff, finesses
// that win and lose, the last trick decided by a trump. The search's tests play them, and
// the yardstick tests check each answer against the double-dummy library.
#pragma once

#include <vector>

#include "engine/search_fixtures.h"
#include "engine/search_setup.h"

namespace quorvel::test {

using namespace quorvel::engine;

struct KnownPosition {
    const char* name;
    const char* north;
    const char* east;
    const char* south;
    const char* west;
    int strain;
    int leader;
    int declarer;
    std::vector<TrickCard> played;  // already in the trick, from the leader on
    int tricks;                     // of the side to play, this trick included
};

inline const KnownPosition kKnownPositions[] = {
    {"simple squeeze: the club ace squeezes West",
     "A3.Q..",
     "..543.",
     "2.2..A",
     "K4.K..",
     Notrump,
     South,
     South,
     {},
     3},
    {"the squeezed defender can do nothing",
     "A3.Q..",
     "..543.",
     "2.2..",
     "K4.K..",
     Notrump,
     South,
     South,
     {{Clubs, 0}},
     0},
    {"endplay: East must lead into the tenace",
     "AQ.2..",
     "K3.A..",
     "54.3..",
     "..432.",
     Notrump,
     South,
     North,
     {},
     2},
    {"ruff: North trumps the club",
     "2.2..",
     "...AK",
     "3...3",
     "AK...",
     Hearts,
     South,
     North,
     {},
     1},
    {"no ruff in notrump", "2.2..", "...AK", "3...3", "AK...", Notrump, South, North, {}, 0},
    {"finesse through West wins",
     "AQ.A..",
     "..432.",
     "32.2..",
     "K4.3..",
     Notrump,
     South,
     North,
     {},
     3},
    {"finesse into East loses double dummy",
     "AQ.A..",
     "K4.3..",
     "32.2..",
     "..432.",
     Notrump,
     South,
     North,
     {},
     2},
    {"last trick: a trump beats the club ace",
     "A...A",
     "2.2..",
     "3...3",
     "4...4",
     Hearts,
     North,
     North,
     {},
     1},
    {"last trick without trumps", "A...A", "2.2..", "3...3", "4...4", Notrump, North, North, {}, 2},
    {"third hand goes up with the king",
     "K2.A..",
     "5.3.4.",
     ".2.3.",
     "A..2.",
     Notrump,
     South,
     South,
     {{Spades, 11}, {Spades, 10}},
     2},
};

// The search setup of a known position.
inline SearchSetup setupOf(const KnownPosition& p) {
    SearchSetup setup;
    setup.hands = parseDeal(p.north, p.east, p.south, p.west);
    setup.strain = p.strain;
    setup.leader = p.leader;
    setup.contract.Declarer = static_cast<std::uint8_t>(p.declarer);
    for (const TrickCard& card : p.played) setup.played[setup.playedCount++] = card;
    return setup;
}

}  // namespace quorvel::test
