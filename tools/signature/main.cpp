// Prints the engine's signature: per section the items, nodes searched and result hash, then
// one combined hash; with "times" the CPU time of each section on the error stream.
// Usage: engine_signature [seed set 1|2] [small] [times]
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "signature.h"

int main(int argc, char** argv) {
    using namespace quorvel::tools;
    SignatureOptions options;
    if (argc > 1) options.seedSet = std::atoi(argv[1]);
    if (options.seedSet != 1 && options.seedSet != 2) {
        std::fprintf(stderr, "usage: %s [1|2] [small]\n", argv[0]);
        return 2;
    }
    bool timings = false;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "small") == 0) options.small = true;
        else if (std::strcmp(argv[i], "times") == 0) timings = true;
        else {
            std::fprintf(stderr, "usage: %s [1|2] [small] [times]\n", argv[0]);
            return 2;
        }
    }
    options.bidsys = std::filesystem::path(QUORVEL_INSTALL_ROOT) / "bidsys";
    const auto sections = RunSignature(options);
    for (const auto& s : sections) {
        std::printf("%-20s items %4d  nodes %12" PRIu64 "  hash %016" PRIx64 "\n", s.name.c_str(),
                    s.items, s.nodes, s.hash);
        if (timings) std::fprintf(stderr, "%-20s %9.3f s cpu\n", s.name.c_str(), s.seconds);
    }
    std::printf("signature %016" PRIx64 "\n", CombinedHash(sections));
    return 0;
}
