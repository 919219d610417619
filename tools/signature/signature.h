// The engine's signature: fixed endings and full deals searched, cards chosen at play levels
// 1, 5 and 10, and auctions bid by the default system, each section giving the nodes searched
// and a hash of every result, card and call. Same engine decisions, same signature.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/encodings.h"

namespace quorvel::tools {

// A card-play board: a deal, a contract and declarer, and the cards of a level-0 play of it,
// replayed to reach a position.
struct PlayBoard {
    engine::SuitSeatMasks deal;
    std::string contract;
    int declarer = 0;
    std::vector<std::string> cards;
};

// Starts the play of `b` in the engine (auction result and opening leader).
bool StartBoard(const PlayBoard& b);
// Sets the play level for the side of the seat to play.
bool SetLevel(int level);
// The engine's card for the seat to play (mode 1), or `text` played (mode 2).
bool PlayCard(std::string& text, int mode);
// A board of `deal` played out at level 0, its cards recorded; false when the engine refuses.
bool PlayOut(PlayBoard& b);
// Starts `b` and replays its first `played` cards.
bool ReachPosition(const PlayBoard& b, int played);

struct SignatureSection {
    std::string name;
    std::uint64_t nodes = 0;
    std::uint64_t hash = 0;
    int items = 0;
    double seconds = 0;  // thread CPU time of the section, for the benchmarks only
};

struct SignatureOptions {
    int seedSet = 1;     // 1 or 2: two disjoint sets of positions and deals
    bool small = false;  // the few positions a unit test can afford
    bool cards = true;   // false: the searches only
    std::filesystem::path bidsys;  // folder of the compiled default system; empty skips bidding
};

// Runs every section; an engine refusal aborts the section with a hash of all ones.
std::vector<SignatureSection> RunSignature(const SignatureOptions& options);

// One hash over the sections.
std::uint64_t CombinedHash(const std::vector<SignatureSection>& sections);

}  // namespace quorvel::tools
