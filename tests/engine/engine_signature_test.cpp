// The engine's signature on its smallest set: the endings searched at the fixed level give the
// same nodes and results. A change meant to make the engine faster must keep this; a change
// to what the search decides updates the expected values on purpose (run
// `build/tools/engine_signature 1 small` and `... 2 small`).
#include <gtest/gtest.h>

#include "signature.h"

namespace quorvel::tools {
namespace {

struct Expected {
    int seedSet;
    const char* name;
    std::uint64_t nodes;
    std::uint64_t hash;
};

TEST(EngineSignature, EndingsSearchTheSameNodesWithTheSameResults) {
    const Expected expected[] = {
        {1, "endings 4", 33112, 0xee323fb76a7cb990ull},
        {1, "endings 6", 187300, 0xd911814074e28f12ull},
        {2, "endings 4", 32587, 0xd63827d23d973100ull},
        {2, "endings 6", 309658, 0x8007ec77eab416d3ull},
    };
    for (const int set : {1, 2}) {
        SignatureOptions options;
        options.seedSet = set;
        options.small = true;
        options.cards = false;
        const auto sections = RunSignature(options);
        for (const Expected& e : expected) {
            if (e.seedSet != set) continue;
            bool found = false;
            for (const auto& s : sections) {
                if (s.name != e.name) continue;
                found = true;
                EXPECT_EQ(s.nodes, e.nodes) << "set " << set << ", " << e.name;
                EXPECT_EQ(s.hash, e.hash) << "set " << set << ", " << e.name;
            }
            EXPECT_TRUE(found) << e.name;
        }
    }
}

}  // namespace
}  // namespace quorvel::tools
