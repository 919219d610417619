// The engine's signature: fixed endings and full deals searched, cards chosen at play levels
// 1, 5 and 10, and auctions bid by the default system, each section giving the nodes searched
// and a hash of every result, card and call. Same engine decisions, same signature.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace quorvel::tools {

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
